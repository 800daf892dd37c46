#pragma once
// How other folders open the receipt printer's test page.

class QWidget;

// The page that tries a receipt printer, for the caller to push.
QWidget *makeAndroidPrinterPage();
