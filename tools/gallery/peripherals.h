#pragma once
// The gallery's pages of the peripheral kit: the tab bar, the pager, the day strip and the
// number row with the day dialog open over them; the card-terminal dialog; the product filter
// sheet; the return history; the group icon page.

class QWidget;

QWidget *peripheralsPage();
QWidget *databankPage();
QWidget *groupFilterPage();
QWidget *returnsPage();
// The group icon page loaded from the sandbox's icon routes on a back office of its own.
QWidget *svgIconsPage();
