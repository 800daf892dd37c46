/*
 * Sets the shared number entry dialog up for a pager number: the range comes from the caller's
 * options, the entry length from its maximum, and a checked entry ends up as the current table
 * number.
 */
#include "components/numberKeys/conusNumberDialog.h"

#include "core/metrics.h"
#include "models/memberSale.h"

namespace {

NumberEntryDialog::Setup conusSetup(const ConusNumberOptions &options)
{
    return {.titleKey = QStringLiteral("enter_pager_no"),
            .initialText = options.text,
            .minimum = options.minimum,
            .maximum = options.maximum,
            .conusLength = ConusNumberDialog::conusLengthFor(options.maximum),
            .pagerPicture = options.kiosk && utils::screenHeight() > 800};
}

}  // namespace

ConusNumberDialog::ConusNumberDialog(const ConusNumberOptions &options, QWidget *parent)
    : NumberEntryDialog(conusSetup(options), parent)
{
}

int ConusNumberDialog::conusLengthFor(int maximum)
{
    // A maximum of 9 or 99 gives 2 characters, 150 gives 3.
    return qMax(2, int(QString::number(maximum).size()));
}

void ConusNumberDialog::store(const QString &entry)
{
    setCurrentTableNo(entry);
}
