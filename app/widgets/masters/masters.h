#pragma once
// The published businesses a customer orders from for pickup: a searchable list that loads
// the next page of 20 as it is scrolled to its end. The rows live in DataProvider, so they show
// at once when the page opens again. A tapped business opens its only branch's menu, or the
// sheet of its branches when it has several.

#include "models/paging.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class DataProvider;
class DefaultTile;
class PullToRefresh;
class QScrollArea;
class QVBoxLayout;
class SearchAppBar;
struct MasterPublic;

class Masters : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageSize = 20;

    explicit Masters(QWidget *parent = nullptr);
    ~Masters() override;

    // The first page again, for the search text in force.
    QCoro::Task<void> refresh();
    // The next page (while there is one; else the last one again), added to the list.
    QCoro::Task<void> fetch(bool isNext = true);
    // Opens the business: its branch's menu, or its branches sheet.
    QCoro::Task<void> openMaster(MasterPublic master);

    int page() const { return m_page; }
    const Paging &paging() const { return m_paging; }
    bool isAtEnd() const { return m_atEnd; }
    QString searchText() const { return m_searchText; }
    SearchAppBar *searchBar() const { return m_searchBar; }
    PullToRefresh *refreshArea() const { return m_refresh; }
    // The rows shown, in order.
    QList<DefaultTile *> rows() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> fetchRequest(bool isAdd);
    void searchControllerListener();
    void clearSearch();
    void scrolled(int value);
    void showRows();
    void showEndRow();

    QPointer<DataProvider> m_provider;
    SearchAppBar *m_searchBar;
    PullToRefresh *m_refresh;
    QVBoxLayout *m_rows;
    QWidget *m_endRow;
    QList<DefaultTile *> m_tiles;
    QStringList m_shownIds;
    QString m_searchText;
    int m_page = 1;
    bool m_atEnd = false;
    Paging m_paging{.totalItems = 1, .pageSize = pageSize, .currentPage = 1, .totalPages = 2};
    // Moves on with every new search text and every list-replacing load: an answer to a request
    // made before is dropped.
    int m_generation = 0;
};
