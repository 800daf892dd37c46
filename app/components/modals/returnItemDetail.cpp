/*
 * Shows a history of returned items, oldest first, in a read-only list sheet.
 * returnItemDetailSheet() sorts the items and builds the filled sheet without opening it;
 * returnItemDetail() gives that sheet its size, opens it and waits until it closes.
 */
#include "components/modals/returnItemDetail.h"

#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/metrics.h"
#include "core/myTextFormats.h"

#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int returnRowHeight = 60;
// The sheet is sized for this many rows however many items there are: with 3 it has room to spare,
// with 30 the rows scroll.
constexpr int returnRowsProvided = 8;
constexpr int returnHeaderHeight = 70;
constexpr qreal returnSheetCap = 0.9;
constexpr qreal returnTrailingWidth = 160;

QString returnTrailing(const MemberSaleItem &item)
{
    return ExtendedDouble::toMoney(item.qty) + u"ш | "_s + ExtendedDouble::toMoneyWithCurrency(item.priceTotal);
}

}  // namespace

ListSheet *returnItemDetailSheet(QList<MemberSaleItem> items)
{
    // A return without a date is the oldest there can be.
    std::stable_sort(items.begin(), items.end(), [](const MemberSaleItem &a, const MemberSaleItem &b) {
        // An invalid QDateTime orders before every valid one. Two undated items compare as equal,
        // and the stable sort keeps them in their given order.
        return a.date.value_or(QDateTime()) < b.date.value_or(QDateTime());
    });
    auto *sheet = new ListSheet(new ModalAppBar(u"Буцаалт хийсэн түүх"_s), returnHeaderHeight);
    for (const MemberSaleItem &item : std::as_const(items)) {
        // An undated item keeps its row, with an empty second line.
        const QString date = item.date ? ExtendedDateTime::toyyyyMMddHHmmMidline(*item.date) : QString();
        sheet->rows()->addWidget(new DefaultTile({.title = item.itemName,
                                                  .subTitle = date,
                                                  .trailing = new TileTrailingText(returnTrailing(item)),
                                                  .trailingWidth = returnTrailingWidth}));
    }
    sheet->rows()->addStretch(1);
    // The sheet has no parent yet, so the caller owns it until it is passed to ListSheet::open().
    return sheet;
}

QCoro::Task<void> returnItemDetail(QList<MemberSaleItem> items)
{
    // The items are moved away here and must not be read below; the size needs only the constants.
    ListSheet *sheet = returnItemDetailSheet(std::move(items));
    const SheetSize size = listSheetSize(returnRowHeight, returnRowsProvided, returnHeaderHeight,
                                         utils::safeAreaHeight(), returnSheetCap);
    co_await ListSheet::open(sheet, size);
}
