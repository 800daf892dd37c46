/*
 * Turns a list's content height into the opening, smallest and largest share of a sheet.
 */
#include "components/modals/sheetFractions.h"

#include <QtGlobal>

SheetSize listSheetSize(qreal rowHeight, int rows, qreal header, qreal safeHeight, qreal cap)
{
    // Four rows of 50 with a header of 64 need 200 + 64 + 16 = 280; in a safe height of 700 that
    // is 0.4. The test for a positive height also avoids dividing by zero.
    const qreal wanted = safeHeight > 0 ? (rowHeight * rows + header + 16) / safeHeight : cap;
    const qreal share = qMin(wanted, cap);
    return {share, share * 2 / 3, share};
}
