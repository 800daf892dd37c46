#pragma once
// How other folders open the icon browser.

class QWidget;

// The reference page of the app's icon font, for the caller to push.
QWidget *makeIconBrowserPage();
