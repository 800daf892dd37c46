/*
 * Keeps a process-wide table from page kind to maker function, plus one separate maker for the
 * root shell. Registration fills the table; createPage looks the maker up, runs it and tags the
 * widget with its kind, and pageKindOf later reads that tag back from any widget inside the page.
 * A maker has to be registered before its page is asked for, or the caller gets a blank widget.
 */
#include "shell/pageFactory.h"


#include <QHash>
#include <QVariant>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const char *const kindProperty = "kelmPageKind";

// Built on first use, so a registration running during static initialisation finds the table
// ready, whatever the order of the source files.
QHash<PageKind, PageMaker> &pageMakers()
{
    static QHash<PageKind, PageMaker> makers;
    return makers;
}
int pagesMade = 0;

PageMaker &rootShellMaker()
{
    static PageMaker maker;
    return maker;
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
    case PageKind::managerMemberSales: return QStringLiteral("ManagerMemberSales");
    }
    return {};
}

void registerPage(PageKind kind, PageMaker make)
{
    // A second registration for the same kind replaces the first.
    pageMakers().insert(kind, std::move(make));
}

QWidget *createPage(PageKind kind)
{
    // An unregistered kind yields an empty function; the blank widget made instead is still tagged
    // and counted.
    const PageMaker make = pageMakers().value(kind);
    QWidget *page = make ? make() : new QWidget;
    page->setProperty(kindProperty, static_cast<int>(kind));
    ++pagesMade;
    return page;
}

void registerRootShell(PageMaker make)
{
    rootShellMaker() = std::move(make);
}

QWidget *createRootShell()
{
    return rootShellMaker() ? rootShellMaker()() : nullptr;
}

int createdPageCount()
{
    return pagesMade;
}

// Walks upwards from the widget, so the nearest tagged ancestor wins. On false, which includes a
// null widget, *kind is left untouched.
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
