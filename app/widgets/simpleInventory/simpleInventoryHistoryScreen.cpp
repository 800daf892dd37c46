/*
 * Builds four document pages from one table of per-tab settings, and sends edits and deletes
 * through the request functions stored in that table. The Tab value is the shared key: it indexes
 * m_tabs, the tab bar items, the stacked pages and the load results, so these must keep the same
 * order. A tap on a card starts edit or remove, which asks the user first, then sends the request,
 * and on success runs load again to refill the models. The balances kept by load feed the picker
 * that edit opens.
 */
#include "widgets/simpleInventory/simpleInventoryHistoryScreen.h"

#include "components/appBars/pageAppBar.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/lists/stockLists.h"
#include "components/screenState.h"
#include "components/tabBar/myTabBar.h"
#include "components/widgets/emptyWidget.h"
#include "localize/lang.h"
#include "widgets/simpleInventory/simpleInventoryQtyPickerModal.h"
#include "widgets/simpleInventory/stockDocuments.h"
#include "widgets/simpleInventory/stockScreens.h"

#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

// With a line of qty 3 and price 50, the result carries 3 and 50 when withPrice is set, and 3 and
// 0 otherwise. Line order is kept, and a document without lines gives an empty list.
QList<SimpleInventoryCreateItem> asCreateItems(const SimpleInventoryHeader &document, bool withPrice)
{
    QList<SimpleInventoryCreateItem> items;
    for (const SimpleInventoryHeaderItem &line : document.items) {
        items.append({line.productId, line.qty, withPrice ? line.price : 0});
    }
    return items;
}

SimpleInventoryHistoryScreen::SimpleInventoryHistoryScreen(Branch branch, SimpleInventoryMyPermission rights,
                                                           QWidget *parent)
    : QWidget(parent), m_branch(std::move(branch)), m_rights(rights), m_requests(this)
{
    setObjectName(u"simpleInventoryHistoryScreen"_s);
    QList<TabBarItemOptions> items;
    // Counting from purchases to counts relies on the enumerators being consecutive. The lambda
    // takes tab by value, so each item keeps its own number after the loop ends.
    for (int tab = purchases; tab <= counts; ++tab) {
        items.append({.isSelected = tab == purchases, .onTap = [this, tab] { selectTab(Tab(tab)); }});
    }
    m_tabBar = new MyTabBar(items);
    m_bar = new PageAppBar({.bottom = m_tabBar});

    auto *pages = new QWidget;
    m_pages = new QStackedLayout(pages);
    // Rows follow the Tab order and must exist before buildTab runs, since it fills in the model
    // and list pointers left null here. Counts have an empty update function, which makes edit
    // return at once; purchases alone carry prices into the picker.
    m_tabs = {{u"purchases"_s, nullptr, nullptr, SimpleInventoryHeader::requestPurchaseDelete,
               SimpleInventoryHeader::requestPurchaseUpdate, true},
              {u"loss"_s, nullptr, nullptr, SimpleInventoryHeader::requestLossDelete,
               SimpleInventoryHeader::requestLossUpdate, false},
              {u"movement"_s, nullptr, nullptr, SimpleInventoryHeader::requestMovementDelete,
               SimpleInventoryHeader::requestMovementUpdate, false},
              {u"counting"_s, nullptr, nullptr, SimpleInventoryHeader::requestCountDelete, {}, false}};
    // Pages are added in Tab order because selectTab uses the tab number as the page index. One
    // right governs both edit and delete on the first three tabs, while a count can be deleted but
    // not edited.
    m_pages->addWidget(buildTab(purchases, false, false, true, m_rights.canPurchase, m_rights.canPurchase));
    m_pages->addWidget(buildTab(losses, false, false, false, m_rights.canLoss, m_rights.canLoss));
    m_pages->addWidget(buildTab(movements, false, true, false, m_rights.canMovement, m_rights.canMovement));
    m_pages->addWidget(buildTab(counts, true, false, false, false, m_rights.canCount));
    m_state = new ScreenState(pages, [this] { detached(load(), this); });

    stockScreens::barOverBody(this, m_bar, m_state);
    screen::translated(this, [this] { retranslate(); });
    // The first load comes last because it writes to m_state, the models and the stacked lists,
    // which must all be built by then.
    detached(load(), this);
}

// Creates the model, the card list and the placeholder of one tab, and stores the model and list
// in m_tabs for load to fill. The row of m_tabs must already be there.
QWidget *SimpleInventoryHistoryScreen::buildTab(Tab tab, bool isCount, bool isMovement, bool showPrice,
                                                bool canEdit, bool canDelete)
{
    TabPage &page = m_tabs[tab];
    page.model = new DocumentsModel(this);
    auto *card = new DocumentCard({.isCount = isCount,
                                   .isMovement = isMovement,
                                   .showPrice = showPrice,
                                   .canEdit = canEdit,
                                   .canDelete = canDelete});
    auto *view = new StockCardList(card);
    view->setModel(page.model);
    connect(card, &CardDelegate::tapped, this, [this, tab](const QModelIndex &index, int part) {
        // Taken as a copy, because edit waits on a dialog and a request, and a load may replace
        // the model's records in the meantime.
        const SimpleInventoryHeader document = m_tabs.at(tab).model->record(index.row());
        // Only the edit and delete parts of a card do something; a tap on another part is ignored.
        if (part == DocumentCard::editPart) {
            detached(edit(tab, document), this);
        } else if (part == DocumentCard::deletePart) {
            detached(remove(tab, document.id), this);
        }
    });
    auto *holder = new QWidget;
    page.list = new QStackedLayout(holder);
    // The order fixes the indexes load uses: 0 for the cards, 1 for the placeholder.
    page.list->addWidget(view);
    page.list->addWidget(new EmptyWidget);
    return holder;
}

void SimpleInventoryHistoryScreen::selectTab(Tab tab)
{
    // Every item is updated, so the one selected before is cleared in the same pass.
    for (int i = 0; i < m_tabBar->items().size(); ++i) {
        m_tabBar->items().at(i)->setSelected(i == tab);
    }
    m_pages->setCurrentIndex(tab);
}

// Sets only the texts owned by this screen: the title and the tab labels, looked up again from
// each tab's titleKey. The accessible name is copied from the new text so the two stay equal.
void SimpleInventoryHistoryScreen::retranslate()
{
    m_bar->setTitle(stockScreens::upper(u"history"_s));
    for (int tab = purchases; tab <= counts; ++tab) {
        TabBarItem *item = m_tabBar->items().at(tab);
        item->setText(Lang::get(m_tabs.at(tab).titleKey));
        item->setAccessibleName(item->text());
        item->update();
    }
}

QCoro::Task<void> SimpleInventoryHistoryScreen::load()
{
    m_state->showLoading();
    // Each request lambda holds its own copy of the id and so doesn't depend on the screen's
    // members.
    const QString branchId = m_branch.id;
    const auto purchasesRequest = [branchId] { return SimpleInventoryHeader::requestPurchases(branchId); };
    const auto lossesRequest = [branchId] { return SimpleInventoryHeader::requestLosses(branchId); };
    const auto movementsRequest = [branchId] { return SimpleInventoryHeader::requestMovements(branchId); };
    const auto countsRequest = [branchId] { return SimpleInventoryHeader::requestCounts(branchId); };
    const auto balancesRequest = [branchId] { return SimpleInventoryBalanceItem::request(branchId); };
    // All five start now and are applied together; a newer load drops them.
    std::vector<QCoro::Task<std::optional<MyResult>>> lists;
    // Pushed in Tab order, since the results are later read by tab number: results.at(2) is the
    // answer for movements.
    lists.push_back(m_requests.run(purchasesRequest));
    lists.push_back(m_requests.runBeside(lossesRequest));
    lists.push_back(m_requests.runBeside(movementsRequest));
    lists.push_back(m_requests.runBeside(countsRequest));
    QCoro::Task<std::optional<MyResult>> balancesTask = m_requests.runBeside(balancesRequest);
    QList<std::optional<MyResult>> results;
    for (QCoro::Task<std::optional<MyResult>> &list : lists) {
        results.append(co_await std::move(list));
    }
    const std::optional<MyResult> balances = co_await std::move(balancesTask);
    // A missing answer means this load was dropped, so nothing is applied and the loading state is
    // left to the newer load. This differs from a failed request, which does have a result, with a
    // false status.
    if (!balances || std::any_of(results.cbegin(), results.cend(), [](const auto &result) { return !result; })) {
        co_return;
    }
    for (int tab = purchases; tab <= counts; ++tab) {
        const MyResult &result = *results.at(tab);
        QList<SimpleInventoryHeader> documents;
        if (result.status) {
            // An answer that can't be parsed ends up as an empty list, just like a failed one.
            documents = SimpleInventoryHeader::listFromResult(result).valueOr({});
        }
        const TabPage &page = m_tabs.at(tab);
        page.model->assign(std::move(documents));
        page.list->setCurrentIndex(page.model->rowCount() > 0 ? 0 : 1);
    }
    // Failed or unreadable balances become an empty list, so the edit picker is never offered
    // those of an earlier load.
    m_balances = balances->status ? SimpleInventoryBalanceItem::listFromResult(*balances).valueOr({})
                                  : QList<SimpleInventoryBalanceItem>();
    m_state->showContent();
}

QCoro::Task<void> SimpleInventoryHistoryScreen::edit(Tab tab, SimpleInventoryHeader document)
{
    const TabPage &page = m_tabs.at(tab);
    if (!page.update) {
        co_return;
    }
    // The screen may be destroyed while the picker or the request is awaited; self turns null then
    // and is checked before members are used again.
    QPointer<SimpleInventoryHistoryScreen> self(this);
    // Copied out of m_tabs so that the function outlives the screen's own table during the waits
    // below.
    const Update update = page.update;
    QCoro::Task<std::optional<QList<SimpleInventoryCreateItem>>> picking = simpleInventoryQtyPickerModal(
        m_balances, Lang::get(page.titleKey), asCreateItems(document, page.withPrice));
    const std::optional<QList<SimpleInventoryCreateItem>> lines = co_await std::move(picking);
    // A picker that returns nothing, or no lines, ends the edit without a request.
    if (!self || !lines || lines->isEmpty()) {
        co_return;
    }
    // The picker yields only lines, so the document's id and note are carried over from the
    // record; a missing note is sent as an empty string.
    const auto request = [update, id = document.id, note = document.note.value_or(QString()), lines = *lines] {
        return update(id, note, lines);
    };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (self && result.status) {
        co_await self->load();
    }
}

QCoro::Task<void> SimpleInventoryHistoryScreen::remove(Tab tab, QString id)
{
    QPointer<SimpleInventoryHistoryScreen> self(this);
    // Copied before the dialog for the same reason as the update function in edit.
    const Delete remove = m_tabs.at(tab).remove;
    YesNoDialogOptions question{.note = Lang::get(u"be_sure_to_delete"_s)};
    const QString answer = co_await showYesNoDialog(question);
    // Any answer other than yes leaves the document alone.
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    const auto request = [remove, id] { return remove(id); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (self && result.status) {
        co_await self->load();
    }
}
