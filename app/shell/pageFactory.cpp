#include "shell/pageFactory.h"

#include "components/buttons/button.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/androidPrinter.h"
#include "providers/deviceHub.h"
#include "widgets/chef/allChefOrders.h"
#include "widgets/iconBrowser/iconBrowserWidget.h"
#include "widgets/menu/payment/dtbAndroidEx.h"
#include "widgets/placeholder/placeholderPage.h"

#include <QHash>
#include <QBoxLayout>
#include <QVariant>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const char *const kindProperty = "kelmPageKind";

QHash<PageKind, PageMaker> &pageMakers()
{
    static QHash<PageKind, PageMaker> makers;
    return makers;
}
int pagesMade = 0;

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
    if (kind == PageKind::managerWidget) {
        addKitchenEntries(static_cast<QBoxLayout *>(page->layout()));
    }
    return page;
}

}  // namespace

QString pageName(PageKind kind)
{
    switch (kind) {
    case PageKind::homeNew: return QStringLiteral("HomeNew");
    case PageKind::restaurantWidget: return QStringLiteral("RestaurantWidget");
    case PageKind::reportWidgetV2: return QStringLiteral("ReportWidgetV2");
    case PageKind::notifications: return QStringLiteral("Notifications");
    case PageKind::settings: return QStringLiteral("Settings");
    case PageKind::managerWidget: return QStringLiteral("ManagerWidget");
    case PageKind::chefWidget: return QStringLiteral("ChefWidget");
    case PageKind::menuWidget: return QStringLiteral("MenuWidget");
    case PageKind::qrScreen: return QStringLiteral("QrScreen");
    case PageKind::restaurantCreate: return QStringLiteral("RestaurantCreate");
    case PageKind::restaurantsModel: return QStringLiteral("RestaurantsModel");
    case PageKind::login: return QStringLiteral("Login");
    case PageKind::productSketches: return QStringLiteral("ProductSketches");
    case PageKind::managerVipSales: return QStringLiteral("ManagerVipSales");
    }
    return {};
}

void registerPage(PageKind kind, PageMaker make)
{
    pageMakers().insert(kind, std::move(make));
}

QWidget *createPage(PageKind kind)
{
    const PageMaker make = pageMakers().value(kind);
    QWidget *page = make ? make() : placeholderFor(kind);
    page->setProperty(kindProperty, static_cast<int>(kind));
    ++pagesMade;
    return page;
}

int createdPageCount()
{
    return pagesMade;
}

bool pageKindOf(const QWidget *widget, PageKind *kind)
{
    for (; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property(kindProperty);
        if (value.isValid()) {
            *kind = static_cast<PageKind>(value.toInt());
            return true;
        }
    }
    return false;
}
