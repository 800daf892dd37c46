#pragma once
// Every screen the shell and Utils open by kind. Each screen registers how it is made
// (registerPage), so the shell needs none of their headers.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

enum class PageKind {
    homeNew,           // home tab: banners and businesses
    restaurantWidget,  // the owner's businesses
    reportWidgetV2,    // reports
    notifications,
    settings,
    managerWidget,  // the manager's and waiter's home
    chefWidget,     // the kitchen screen
    menuWidget,     // ordering
    qrScreen,       // device pairing
    restaurantCreate,
    restaurantsModel,  // the owner's business switcher
    login,
    productSketches,  // a group's tile templates
    managerVipSales,     // the table board
    managerMemberSales,  // the sales list
};

using PageMaker = std::function<QWidget *()>;

QString pageName(PageKind kind);
// From now on pages of `kind` are made by `make` (an empty one: a blank page).
// A screen calls this once, from a static registration in its own source file.
void registerPage(PageKind kind, PageMaker make);
// A new page of that kind, owned by the caller.
QWidget *createPage(PageKind kind);
// The root shell, which the ways home put in place of every route; the root view registers
// how it is made. Null until then.
void registerRootShell(PageMaker make);
QWidget *createRootShell();
// How many pages createPage has made so far: what a change costs the shell is counted here.
int createdPageCount();
// The page a widget made by createPage stands for (the widget or one of its ancestors).
bool pageKindOf(const QWidget *widget, PageKind *kind);
