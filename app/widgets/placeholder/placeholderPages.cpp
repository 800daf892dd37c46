// The stand-ins of the screens not built yet: a page that names its kind, and for the owner's
// businesses the branch screens, the stock and the catalogue sheets they will open.

#include "components/buttons/button.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "inventory/inventoryProvider.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "shell/pageFactory.h"
#include "widgets/inventory/shared/functions.h"
#include "widgets/manager/common/fixedTilesModal.h"
#include "widgets/placeholder/placeholderPage.h"
#include "widgets/products/catalogueEntries.h"
#include "widgets/restaurant/branch/modals/branchPages.h"

#include <QBoxLayout>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Until the restaurant page lands, its stand-in opens the owner's branch list and a new branch.
void addRestaurantEntries(QBoxLayout *layout)
{
    for (const QString &key : {u"branches"_s, u"create_branch"_s}) {
        const bool create = key == u"create_branch";
        auto *entry = new Button(
            [create] {
                if (Navigator *navigator = Navigator::root()) {
                    detached(openOwnerBranches(DataProvider::required(), create), navigator);
                }
            },
            {.title = Lang::get(key), .backgroundColor = kitColors::brand, .fontColor = QColor(Qt::white)});
        entry->setObjectName(u"btn-restaurant-"_s + key);
        layout->addWidget(entry, 0, Qt::AlignHCenter);
    }
}

// Until the business page lands: the owner picks one of the businesses, and its stock opens
// (the simple stock, or the inventory service's).
QCoro::Task<void> openOwnerInventory(QPointer<QWidget> page)
{
    const auto request = [] { return Master::requestMasters(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!page || !result.status) {
        co_return;
    }
    QList<std::shared_ptr<Master>> masters;
    QStringList names;
    for (const Master &master : dataToMasters(result).valueOr({})) {
        masters << std::make_shared<Master>(master);
        names << master.name;
    }
    if (masters.isEmpty()) {
        const InfoDialogOptions look;
        co_await showInfoDialog(Lang::get(u"no_permission"_s), look);
        co_return;
    }
    QCoro::Task<std::optional<int>> picking = fixedTilesModal::pick(names, Lang::get(u"inventory"_s));
    const std::optional<int> picked = co_await std::move(picking);
    if (!page || !picked) {
        co_return;
    }
    const std::shared_ptr<Master> master = masters.value(*picked);
    co_await functions::openInventory(DataProvider::required(), InventoryProvider::required(), master);
}

void addInventoryEntry(QBoxLayout *layout)
{
    QWidget *page = layout->parentWidget();
    auto *entry = new Button([page] { detached(openOwnerInventory(page), page); },
                             {.title = Lang::get(u"inventory"_s),
                              .backgroundColor = kitColors::brand,
                              .fontColor = QColor(Qt::white)});
    entry->setObjectName(u"btn-owner-inventory"_s);
    layout->addWidget(entry, 0, Qt::AlignHCenter);
}

// A screen not built yet names its kind.
QWidget *placeholderFor(PageKind kind)
{
    auto *page = new PlaceholderPage(pageName(kind));
    if (kind == PageKind::restaurantWidget) {
        addRestaurantEntries(static_cast<QBoxLayout *>(page->layout()));
        addInventoryEntry(static_cast<QBoxLayout *>(page->layout()));
        addCatalogueEntries(static_cast<QBoxLayout *>(page->layout()));
    }
    return page;
}

[[maybe_unused]] const bool placeholdersRegistered = [] {
    registerPlaceholder(placeholderFor);
    return true;
}();

}  // namespace
