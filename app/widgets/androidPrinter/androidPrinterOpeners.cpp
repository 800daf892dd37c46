/*
 * Makes the page without a parent, so the caller must own it.
 */
#include "widgets/androidPrinter/androidPrinterOpeners.h"

#include "widgets/androidPrinter/androidPrinter.h"

QWidget *makeAndroidPrinterPage()
{
    return new AndroidPrinter;
}
