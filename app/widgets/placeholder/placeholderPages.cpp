// The stand-ins of the screens not built yet: a page that names its kind, and for the manager's
// home the kitchen lists it will open.

#include "components/buttons/button.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"
#include "widgets/chef/allChefOrders.h"
#include "widgets/placeholder/placeholderPage.h"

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

// A screen not built yet names its kind.
QWidget *placeholderFor(PageKind kind)
{
    auto *page = new PlaceholderPage(pageName(kind));
    if (kind == PageKind::managerWidget) {
        addKitchenEntries(static_cast<QBoxLayout *>(page->layout()));
    }
    return page;
}

[[maybe_unused]] const bool placeholdersRegistered = [] {
    registerPlaceholder(placeholderFor);
    return true;
}();

}  // namespace
