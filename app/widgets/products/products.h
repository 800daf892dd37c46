#pragma once
// The owner's product list of one business, or of one branch when a branch id is given: the
// catalogue loaded into DataProvider, searched, filtered by group and category and sorted here
// without asking the server (a new sort reloads as well), and the product editor for a new or a
// tapped product; the list reloads when the editor is left.

#include "components/screen.h"
#include "widgets/products/productsOpeners.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class CardListView;
class MyIconButton;
class NextButton;
class PageAppBar;
struct Product;
class ProductRowsFilter;
class ProductRowsModel;
class PullToRefresh;
class ScreenState;
class SearchAppBar;
class QLabel;

class Products : public QWidget {
    Q_OBJECT
public:
    // An empty branch id is the whole catalogue.
    Products(QString masterId, QString branchId, QWidget *parent = nullptr);

    CardListView *list() const { return m_list; }
    ProductRowsFilter *rows() const { return m_filter; }
    SearchAppBar *searchBar() const { return m_search; }
    MyIconButton *filterButton() const { return m_filterButton; }
    MyIconButton *sortButton() const { return m_sortButton; }
    // The number on the filter button; hidden at 0.
    QLabel *badge() const { return m_badge; }
    NextButton *addButton() const { return m_add; }
    PullToRefresh *pullArea() const { return m_pull; }
    ScreenState *state() const { return m_state; }

private:
    QCoro::Task<void> refresh();
    QCoro::Task<void> chooseFilter();
    QCoro::Task<void> chooseSort();
    QCoro::Task<void> edit(std::shared_ptr<Product> product);
    void showProducts();
    void showBadge();
    void showPhase();
    void retranslate();

    QString m_masterId;
    QString m_branchId;
    bool m_loading = false;
    PageAppBar *m_bar = nullptr;
    SearchAppBar *m_search = nullptr;
    MyIconButton *m_filterButton = nullptr;
    MyIconButton *m_sortButton = nullptr;
    QLabel *m_badge = nullptr;
    ProductRowsModel *m_model = nullptr;
    ProductRowsFilter *m_filter = nullptr;
    CardListView *m_list = nullptr;
    ScreenState *m_state = nullptr;
    PullToRefresh *m_pull = nullptr;
    NextButton *m_add = nullptr;
};
