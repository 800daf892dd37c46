#pragma once
// The gallery's pages of the peripheral kit: the tab bar, the pager, the day strip and the
// number row with the day dialog open over them; the card-terminal dialog; the product filter
// sheet; the return history.

class QWidget;

QWidget *peripheralsPage();
QWidget *databankPage();
QWidget *groupFilterPage();
QWidget *returnsPage();
