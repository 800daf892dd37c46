// The stand-ins of the screens not built yet: a page that names its kind, and for the settings
// and the manager's home the service screens and kitchen lists they will open.

#include "components/buttons/button.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"
#include "widgets/androidPrinter/androidPrinter.h"
#include "widgets/chef/allChefOrders.h"
#include "widgets/iconBrowser/iconBrowserWidget.h"
#include "widgets/menu/payment/dtbAndroidEx.h"
#include "widgets/manager/common/fixedTilesModal.h"
#include "widgets/placeholder/placeholderPage.h"
#include "widgets/simpleInventory/simpleInventoryHome.h"

#include <QBoxLayout>
#include <QPointer>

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

// Until the business page and its way into stock land: the owner picks one of the businesses
// that keep the simple stock, and its stock home opens.
QCoro::Task<void> openOwnerInventory(QPointer<QWidget> page)
{
    const auto request = [] { return Master::requestMasters(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!page || !result.status) {
        co_return;
    }
    QList<std::shared_ptr<Master>> stocked;
    QStringList names;
    for (const Master &master : dataToMasters(result).valueOr({})) {
        if (master.hasSimpleInventory) {
            stocked << std::make_shared<Master>(master);
            names << master.name;
        }
    }
    if (stocked.isEmpty()) {
        const InfoDialogOptions look;
        co_await showInfoDialog(Lang::get(u"no_permission"_s), look);
        co_return;
    }
    QCoro::Task<std::optional<int>> picking = fixedTilesModal::pick(names, Lang::get(u"inventory"_s));
    const std::optional<int> picked = co_await std::move(picking);
    Navigator *navigator = Navigator::root();
    if (!page || !picked || !navigator) {
        co_return;
    }
    co_await navigator->push(new SimpleInventoryHome(stocked.value(*picked)));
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
    layout->addSpacing(160);  // clear of the floating tab bar
}

// Until the settings page lands, its stand-in opens the service screens it will open.
QWidget *placeholderFor(PageKind kind)
{
    auto *page = new PlaceholderPage(pageName(kind));
    if (kind == PageKind::settings) {
        auto *layout = static_cast<QBoxLayout *>(page->layout());
        const auto opens = [layout](const QString &title, QWidget *(*make)()) {
            layout->addWidget(new Button(
                                  [make] {
                                      if (Navigator *navigator = Navigator::root()) {
                                          detached(navigator->push(make()), navigator);
                                      }
                                  },
                                  {.title = title, .backgroundColor = kitColors::brand, .fontColor = QColor(Qt::white)}),
                              0, Qt::AlignHCenter);
        };
        // The settings page's way to the login screen.
        opens(Lang::get(u"login"_s), []() -> QWidget * { return createPage(PageKind::login); });
        opens(QStringLiteral("Printer Test Widget"), []() -> QWidget * { return new AndroidPrinter; });
        opens(QStringLiteral("Terminal bridge example"), []() -> QWidget * { return new DTBAndroidEx; });
        // The settings footer's long press, until the settings page lands.
        layout->addWidget(new Button([] {}, {.title = QStringLiteral("Kelm"), .onLongPress = [] {
                                                 if (Navigator *navigator = Navigator::root()) {
                                                     detached(navigator->push(new IconBrowserWidget), navigator);
                                                 }
                                             }}),
                          0, Qt::AlignHCenter);
        layout->addSpacing(160);  // clear of the floating tab bar
    }
    if (kind == PageKind::restaurantWidget) {
        addInventoryEntry(static_cast<QBoxLayout *>(page->layout()));
    }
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
