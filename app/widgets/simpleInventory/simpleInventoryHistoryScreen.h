#pragma once
// The branch's purchases, losses, movements and counts on four tabs, with edit and delete where
// the rights (as the home held them when it opened this) allow. The four lists and the
// balances (for the edit picker) load together, after every edit or delete too; a list that
// fails shows as empty.

#include "components/screen.h"
#include "models/branch.h"
#include "models/simpleInventory.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

class DocumentsModel;
class MyTabBar;
class PageAppBar;
class QStackedLayout;
class ScreenState;

class SimpleInventoryHistoryScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { purchases, losses, movements, counts };

    SimpleInventoryHistoryScreen(Branch branch, SimpleInventoryMyPermission rights, QWidget *parent = nullptr);

    DocumentsModel *documents(Tab tab) const { return m_tabs.at(tab).model; }
    ScreenState *state() const { return m_state; }
    void selectTab(Tab tab);

private:
    using Delete = std::function<QCoro::Task<MyResult>(QString)>;
    using Update = std::function<QCoro::Task<MyResult>(QString, QString, QList<SimpleInventoryCreateItem>)>;
    struct TabPage {
        QString titleKey;
        DocumentsModel *model = nullptr;
        QStackedLayout *list = nullptr;  // the cards, or the empty-list placeholder
        Delete remove;                   // none: no delete on this tab
        Update update;                   // none: no edit
        bool withPrice = false;
    };

    QWidget *buildTab(Tab tab, bool isCount, bool isMovement, bool showPrice, bool canEdit, bool canDelete);
    void retranslate();
    QCoro::Task<void> load();
    QCoro::Task<void> edit(Tab tab, SimpleInventoryHeader document);
    QCoro::Task<void> remove(Tab tab, QString id);

    Branch m_branch;
    SimpleInventoryMyPermission m_rights;
    screen::RequestSlot m_requests;
    QList<SimpleInventoryBalanceItem> m_balances;
    QList<TabPage> m_tabs;
    PageAppBar *m_bar = nullptr;
    MyTabBar *m_tabBar = nullptr;
    ScreenState *m_state = nullptr;
    QStackedLayout *m_pages = nullptr;
};

// A document's lines as the picker takes them: quantities, and prices only `withPrice`.
QList<SimpleInventoryCreateItem> asCreateItems(const SimpleInventoryHeader &document, bool withPrice = false);
