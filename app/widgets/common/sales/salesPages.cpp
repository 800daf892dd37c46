#include "widgets/common/sales/salesPages.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/modals/dropDownFilterButton.h"
#include "components/screen.h"
#include "components/screenState.h"
#include "components/tabBar/pagination.h"
#include "components/widgets/emptyWidget.h"
#include "components/widgets/pullToRefresh.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/common/report/reportTab.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Room for the chips' text with their own padding.
constexpr int salesStripHeight = 48;

}  // namespace

QString SalesQuery::query() const
{
    // Five ints stand side by side here, so a swapped pair would still compile; the order matches
    // the call to MemberSalesPaging::request below.
    return MemberSalesPaging::query(branchId, pageSize, date, page, status, type, search);
}

namespace salesPaging {

// Clamped at both ends: previous on page 1 gives 1 and next on page 5 of 5 gives 5, which
// changePage recognises as no change.
int targetPage(const Paging &paging, int answer)
{
    if (answer == Pagination::previousPage) {
        return paging.currentPage >= 2 ? paging.currentPage - 1 : 1;
    }
    if (answer == Pagination::nextPage) {
        return paging.currentPage < paging.totalPages ? paging.currentPage + 1 : paging.totalPages;
    }
    // A page number is passed on without a range check, so the pager has to offer pages that
    // exist.
    return answer;
}

int pageSize(const QString &choice)
{
    return int(ExtendedString::toInt(choice));
}

Paging standIn(int page, int pageSize)
{
    // The page and size asked for are kept, so the comparisons in changePage and changePageSize
    // also work before the first answer.
    return Paging{.totalItems = 1, .pageSize = pageSize, .currentPage = page, .totalPages = 1};
}

}  // namespace salesPaging

namespace salesFilters {

const QStringList &dateKeys()
{
    // A key's position is the value the query carries, so new keys cannot be slipped in between:
    // the default date 1 picks "today".
    static const QStringList keys{u"all_day"_s,     u"today"_s,      u"yesterday"_s,
                                  u"this_7_days"_s, u"prev_7_days"_s, u"this_month"_s,
                                  u"prev_month"_s,  u"this_year"_s,  u"prev_year"_s};
    return keys;
}

const QStringList &statusKeys()
{
    // Here too the position counts: the default status 5 is "paid", counted from "all_status" at
    // 0.
    static const QStringList keys{u"all_status"_s,    u"pending"_s, u"cancelled"_s, u"returned"_s,
                                  u"under_payment"_s, u"paid"_s,    u"ready"_s,     u"completed"_s};
    return keys;
}

const QStringList &typeKeys()
{
    static const QStringList keys{u"all_type"_s, u"business"_s, u"delivery"_s, u"pickup"_s, u"vip_service"_s};
    return keys;
}

}  // namespace salesFilters

SalesPageFrame salesPageFrame(QWidget *page, const QString &name, std::function<void()> refresh)
{
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    SalesPageFrame frame;
    frame.column = new QVBoxLayout(page);
    frame.column->setContentsMargins(0, 0, 0, 0);
    frame.column->setSpacing(0);
    auto *action = new MyIconButton(
        {.icon = Icons::refresh, .iconSize = 20, .padding = QMargins(12, 12, 12, 12), .onTap = std::move(refresh)});
    action->setObjectName(name + u"Refresh"_s);
    screen::translated(action, [action] { action->setAccessibleName(Lang::get(u"refresh"_s)); });
    frame.appBar = new PageAppBar({.actions = {action}});
    frame.column->addWidget(frame.appBar);
    return frame;
}

SalesCardList::SalesCardList(CardDelegate *cards, std::function<int(int)> columns, std::function<int(int)> height,
                             QWidget *parent)
    : CardListView(cards, 0, parent), m_columns(std::move(columns)), m_height(std::move(height))
{
    // The page's scroll area scrolls; the list is as tall as its rows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFixedHeight(0);
}

void SalesCardList::setModel(QAbstractItemModel *model)
{
    // The base goes first: fit() asks the view for the place of a card, which needs the model set.
    CardListView::setModel(model);
    connect(model, &QAbstractItemModel::rowsInserted, this, &SalesCardList::fit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &SalesCardList::fit);
    connect(model, &QAbstractItemModel::modelReset, this, &SalesCardList::fit);
    fit();
}

void SalesCardList::resizeEvent(QResizeEvent *event)
{
    CardListView::resizeEvent(event);
    // fit() sets the height and so causes a resize itself; reacting to the width alone keeps the
    // two from calling each other in a loop.
    if (event->size().width() != event->oldSize().width()) {
        fit();
    }
}

// Columns and card width come from the one width the view lays its cards out in, and the list
// is as tall as the rows it laid out: every card shows, whatever the width.
void SalesCardList::fit()
{
    const int width = viewport()->width();
    // At least one column, as the width is divided by this number below.
    const int columns = std::max(1, m_columns(width));
    // The view wraps a card that would reach the row's last pixel: a full row leaves it free.
    const int cardWidth = std::max(1, (width - 1) / columns);
    // The size has to be set before the last card is measured. At a width of 401 with 2 columns
    // each card gets (401 - 1) / 2 = 200, so a row takes 400 pixels.
    cards()->setCardSize(QSize(cardWidth, m_height(cardWidth)));
    const int count = model() ? model()->rowCount() : 0;
    const QRect last = count > 0 ? rectForIndex(model()->index(count - 1, 0)) : QRect();
    // QRect::bottom() is the last pixel inside: a card at 300 with a height of 100 ends at 399, so
    // the list is 400 high. Without rows it shrinks to 0.
    setFixedHeight(last.isValid() ? last.bottom() + 1 : 0);
}

SalesPages::SalesPages(SalesQuery query, MemberSalesModel::View view, CardDelegate *cards,
                       std::function<int(int)> columns, std::function<int(int)> height, QWidget *parent)
    : QWidget(parent), m_query(std::move(query))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_strip = new QWidget;
    m_strip->setFixedHeight(salesStripHeight);
    m_stripRow = new QHBoxLayout(m_strip);
    m_stripRow->setContentsMargins(16, 0, 16, 0);
    m_stripRow->setSpacing(8);
    // The stretch stays last, because chips are inserted before it; it keeps them together at the
    // start of the strip.
    m_stripRow->addStretch();
    m_strip->hide();

    auto *content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(16, 8, 16, 16);
    m_rows->setSpacing(8);
    m_model = new MemberSalesModel(view, this);
    m_list = new SalesCardList(cards, std::move(columns), std::move(height));
    m_list->setModel(m_model);
    m_rows->addWidget(m_list);
    m_empty = new EmptyWidget;
    m_empty->hide();
    m_rows->addWidget(m_empty);
    m_rows->addStretch();
    // Needs m_empty already in m_rows, since the pager's place is counted from it.
    showPager();

    ReportTabLoad load;
    load.request = [this]() -> ReportTabLoad::Request {
        // The inner function holds its own copy of the query, so a filter changed later cannot
        // alter a request already made.
        return [query = m_query] {
            return MemberSalesPaging::request(query.branchId, query.pageSize, query.date, query.page, query.status,
                                              query.type, query.search);
        };
    };
    load.show = [this](const MyResult &result) { return show(result); };
    m_tab = new ReportTab(content, std::move(load));
    column->addWidget(m_tab, 1);
    screen::translated(this, [this] {
        m_model->retranslate();
        retranslateFilters();
    });
}

Paging SalesPages::paging() const
{
    return m_result ? m_result->paging : salesPaging::standIn(m_query.page, m_query.pageSize);
}

PullToRefresh *SalesPages::pull() const
{
    return m_tab->pull();
}

ScreenState *SalesPages::state() const
{
    return m_tab->state();
}

void SalesPages::addFilter(QChar icon, const QStringList &keys, int SalesQuery::*field, FilterSheet sheet)
{
    // The same index finds the spec, the button and the place in the strip. Filters are only ever
    // appended, so the one captured by the tap stays right.
    const int index = int(m_filterSpecs.size());
    m_filterSpecs.append({keys, field, std::move(sheet)});
    auto *button = new DropDownFilterButton(icon, [this, index] { detached(chooseFilter(index), this); },
                                            Lang::get(keys.value(m_query.*field)));
    button->setObjectName(u"salesFilter"_s + QString::number(index));
    m_filters.append(button);
    m_stripRow->insertWidget(index, button);
    m_strip->show();
}

void SalesPages::retranslateFilters()
{
    for (int i = 0; i < m_filters.size(); ++i) {
        const Filter &filter = m_filterSpecs.at(i);
        m_filters.at(i)->setTitle(Lang::get(filter.keys.value(m_query.*filter.field)));
    }
}

QCoro::Task<void> SalesPages::chooseFilter(int index)
{
    // The page may be deleted while the sheet is open; self tells that before a member is touched
    // again.
    const QPointer<SalesPages> self(this);
    // A copy, as a reference into the list could dangle if a filter were added during the wait.
    const Filter filter = m_filterSpecs.at(index);
    const std::optional<int> chosen = co_await filter.sheet(m_query.*filter.field);
    if (!self || !chosen) {
        co_return;
    }
    // Read after the wait, so a search or page changed while the sheet was open is kept.
    SalesQuery query = m_query;
    query.*filter.field = *chosen;
    query.page = 1;
    setQuery(query);
}

void SalesPages::refresh()
{
    m_tab->refresh();
}

void SalesPages::setQuery(const SalesQuery &query)
{
    m_query = query;
    // The chips show the new choice at once, before its answer arrives.
    retranslateFilters();
    if (!m_result) {
        showPager();  // the stand-in follows the page asked for
    }
    m_tab->reload();
}

void SalesPages::changePage(int answer)
{
    // Counted from the paging shown, not from the query: while page 3 loads over page 2, next
    // still means 3.
    const Paging shown = paging();
    const int target = salesPaging::targetPage(shown, answer);
    if (target == shown.currentPage) {
        return;
    }
    SalesQuery query = m_query;
    query.page = target;
    setQuery(query);
    Q_EMIT pageChosen();
}

void SalesPages::changePageSize(const QString &choice)
{
    const int size = salesPaging::pageSize(choice);
    if (size == paging().pageSize) {
        return;
    }
    SalesQuery query = m_query;
    query.pageSize = size;
    // Page numbers lose their meaning with another size: page 5 at 20 a page starts at sale 81,
    // which at 100 a page is on page 1.
    query.page = 1;
    setQuery(query);
}

QString SalesPages::show(const MyResult &result)
{
    Parsed<MemberSalesPaging> answer = dataToMemberSalesPaging(result);
    if (!answer) {
        // On an unreadable answer the earlier result, cards and pager are left as they were.
        return answer.error().message();
    }
    m_result = std::move(answer).value();
    // The page and size the back office settled on are the ones asked next.
    m_query.page = m_result->paging.currentPage;
    // Written straight to the members, as setQuery would start another load.
    m_query.pageSize = m_result->paging.pageSize;
    m_model->assign(m_result->items);
    m_empty->setVisible(m_result->items.isEmpty());
    showPager();
    // Sent last, so a listener finds the result, the model and the pager already updated.
    Q_EMIT loaded();
    return {};
}

void SalesPages::showPager()
{
    // A tap on the pager may be what brings this: the old one goes once its tap has ended.
    if (m_pager) {
        // Hidden at once, because deleteLater() leaves it in place until control returns to the
        // event loop.
        m_pager->hide();
        m_pager->deleteLater();
    }
    const Paging shown = paging();
    m_pager = new Pagination({.paging = shown,
                              .currentPage = shown.currentPage,
                              .onPageChanged = [this](int answer) { changePage(answer); },
                              .onPageSizeChanged = [this](const QString &choice) { changePageSize(choice); }});
    m_rows->insertWidget(m_rows->indexOf(m_empty) + 1, m_pager);
}
