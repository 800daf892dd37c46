/*
 * Runs the shared number entry dialog with a fixed range of 1 to 99 and passes the checked entry
 * on as an integer.
 */
#include "components/numberKeys/customerNumberDialog.h"

#include "core/myTextFormats.h"
#include "models/memberSale.h"

CustomerNumberDialog::CustomerNumberDialog(const QString &text, QWidget *parent)
    : NumberEntryDialog({.titleKey = QStringLiteral("enter_customer_number"),
                         .initialText = text,
                         .minimum = 1,
                         .maximum = 99,
                         .conusLength = 2},
                        parent)
{
}

void CustomerNumberDialog::store(const QString &entry)
{
    // done() checks the range before it calls this.
    setCurrentCustomerNo(int(ExtendedString::toInt(entry)));
}
