/*
 * Makes pages as placeholder widgets and lets a widget inside one be traced back to its page kind.
 * createPage stamps the kind on the page as a dynamic property, and pageKindOf reads that stamp on
 * its way up the parents, so both must use the same property name. A plain global counter records
 * how many pages were made.
 */
#include "core/pageFactory.h"

#include "widgets/placeholder/placeholderPage.h"

#include <QVariant>
#include <QWidget>

namespace {
const char *const kindProperty = "kelmPageKind";
int pagesMade = 0;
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

QWidget *createPage(PageKind kind)
{
    QWidget *page = new PlaceholderPage(pageName(kind));
    page->setProperty(kindProperty, static_cast<int>(kind));
    ++pagesMade;
    return page;
}

int createdPageCount()
{
    return pagesMade;
}

// The search starts with the widget itself, and the nearest stamped ancestor wins. A null widget
// or a chain without a stamp answers false and leaves *kind untouched.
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
