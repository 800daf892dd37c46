#pragma once
// The owner's option links of one business: every link grouped by parent product or by option
// product, narrowed by the option's adding type and by a search over each group's first link.
// A group of one link opens the editor; a larger group opens the sheet of its links, where the
// options of one parent are put in order and several links are chosen for one change. The
// link records are shared: the page, the sheet and the editors change the same objects.

#include "components/screen.h"
#include "models/addingType.h"
#include "widgets/common/catalogue/catalogueCardSheet.h"
#include "widgets/products/subProducts/subProductRows.h"

#include <QCoroTask>
#include <QSet>
#include <QWidget>

#include <optional>

class LinkCardList;
class MyIconButton;
class MyTabBar;
class NextButton;
class PageAppBar;
class PullToRefresh;
class ScreenState;
class SearchInputField;
class QLabel;

// The links of one group in a sheet: the options of one parent, which the owner drags into
// order, or the parents of one option. The header's toggle turns on choosing links for one
// change of them all (the footer opens it). It answers "link:<id>" for a tapped link to edit
// and "reload" after the change of several; a drop is told at once (`reordered`).
class LinkConnectionsSheet : public CatalogueCardSheet {
    Q_OBJECT
public:
    LinkConnectionsSheet(LinkHandles links, bool groupByProduct, QWidget *parent = nullptr);

    const LinkHandles &links() const { return m_links; }
    bool selecting() const { return m_selecting; }
    const QSet<QString> &selected() const { return m_selected; }
    // The toggle of the choosing; null for a sheet of one link.
    MyIconButton *selectButton() const { return m_toggle; }
    NextButton *bulkButton() const { return chooseButton(); }
    // The height it takes as a share of a window `height` high.
    qreal share(qreal height) const;

    void setSelecting(bool selecting);
    void tap(int row);

Q_SIGNALS:
    // The links in their new order, after a drop moved one.
    void reordered(const LinkHandles &links);

private:
    void showRows();
    QCoro::Task<void> openBulk();

    LinkHandles m_links;
    bool m_groupByProduct;
    bool m_selecting = false;
    QSet<QString> m_selected;
    LinkRowsModel *m_model = nullptr;
    LinkCard *m_card = nullptr;
    MyIconButton *m_toggle = nullptr;
};

// Pushes the page.
QCoro::Task<void> openSubProducts(QString masterId);

class SubProducts : public QWidget {
    Q_OBJECT
public:
    explicit SubProducts(QString masterId, QWidget *parent = nullptr);

    const LinkHandles &links() const { return m_links; }
    // The groups shown, in their order.
    const QList<LinkGroup> &groups() const { return m_groups; }
    bool byParent() const { return m_tab == 0; }
    const std::optional<AddingType> &typeFilter() const { return m_type; }

    MyTabBar *tabBar() const { return m_tabBar; }
    SearchInputField *search() const { return m_search; }
    MyIconButton *filterButton() const { return m_filterButton; }
    // The red dot on the filter button while a type is chosen.
    QLabel *filterDot() const { return m_dot; }
    LinkCardList *list() const { return m_list; }
    NextButton *connectButton() const { return m_connect; }
    PullToRefresh *pullArea() const { return m_pull; }
    ScreenState *state() const { return m_state; }

    // Tab 0 groups by parent, 1 by option.
    void selectTab(int tab);
    // Opens what a tap on the group's row opens.
    void openGroup(int row);

private:
    QCoro::Task<void> refresh();
    QCoro::Task<void> chooseType();
    QCoro::Task<void> openDetail(std::shared_ptr<SubProduct> link);
    QCoro::Task<void> openConnections(LinkHandles links, bool byParent);
    void showLinks();
    void retranslate();

    QString m_masterId;
    screen::RequestSlot m_requests;
    LinkHandles m_links;
    QList<LinkGroup> m_groups;
    bool m_loading = true;
    std::optional<AddingType> m_type;
    QString m_searchText;
    int m_tab = 0;
    PageAppBar *m_bar = nullptr;
    MyIconButton *m_filterButton = nullptr;
    QLabel *m_dot = nullptr;
    MyTabBar *m_tabBar = nullptr;
    SearchInputField *m_search = nullptr;
    LinkRowsModel *m_model = nullptr;
    LinkCardList *m_list = nullptr;
    ScreenState *m_state = nullptr;
    PullToRefresh *m_pull = nullptr;
    NextButton *m_connect = nullptr;
};
