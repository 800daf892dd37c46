#pragma once
// The published businesses a customer orders from for pickup: a searchable list that loads
// the next page of 20 as it is scrolled to its end. The rows live in DataProvider, so they show
// at once when the page opens again; a keyed list of them gives the rows to add or remove. A new
// search or a refresh takes the screen's request slot (an older answer is dropped), a next page
// runs beside it. A load that leaves no row shows the error with its retry, or the empty
// placeholder. A tapped business opens its only branch's menu, or the sheet of its branches
// when it has several.

#include "components/screen.h"
#include "models/paging.h"

#include <QCoroTask>
#include <QWidget>

class DataProvider;
class DefaultTile;
class LinearProgress;
class PublicMastersModel;
class PullToRefresh;
class QScrollArea;
class QVBoxLayout;
class ScreenState;
class SearchAppBar;
struct MasterPublic;

class Masters : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageSize = 20;

    explicit Masters(DataProvider &provider, QWidget *parent = nullptr);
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
    ScreenState *state() const { return m_state; }
    // The rows shown, in order.
    QList<DefaultTile *> rows() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> fetchRequest(bool isAdd);
    void searchControllerListener();
    void clearSearch();
    void scrolled(int value);
    DefaultTile *makeTile(int row) const;
    void insertTiles(int first, int last);
    void removeTiles(int first, int last);
    void redrawTiles(int first, int last);
    // After a load: the rows, or the failure or the placeholder when there is no row.
    void showLoaded(const MyResult &result);
    void showEndRow();

    DataProvider &m_provider;
    PublicMastersModel *m_model;
    SearchAppBar *m_searchBar;
    PullToRefresh *m_refresh;
    ScreenState *m_state = nullptr;
    QVBoxLayout *m_rows;
    QWidget *m_endRow;
    LinearProgress *m_progress = nullptr;  // at the end while the next page loads
    QList<DefaultTile *> m_tiles;
    QString m_searchText;
    int m_page = 1;
    bool m_atEnd = false;
    Paging m_paging{.totalItems = 1, .pageSize = pageSize, .currentPage = 1, .totalPages = 2};
    // A new search text or a list-replacing load drops the answers of requests made before.
    screen::RequestSlot m_requests{this};
};
