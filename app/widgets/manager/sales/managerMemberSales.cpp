/*
 * Builds the paged sales screen and drives it through the query held by its `SalesPages`. The
 * filters edit fields of that query, and the search field writes its text there once a timer runs
 * out. Choosing a page glides the list back to the top, and tapping a row pushes the sale's detail
 * screen. The app mode at construction fixes the row card and the first status, while the title is
 * read again at each retranslation.
 */
#include "widgets/manager/sales/managerMemberSales.h"

#include "components/appBars/pageAppBar.h"
#include "components/icons/icons.h"
#include "components/modals/filterModals.h"
#include "components/textfields/searchInputField.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/saleCards.h"

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

// The initialiser runs during static initialisation, so the page kind is known without a call from
// elsewhere. The value itself carries nothing.
const bool memberSalesRegistered = [] {
    // The manager home opens it with its branch; registered for the kind's other openers.
    registerPage(PageKind::managerMemberSales,
                 [] { return new ManagerMemberSales(QString(), false, DataProvider::required(), DeviceHub::current()); });
    return true;
}();

}  // namespace

ManagerMemberSales::ManagerMemberSales(QString branchId, bool isManager, DataProvider &provider, DeviceHub *devices,
                                       QWidget *parent)
    : QWidget(parent), m_branchId(std::move(branchId)), m_isManager(isManager), m_provider(provider), m_devices(devices)
{
    Q_UNUSED(memberSalesRegistered);
    // The refresh callback reads `m_pages` only when it is called, which must be after the
    // assignment further down; until then the pointer is null.
    const SalesPageFrame frame = salesPageFrame(this, u"managerMemberSales"_s, [this] { m_pages->refresh(); });
    QVBoxLayout *column = frame.column;
    m_appBar = frame.appBar;

    // Each edit restarts the single shot, so only a pause searches: edits at 0, 300 and 600 ms
    // give one search at 1100 ms.
    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(searchDelayMs);
    connect(m_debounce, &QTimer::timeout, this, &ManagerMemberSales::searchNow);
    m_search = new SearchInputField({.hint = Lang::get(u"search_sale_no_or_amount"_s),
                                     .onChanged = [this](const QString &) { m_debounce->start(); },
                                     .padding = QMargins(16, 8, 16, 0)});
    column->addWidget(m_search);

    // The view, the card and the row height all take this one flag, because a height for the other
    // kind of card would not fit what is painted.
    const bool customer = !isEmployee();
    m_pages = new SalesPages(firstQuery(m_branchId),
                             customer ? MemberSalesModel::View::customer : MemberSalesModel::View::staff,
                             new SaleRowCard(customer), [](int) { return 1; },
                             [customer](int) { return SaleRowCard::heightFor(customer); });
    m_pages->addFilter(Icons::calendar, salesFilters::dateKeys(), &SalesQuery::date, dateFilterModal);
    m_pages->addFilter(Icons::filter, salesFilters::statusKeys(), &SalesQuery::status, orderStatusFilterModal);
    m_pages->addFilter(Icons::category, salesFilters::typeKeys(), &SalesQuery::type, orderTypeFilterModal);
    column->addWidget(m_pages->filterStrip());
    column->addWidget(m_pages, 1);
    connect(m_pages, &SalesPages::pageChosen, this, &ManagerMemberSales::scrollToTop);
    connect(m_pages->list()->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card) {
        detached(openSale(card.data(MemberSalesModel::IdRole).toString()), this);
    });

    m_scroll = new QVariantAnimation(this);
    m_scroll->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_pages->pull()->verticalScrollBar()->setValue(value.toInt()); });

    screen::bind(this, &m_provider, &DataProvider::memberChanged, [this] { showSearch(); });
    screen::translated(this, [this] { retranslate(); });
    // After the first frame.
    QTimer::singleShot(0, m_pages, &SalesPages::refresh);
}

bool ManagerMemberSales::isEmployee()
{
    const AppMode mode = Utils::appMode();
    return mode == AppMode::manager || mode == AppMode::waiter;
}

SalesQuery ManagerMemberSales::firstQuery(const QString &branchId)
{
    SalesQuery query;
    query.branchId = branchId;
    // Status 0 leaves the status open, so customers see their purchases whatever became of them.
    query.status = isEmployee() ? enumIndex(OrderStatus::paid) : 0;
    return query;
}

void ManagerMemberSales::retranslate()
{
    const QString key = Utils::appMode() == AppMode::manager ? u"sales"_s : u"purchases"_s;
    m_appBar->setTitle(Lang::get(key).toUpper());
    m_search->field()->setPlaceholderText(Lang::get(u"search_sale_no_or_amount"_s));
    m_search->field()->setAccessibleName(m_search->field()->placeholderText());
}

void ManagerMemberSales::showSearch()
{
    // Only the user mode can hide the field, and there it depends on the member's `hasMaster`;
    // hence the binding to member changes.
    m_search->setVisible(Utils::appMode() != AppMode::user || m_provider.member().hasMaster);
}

void ManagerMemberSales::searchNow()
{
    // Starting from the current query keeps the chosen filters. The page goes back to 1 because
    // the new result may be shorter than the page last shown.
    SalesQuery query = m_pages->query();
    query.search = m_search->field()->text().trimmed();
    query.page = 1;
    m_pages->setQuery(query);
}

void ManagerMemberSales::scrollToTop()
{
    QScrollBar *bar = m_pages->pull()->verticalScrollBar();
    // A glide still running is stopped first, and the new one starts where the bar stands, so the
    // list doesn't jump. Ten rows a page take 500 ms, twenty take 700.
    m_scroll->stop();
    m_scroll->setDuration(m_pages->query().pageSize <= 10 ? 500 : 700);
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(0);
    m_scroll->start();
}

// The id is taken by value so that it outlives the tap that started the coroutine. Nothing touches
// `this` after the await, so no guard is needed.
QCoro::Task<void> ManagerMemberSales::openSale(QString id)
{
    Navigator *navigator = Navigator::root();
    if (id.isEmpty() || !navigator) {
        co_return;
    }
    // Nothing is reloaded when the sale closes.
    co_await navigator->push(new ManagerMemberSaleDetail(id, m_isManager, m_branchId, m_provider, m_devices));
}
