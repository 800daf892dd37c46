#include "shell/pageFactory.h"

#include "components/buttons/button.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "models/androidPrinter.h"
#include "widgets/menu/payment/paymentDemoButton.h"
#include "widgets/placeholder/placeholderPage.h"

#include <QHash>
#include <QLayout>
#include <QVariant>
#include <QWidget>

namespace {

const char *const kindProperty = "kelmPageKind";

QHash<PageKind, PageMaker> &pageMakers()
{
    static QHash<PageKind, PageMaker> makers;
    return makers;
}
int pagesMade = 0;

// Until the settings page lands, its stand-in opens the printer test screen.
QWidget *placeholderFor(PageKind kind)
{
    auto *page = new PlaceholderPage(pageName(kind));
    if (kind == PageKind::settings) {
        page->layout()->addWidget(new Button(
            [] {
                if (Navigator *navigator = Navigator::root()) {
                    detached(navigator->push(new AndroidPrinter), navigator);
                }
            },
            {.title = QStringLiteral("Printer Test Widget")}));
    }
    if (kind == PageKind::menuWidget) {
        page->layout()->addWidget(paymentDemoButton());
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
