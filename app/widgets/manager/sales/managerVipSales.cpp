/*
 * Runs the board of table sales: an ordered list of selected ids decides whether the bottom button
 * starts a sale, moves one or joins several. Each action is a coroutine that asks for a table
 * number, sends its request and reloads the pages on success. Every load of the pages then fetches
 * the branch again, and a good answer empties the selection. Any await may outlive the widget, so
 * the coroutines hold a `QPointer` or work on copies. Whoever changes the selection must call
 * `showSelection()`, which brings the button and the cards into line.
 */
#include "widgets/manager/sales/managerVipSales.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/modals/filterModals.h"
#include "components/modals/saleNoChange.h"
#include "components/numberKeys/conusNumberDialog.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/saleCards.h"
#include "widgets/menu/menuOpeners.h"

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const bool vipSalesRegistered = [] {
    // The ordering screen's table action opens the board of the branch this device works in,
    // whose menu it shows.
    registerPage(PageKind::managerVipSales, [] {
        DeviceHub *devices = DeviceHub::current();
        // Without a device hub the id stays empty, and the sales request then names no branch.
        const QString branchId = devices ? devices->currentDeviceMember().branchId : QString();
        return new ManagerVipSales(branchId, DataProvider::required(), devices);
    });
    return true;
}();

const QColor vipActionColor(0xF4, 0x84, 0x1A);
constexpr int vipActionArea = 72;
// 600 less the foot row's margins of 16 on either side, which leaves 568 for the button.
constexpr int vipActionMaxWidth = 600 - 32;

}  // namespace

ManagerVipSales::ManagerVipSales(QString branchId, DataProvider &provider, DeviceHub *devices, QWidget *parent)
    : QWidget(parent), m_branchId(std::move(branchId)), m_provider(provider), m_devices(devices)
{
    Q_UNUSED(vipSalesRegistered);
    const SalesPageFrame frame = salesPageFrame(this, u"managerVipSales"_s, [this] { m_pages->refresh(); });
    QVBoxLayout *column = frame.column;
    m_appBar = frame.appBar;

    // The card asks for an id's place in the selection: the first chosen gives 1, the second 2. An
    // id that isn't chosen gives 0, as `indexOf` returns -1.
    auto *cards = new VipSaleCard([this](const QString &id) { return int(m_selected.indexOf(id)) + 1; });
    m_pages = new SalesPages(firstQuery(m_branchId), MemberSalesModel::View::board, cards,
                             &VipSaleCard::columnsFor, &VipSaleCard::heightFor);
    m_pages->addFilter(Icons::calendar, salesFilters::dateKeys(), &SalesQuery::date, dateFilterModal);
    m_pages->addFilter(Icons::filter, salesFilters::statusKeys(), &SalesQuery::status, orderStatusFilterModal);
    column->addWidget(m_pages->filterStrip());
    column->addWidget(m_pages, 1);
    connect(cards, &CardDelegate::tapped, this, [this](const QModelIndex &card) { tap(card); });
    connect(cards, &CardDelegate::longPressed, this, [this](const QModelIndex &card) { longPress(card); });
    // This fires after each load, so the branch's pager range is renewed along with the sales,
    // including after a filter or page change.
    connect(m_pages, &SalesPages::loaded, this, [this] { detached(loadBranch(), this); });
    connect(m_pages, &SalesPages::pageChosen, this, [this] {
        m_pages->pull()->verticalScrollBar()->setValue(0);
    });

    auto *foot = new QWidget;
    foot->setFixedHeight(vipActionArea);
    auto *footRow = new QHBoxLayout(foot);
    footRow->setContentsMargins(16, 8, 16, 8);
    m_action = new NextButton([this] { detached(act(), this); }, Lang::get(u"new_sale"_s),
                              {.backgroundColor = vipActionColor, .leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
    m_action->setObjectName(u"vipAction"_s);
    // At most 600 wide, in the middle of a wider screen.
    m_action->setMaximumWidth(vipActionMaxWidth);
    footRow->addStretch();
    // The large stretch factor lets the button take the row's width up to its maximum. Only what
    // is left beyond that goes to the two stretches, in equal parts, which centres it.
    footRow->addWidget(m_action, 1000);
    footRow->addStretch();
    column->addWidget(foot);

    screen::translated(this, [this] { retranslate(); });
    // After the first frame.
    QTimer::singleShot(0, m_pages, &SalesPages::refresh);
}

SalesQuery ManagerVipSales::firstQuery(const QString &branchId)
{
    SalesQuery query;
    query.branchId = branchId;
    query.pageSize = 10;
    query.status = enumIndex(OrderStatus::under_payment);
    query.type = enumIndex(OrderType::vip);
    return query;
}

void ManagerVipSales::retranslate()
{
    m_appBar->setTitle(Lang::get(u"vip_sale"_s).toUpper());
    showSelection();
}

// Must follow every change of `m_selected`. The selection lives here and not in the model, so no
// model signal repaints the cards; the viewport update at the end makes them ask for their numbers
// again.
void ManagerVipSales::showSelection()
{
    QString label;
    if (m_selected.isEmpty()) {
        label = Lang::get(u"new_sale"_s);
    } else if (m_selected.size() == 1) {
        label = u"Ширээ шилжүүлэх"_s;
    } else {
        label = Lang::get(u"join_the_table"_s);
    }
    m_action->setTitle(label.toUpper());
    // The accessible name keeps the label's normal case; only the visible title is in capitals.
    m_action->setAccessibleName(label);
    m_pages->list()->viewport()->update();
}

// Finds a sale among the loaded rows, or gives null when the id isn't there. The pointer leads
// into the model, which a reload may refill, so copy the record before any await, as `act()` does.
const MemberSale *ManagerVipSales::saleOf(const QString &id) const
{
    const int row = m_pages->model()->rowOf(id);
    return row >= 0 ? &m_pages->model()->record(row) : nullptr;
}

void ManagerVipSales::tap(const QModelIndex &card)
{
    const QString id = card.data(MemberSalesModel::IdRole).toString();
    if (m_selected.isEmpty()) {
        detached(openSale(id), this);
    }
    if (card.data(MemberSalesModel::SelectableRole).toBool()) {
        // `removeOne` is false for an id that wasn't chosen, so the same tap adds or drops it.
        // Dropping closes the gap: with A, B, C chosen, a tap on B leaves A as 1 and C as 2.
        if (!m_selected.removeOne(id)) {
            m_selected.append(id);
        }
        showSelection();
    }
}

// Only open table sales, each once: a join must not carry a paid sale or one sale twice.
void ManagerVipSales::longPress(const QModelIndex &card)
{
    const QString id = card.data(MemberSalesModel::IdRole).toString();
    if (card.data(MemberSalesModel::SelectableRole).toBool() && !m_selected.contains(id)) {
        m_selected.append(id);
        showSelection();
    }
}

QCoro::Task<void> ManagerVipSales::act()
{
    // The records are copied in the order they were chosen, so the dialogs can wait while the
    // model reloads. Ids without a loaded row are left out, and if none of the chosen ones is
    // loaded the button does nothing.
    QList<MemberSale> sales;
    for (const QString &id : std::as_const(m_selected)) {
        if (const MemberSale *sale = saleOf(id)) {
            sales.append(*sale);
        }
    }
    if (m_selected.isEmpty()) {
        co_await newSale();
    } else if (sales.size() == 1) {
        co_await moveTable(sales.first());
    } else if (sales.size() > 1) {
        co_await joinTables(sales);
    }
}

// Without the branch's pager range the dialog takes its own, 1 to 99.
QCoro::Task<void> ManagerVipSales::newSale()
{
    // The branch and its id are copied before the first await, because the widget may be gone or
    // `m_branch` replaced by the time the dialog opens.
    const QPointer<ManagerVipSales> self(this);
    const std::optional<Branch> branch = m_branch;
    const QString branchId = m_branchId;
    co_await MemberSale::clear();
    Navigator *navigator = Navigator::root();
    if (!self || !navigator) {
        co_return;
    }
    ConusNumberOptions options;
    options.text = currentTableNo();
    if (branch) {
        // Each bound falls back on its own: a branch with a start of 20 and no end gives 20 to 99.
        options.minimum = branch->conusStartNo.value_or(options.minimum);
        options.maximum = branch->conusEndNo.value_or(options.maximum);
    }
    const QVariant answer = co_await navigator->pushDialog(new ConusNumberDialog(options));
    if (!self || answer.toString() != u"success"_s) {
        co_return;
    }
    // Both order types are set only after the dialog succeeded and before the menu page is built,
    // so a cancelled dialog leaves them as they were.
    Utils::setOrderType(OrderType::vip);
    Utils::setSelectedOrderType(OrderType::vip);
    co_await pushMenu(branchId);
}

// A dismissed or empty sheet moves nothing.
QCoro::Task<void> ManagerVipSales::moveTable(MemberSale sale)
{
    const QPointer<ManagerVipSales> self(this);
    const SaleNoChangeOptions options{.changeTable = true};  // built before the await (GCC 12)
    const QVariant typed = co_await saleNoChange(sale.tableNo.value_or(QString()), sale.id, options);
    const QString tableNo = typed.toString();
    if (!self || tableNo.isEmpty()) {
        co_return;
    }
    // The request holds its own copies of the id and number, so it doesn't depend on this widget.
    const auto request = [saleId = sale.id, tableNo] { return MemberSale::requestTableChange(saleId, tableNo); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // A failed request returns before the selection is cleared, so the same sale stays chosen for
    // another try.
    if (!self || !result.status) {
        co_return;
    }
    m_selected.clear();
    showSelection();
    m_pages->refresh();
}

QCoro::Task<void> ManagerVipSales::joinTables(QList<MemberSale> sales)
{
    const QPointer<ManagerVipSales> self(this);
    const SaleNoChangeOptions options{.onlyReturn = true};  // built before the await (GCC 12)
    // The table of the sale chosen first is offered as the common one, so the order of selection
    // matters here.
    const QVariant typed = co_await saleNoChange(sales.first().tableNo.value_or(QString()), QString(), options);
    const QString tableNo = typed.toString();
    if (!self || tableNo.isEmpty()) {
        co_return;
    }
    QStringList ids;
    for (const MemberSale &sale : std::as_const(sales)) {
        ids.append(sale.id);
    }
    const auto request = [ids, tableNo] { return MemberSale::requestCombine(ids, tableNo); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (self && result.status) {
        m_pages->refresh();
    }
}

QCoro::Task<void> ManagerVipSales::pushMenu(QString branchId)
{
    const QPointer<ManagerVipSales> self(this);
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    QWidget *menu = makeMenuPage({.branchId = branchId, .showBackButton = true}, m_provider, m_devices);
    const QVariant answer = co_await navigator->push(menu);
    const QString result = answer.toString();
    // Only these two answers call for a reload; closing the menu in another way leaves the board
    // as it is.
    if (result != u"refreshData"_s && result != u"refresh"_s) {
        co_return;
    }
    // The order types are app-wide state, so a kiosk puts them back to restaurant even if this
    // board has been destroyed meanwhile. That is why the step stands outside the `self` check.
    if (Utils::appMode() == AppMode::kiosk) {
        Utils::setOrderType(OrderType::restaurant);
        Utils::setSelectedOrderType(OrderType::restaurant);
    }
    if (self) {
        // Queued with `m_pages` as context: the reload starts from the event loop, and Qt drops it
        // if the pages are destroyed first.
        QTimer::singleShot(0, m_pages, &SalesPages::refresh);
    }
}

QCoro::Task<void> ManagerVipSales::openSale(QString id)
{
    const QPointer<ManagerVipSales> self(this);
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    co_await navigator->push(new ManagerMemberSaleDetail(id, false, QString(), m_provider, m_devices));
    // Reloads whatever the detail screen answers, since the sale may have been paid or moved to
    // another table there.
    if (self) {
        m_pages->refresh();
    }
}

// The branch gives the pager range of new sales; a reload that brought it empties the selection.
QCoro::Task<void> ManagerVipSales::loadBranch()
{
    const auto request = [branchId = m_branchId] { return Branch::request(branchId); };
    const std::optional<MyResult> result = co_await m_branchRequests.run(request);
    // No answer or a failed one keeps the last known branch and the selection.
    if (!result || !result->status) {
        co_return;
    }
    Parsed<Branch> branch = dataToBranch(*result);
    // An answer that can't be parsed still replaces the branch, with a default one, and goes on to
    // clear the selection.
    m_branch = branch ? std::move(branch).value() : Branch();
    // The load that led here may have replaced the rows the ids were chosen from.
    m_selected.clear();
    showSelection();
}
