/*
 * Builds the icon browser without a parent, so the caller must take it over.
 */
#include "widgets/iconBrowser/iconBrowserOpeners.h"

#include "widgets/iconBrowser/iconBrowserWidget.h"

QWidget *makeIconBrowserPage()
{
    return new IconBrowserWidget;
}
