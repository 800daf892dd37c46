#pragma once
// What the sales list and the table board share: the query of "member/sales/paging", the
// filter chips that change it, and the paged body under them (the sales as painted cards in a
// pull-to-refresh area over the state view, the pager below them). Every change of the query
// (a filter, a page, the page size, the search) goes out at once; an answer still on its way for
// the old query is dropped, so only the newest one is shown.

#include "components/lists/cardDelegate.h"
#include "components/lists/memberSalesModel.h"
#include "models/memberSale.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DropDownFilterButton;
class PageAppBar;
class EmptyWidget;
class Pagination;
class PullToRefresh;
class QHBoxLayout;
class QVBoxLayout;
class ReportTab;
class ScreenState;

// One request of the sales: the filter indexes are sent as they are (0 for all).
struct SalesQuery {
    QString branchId;  // empty: no branch named
    int page = 1;
    int pageSize = 20;
    int date = 1;    // today
    int status = 5;  // paid
    int type = 0;    // any
    QString search;  // sent trimmed, when something is left

    QString query() const;
};

namespace salesPaging {

// The page the pager's answer leads to: −1 the one before (never below 1), −2 the one after
// (never past the last), else that page.
int targetPage(const Paging &paging, int answer);
// The page size a choice names ("1,000" reads 1000); 0 when it names none.
int pageSize(const QString &choice);
// The paging shown before the first answer: one page of one sale.
Paging standIn(int page, int pageSize);

}  // namespace salesPaging

// The filter keys, by index.
namespace salesFilters {
const QStringList &dateKeys();
const QStringList &statusKeys();
const QStringList &typeKeys();
}  // namespace salesFilters

// The column of a sales screen, its page bar on top with the refresh action that runs `refresh`.
struct SalesPageFrame {
    QVBoxLayout *column = nullptr;
    PageAppBar *appBar = nullptr;
};
SalesPageFrame salesPageFrame(QWidget *page, const QString &name, std::function<void()> refresh);

// Cards of the sales, as many in a row as `columns(width)` gives for the list's own width, each
// `height(cardWidth)` high; the list is as tall as the rows laid out, for the page's scroll area
// to scroll.
class SalesCardList : public CardListView {
    Q_OBJECT
public:
    SalesCardList(CardDelegate *cards, std::function<int(int width)> columns, std::function<int(int width)> height,
                  QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    int columns() const { return m_columns(viewport()->width()); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    std::function<int(int)> m_columns;
    std::function<int(int)> m_height;
};

class SalesPages : public QWidget {
    Q_OBJECT
public:
    // `view`: how the rows read; `cards` paints them.
    SalesPages(SalesQuery query, MemberSalesModel::View view, CardDelegate *cards,
               std::function<int(int)> columns, std::function<int(int)> height, QWidget *parent = nullptr);

    const SalesQuery &query() const { return m_query; }
    // The paging of the last answer; until one came, the stand-in for the query's page.
    Paging paging() const;
    const std::optional<MemberSalesPaging> &result() const { return m_result; }
    MemberSalesModel *model() const { return m_model; }
    SalesCardList *list() const { return m_list; }
    Pagination *pager() const { return m_pager; }
    PullToRefresh *pull() const;
    ScreenState *state() const;
    // The strip of filter chips (added with addFilter), for the screen to place.
    QWidget *filterStrip() const { return m_strip; }
    const QList<DropDownFilterButton *> &filterButtons() const { return m_filters; }

    // A chip for the field of the query that `keys` name by index; a tap opens `sheet` with the
    // index in force, and an answer sets it and goes back to page 1.
    using FilterSheet = std::function<QCoro::Task<std::optional<int>>(int)>;
    void addFilter(QChar icon, const QStringList &keys, int SalesQuery::*field, FilterSheet sheet);

    // Loads the query's page, or joins the load that runs.
    void refresh();
    // The query changed: the load that runs is for the old one, and one more follows.
    void setQuery(const SalesQuery &query);
    // The pager's answers; nothing happens when the page or the size stays.
    void changePage(int answer);
    void changePageSize(const QString &choice);

Q_SIGNALS:
    // An answer is shown.
    void loaded();
    // Another page was chosen: the screen scrolls to its top.
    void pageChosen();

private:
    QString show(const MyResult &result);
    void showPager();
    void retranslateFilters();
    QCoro::Task<void> chooseFilter(int index);

    struct Filter {
        QStringList keys;
        int SalesQuery::*field;
        FilterSheet sheet;
    };

    SalesQuery m_query;
    std::optional<MemberSalesPaging> m_result;
    MemberSalesModel *m_model = nullptr;
    SalesCardList *m_list = nullptr;
    EmptyWidget *m_empty = nullptr;
    QVBoxLayout *m_rows = nullptr;
    Pagination *m_pager = nullptr;
    ReportTab *m_tab = nullptr;
    QWidget *m_strip = nullptr;
    QHBoxLayout *m_stripRow = nullptr;
    QList<Filter> m_filterSpecs;
    QList<DropDownFilterButton *> m_filters;
};
