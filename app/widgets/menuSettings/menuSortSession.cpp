/*
 * Keeps the ordering of one branch menu on top of the menu the provider shares with the rest of
 * the program. The provider's menuChanged signal, the selections and the group and category drops
 * all end in sync(), which refills the two list models, decides which products are listed and then
 * emits changed(). Group and category drops rewrite the shared menu before they are sent, while a
 * product drop reorders only the session's own list. m_listKey holds the id of the category or
 * group that list was taken from, so a sync that arrives at the same key leaves a local product
 * order alone.
 */
#include "widgets/menuSettings/menuSortSession.h"

#include "components/dialogs/showInfoDialog.h"
#include "core/detached.h"
#include "core/enums.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/catalogue/orderSaver.h"
#include "widgets/menuSettings/menuSortLayout.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

MenuSortSession::MenuSortSession(QString branchId, QString masterId, DataProvider &provider, QObject *parent)
    : QObject(parent), m_branchId(std::move(branchId)), m_masterId(std::move(masterId)), m_provider(&provider),
      m_groups(new MenuGroupsModel(this)), m_categories(new MenuCategoriesModel(this)),
      m_saver(std::make_shared<OrderSaver>()), m_requests(this)
{
    connect(&provider, &DataProvider::menuChanged, this, [this] { sync(); });
    // The menu the provider holds already shows while the branch's loads.
    sync();
}

MenuSortSession::~MenuSortSession() = default;

const Menu &MenuSortSession::menu() const
{
    static const Menu empty;
    return m_provider ? m_provider->menu() : empty;
}

QCoro::Task<void> MenuSortSession::refresh()
{
    DataProvider *provider = m_provider.data();
    if (!provider) {
        co_return;
    }
    const QString branchId = m_branchId;
    const auto request = [provider, branchId] { return provider->reqMenu(branchId); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result) {
        co_return;  // gone, or a newer load took over
    }
    if (!result->status) {
        Q_EMIT failed(*result);
        co_return;
    }
    if (m_provider && !m_provider->menu().groups.isEmpty()) {
        selectGroup(m_provider->menu().groups.first());
        co_return;
    }
    m_selectedGroup.reset();
    m_listKey.reset();
    m_products.clear();
    sync();
}

void MenuSortSession::selectGroup(const ProductGroup &group)
{
    if (m_selectedGroup && m_selectedGroup->id == group.id) {
        return;
    }
    m_selectedGroup = group;
    // With the key empty and a group chosen, takeProducts() always finds a different key and takes
    // the new group's list.
    m_listKey.reset();
    if (m_provider) {
        m_provider->setMenuGroupItemSelected(group.id);
    }
    sync();
}

void MenuSortSession::selectCategory(const ProductCategory &category)
{
    if (!m_provider) {
        return;
    }
    // Read before the provider call: if that call emits menuChanged, sync() runs inside it and may
    // rewrite m_listKey.
    const bool wasListed = m_listKey == category.id;
    m_provider->setMenuCategoryItemSelected(category.id);
    // Either way the next sync takes the category's products afresh.
    if (wasListed) {
        // Example: category c1 of group g1 is listed and tapped again. The key goes back to g1, so
        // when takeProducts() arrives at c1 once more the two differ and the products are
        // replaced.
        m_listKey = m_selectedGroup ? std::optional<QString>(m_selectedGroup->id) : std::nullopt;
    } else {
        m_listKey.reset();
    }
    sync();
}

void MenuSortSession::sync()
{
    if (!m_provider) {
        return;
    }
    Menu &menu = m_provider->menu();
    // The model is forced on every sync, because a newly loaded menu brings its own style. It is
    // written into the shared menu, so other readers of that menu see it too.
    if (Utils::appMode() == AppMode::kiosk) {
        menu.style.groupModel = MenuGroupModel::grid;
    }
    m_groups->assign(menu.groups);
    m_categories->assign(menu.selectedGroupCategories());
    takeProducts(menu);
    Q_EMIT changed();
}

// Lists the products under a key: the category of the first selected item if that category belongs
// to the chosen group, else the group's id, else no key. The list is replaced only when the key
// changes, which keeps the order made by dropProduct() through later syncs.
void MenuSortSession::takeProducts(Menu &menu)
{
    const QList<Product> items = menu.selectedCategoryItems();
    const QList<ProductCategory> categories = menu.selectedGroupCategories();
    const bool fromCategory = m_selectedGroup && !items.isEmpty() && !categories.isEmpty() &&
                              std::any_of(categories.cbegin(), categories.cend(), [&](const ProductCategory &c) {
                                  return c.id == items.first().categoryId;
                              });
    std::optional<QString> key;
    if (fromCategory) {
        key = items.first().categoryId;
    } else if (m_selectedGroup) {
        key = m_selectedGroup->id;
    }
    if (key != m_listKey) {
        m_products = fromCategory ? items : menu.selectedGroupItems();
        m_listKey = key;
        Q_EMIT productsReplaced();
    }
}

// Saving.

void MenuSortSession::dropGroup(const ProductGroup &dragged, const ProductGroup &target)
{
    if (!m_provider || !menuSort::acceptsGroup(dragged, target)) {
        return;
    }
    QList<ProductGroup> &groups = m_provider->menu().groups;
    // Both places are taken before anything moves.
    const qsizetype from = menuSort::indexOfId(groups, dragged.id);
    const qsizetype to = menuSort::indexOfId(groups, target.id);
    // An id missing from the menu gives -1, which moveItem() refuses, so nothing is renumbered or
    // sent for it.
    if (!menuSort::moveItem(groups, from, to)) {
        return;
    }
    const int row = m_groups->rowOf(dragged.id);
    if (row >= 0 && row == from && to < m_groups->rowCount()) {
        // A Qt row move names the row to insert before, counted while the moved row is still in
        // place: from 1 down to 3 passes 4, from 3 up to 1 passes 1.
        m_groups->moveRows({}, row, 1, {}, to > from ? int(to) + 1 : int(to));
    }
    for (qsizetype i = 0; i < groups.size(); ++i) {
        groups[i].order = int(i);
    }
    sync();
    persistGroupOrders();
}

void MenuSortSession::persistGroupOrders()
{
    if (!m_provider) {
        return;
    }
    // The application is the context, not the session, so a save under way goes on after the
    // session is destroyed.
    detached(saveGroupOrders(this, m_provider, m_provider->menu().groups, m_masterId, m_saver),
             QCoreApplication::instance());
}

// Static, with its arguments held by value, because it can resume after the session has gone; the
// two guarded pointers are tested after the wait before they are used.
QCoro::Task<void> MenuSortSession::saveGroupOrders(QPointer<MenuSortSession> session, QPointer<DataProvider> provider,
                                                   QList<ProductGroup> groups, QString masterId,
                                                   std::shared_ptr<OrderSaver> saver)
{
    const bool needsIcons = std::any_of(groups.cbegin(), groups.cend(), [](const ProductGroup &group) {
        return !group.svgName || group.svgName->isEmpty();
    });
    // The catalogue's own list names the icons a branch menu leaves out, and the groups the menu
    // hides, which take the places after the shown ones.
    MyResult result = MyResult::error(Lang::get(u"error"_s));
    // With no business id nothing is requested, and the error prepared above leads into the
    // failure branch.
    if (!masterId.isEmpty()) {
        MyResult answered = co_await ProductGroup::requestItems(masterId);
        result = std::move(answered);
    }
    const Parsed<QList<ProductGroup>> stored =
        result.status ? dataToProductGroups(result) : Parsed<QList<ProductGroup>>(QList<ProductGroup>());
    if (!result.status || !stored) {
        if (!needsIcons) {
            // Every shown group names its icon: their order is saved all the same.
            saver->saveAll(groups, [](const ProductGroup &group) { return group.requestUpdate(); });
            co_return;
        }
        // A whole-record update without the icon name would erase the group's icon.
        if (result.status) {
            result = MyResult::error(stored.error().message());
        }
        if (session) {
            const QString note = result.messageWS();
            co_await showInfoDialog(note);
        }
        co_return;
    }
    const QList<ProductGroup> sent = menuSort::groupsToSave(groups, *stored);
    if (session && provider) {
        for (ProductGroup &shown : provider->menu().groups) {
            const qsizetype at = menuSort::indexOfId(sent, shown.id);
            if (at >= 0 && (!shown.svgName || shown.svgName->isEmpty())) {
                // The icon names found are kept in the shared menu, so once every group has one a
                // later save can go out even when the catalogue cannot be read.
                shown.svgName = sent.at(at).svgName;
            }
        }
    }
    saver->saveAll(sent, [](const ProductGroup &group) { return group.requestUpdate(); });
}

void MenuSortSession::reorderCategories(const ProductCategory &dragged, const ProductCategory &target)
{
    if (!m_provider || !menuSort::acceptsCategory(dragged, target)) {
        return;
    }
    Menu &menu = m_provider->menu();
    QList<ProductCategory> ordered = menu.selectedGroupCategories();
    const qsizetype from = menuSort::indexOfId(ordered, dragged.id);
    const qsizetype to = menuSort::indexOfId(ordered, target.id);
    if (!menuSort::moveItem(ordered, from, to)) {
        return;
    }
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        ordered[i].order = int(i);
    }
    const int row = m_categories->rowOf(dragged.id);
    if (row >= 0 && row == from && to < m_categories->rowCount()) {
        m_categories->moveRows({}, row, 1, {}, to > from ? int(to) + 1 : int(to));
    }
    // The group's categories go back into the full list before sync(), which reads them from there
    // again and would otherwise restore the old order.
    menuSort::replaceGroupCategories(menu.categories, dragged.groupId, ordered);
    sync();
    m_saver->saveAll(ordered, [](const ProductCategory &category) { return category.requestUpdate(); });
}

bool MenuSortSession::dropProduct(int draggedIndex, int targetIndex)
{
    if (!menuSort::acceptsProduct(draggedIndex, targetIndex) ||
        !menuSort::moveItem(m_products, draggedIndex, targetIndex)) {
        return false;
    }
    for (qsizetype i = 0; i < m_products.size(); ++i) {
        m_products[i].order = int(i);
    }
    m_saver->saveAll(m_products, [](const Product &product) { return product.requestUpdate(u"order"_s); });
    return true;
}
