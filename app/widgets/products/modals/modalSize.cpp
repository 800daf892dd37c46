/*
 * Turns a row count into a sheet's opening, least and largest shares of the window.
 */
#include "widgets/products/modals/modalSize.h"

#include "components/modals/sheetFractions.h"

#include <QtGlobal>

namespace {

constexpr qreal smallest = 0.3;
constexpr qreal withoutWindow = 0.5;

}  // namespace

SheetSize modalSize(int rows, qreal header, qreal footer, qreal height)
{
    const qreal share = height > 0
        ? qMax(listSheetSize(catalogueRowHeight, qMax(rows, 1), header + footer, height, catalogueLargestShare).max,
               smallest)
        : withoutWindow;
    // A share of 0.6 can shrink to 0.396, while 0.4 itself goes down to 0.3.
    return {share, share > 0.4 ? share * 0.66 : smallest, share};
}
