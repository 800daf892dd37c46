/*
 * Lets the user pick one business from a list sheet and returns it by value. Each row answers with
 * its position in the list, and the coroutine turns that position back into a Master once the
 * sheet has closed.
 */
#include "components/modals/masterModal.h"

#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/radioIcon.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int mastersHeaderHeight = 80;
constexpr qreal mastersRowHeight = 64;
constexpr qreal mastersSheetCap = 0.95;

}  // namespace

// Both parameters are taken by value: the list is read again after the wait, when the caller's own
// list may no longer exist.
QCoro::Task<std::optional<Master>> masterModal(Master current, QList<Master> masters)
{
    auto *sheet = new ListSheet(new ModalAppBar(u"MASTER"_s,
                                                {.leadingPadding = QMargins(16, 0, 0, 0),
                                                 .trailingPadding = QMargins(0, 0, 16, 0),
                                                 .titlePadding = QMargins(4, 0, 4, 0)}),
                                mastersHeaderHeight);
    sheet->setCentredColumn(false);
    // The index is copied into each tap handler, so the list must keep its order until the answer
    // is read.
    for (int index = 0; index < masters.size(); ++index) {
        sheet->rows()->addWidget(new DefaultTile({.title = masters.at(index).name,
                                                  .trailing = new RadioIcon(masters.at(index).id == current.id),
                                                  .trailingWidth = RadioIcon::iconSize,
                                                  .borderRadius = {8, 8, 8, 8},
                                                  .onTap = [sheet, index] { sheet->answer(index); },
                                                  .margin = QMargins(0, 0, 0, 8)}));
    }
    sheet->rows()->addStretch();
    const SheetSize size = listSheetSize(mastersRowHeight, int(masters.size()), mastersHeaderHeight,
                                         utils::safeAreaHeight(), mastersSheetCap);
    const QVariant answer = co_await ListSheet::open(sheet, size);
    // Tests validity and not the number, since index 0 is a proper answer: the first row.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    const int index = answer.toInt();
    // value() gives a default-made Master for an index outside the list, where at() would assert.
    co_return masters.value(index);
}
