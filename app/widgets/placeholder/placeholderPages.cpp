// The stand-ins of the screens not built yet: a page that names its kind, and for the manager's
// home and the owner's businesses the kitchen lists, branch screens and catalogue sheets they
// will open.

#include "components/buttons/button.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"
#include "widgets/chef/allChefOrders.h"
#include "widgets/placeholder/placeholderPage.h"
#include "widgets/restaurant/branch/modals/branchPages.h"
#include "widgets/products/catalogueEntries.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Until the manager's home lands, its stand-in opens the branch's kitchen orders by status.
void addKitchenEntries(QBoxLayout *layout)
{
    for (const OrderStatus status : {OrderStatus::paid, OrderStatus::ready, OrderStatus::completed}) {
        auto *entry = new Button(
            [status] {
                DeviceHub &hub = DeviceHub::required();
                const QString branchId = hub.currentDeviceMember().branchId;
                if (Navigator *navigator = Navigator::root()) {
                    detached(navigator->push(new AllChefOrders(status, branchId, hub)), navigator);
                }
            },
            {.title = Lang::get(u"kitchen_orders"_s) + u": "_s + Lang::get(enumName(status)),
             .backgroundColor = kitColors::brand,
             .fontColor = QColor(Qt::white)});
        entry->setObjectName(u"btn-manager-kitchen-"_s + enumName(status));
        layout->addWidget(entry, 0, Qt::AlignHCenter);
    }
}

// Until the restaurant page lands, its stand-in opens the owner's branch list and a new branch.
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

// A screen not built yet names its kind.
QWidget *placeholderFor(PageKind kind)
{
    auto *page = new PlaceholderPage(pageName(kind));
    if (kind == PageKind::managerWidget) {
        addKitchenEntries(static_cast<QBoxLayout *>(page->layout()));
    }
    if (kind == PageKind::restaurantWidget) {
        addRestaurantEntries(static_cast<QBoxLayout *>(page->layout()));
        addCatalogueEntries(static_cast<QBoxLayout *>(page->layout()));
    }
    return page;
}

[[maybe_unused]] const bool placeholdersRegistered = [] {
    registerPlaceholder(placeholderFor);
    return true;
}();

}  // namespace
