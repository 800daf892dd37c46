/*
 * Shows a few texts as radio rows in a sheet and returns the tapped one to the awaiting caller.
 */
#include "widgets/restaurant/branch/modals/printerSelectorModal.h"

#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "core/metrics.h"
#include "core/theme.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace printerSelectorModal {

namespace {

constexpr qreal selectorSheetCap = 0.95;

}  // namespace

QCoro::Task<std::optional<QString>> selectorModal(QStringList items, QString current, QString title)
{
    auto *sheet = new ListSheet(new ModalAppBar(title.toUpper(), {.subTitle = QString()}), headerHeight);
    sheet->setObjectName(u"selectorSheet"_s);
    auto *view = new IconRowsView(rowHeight, true);
    view->setObjectName(u"selectorItems"_s);
    view->setAccessibleName(title);
    QList<IconRow> rows;
    for (const QString &item : std::as_const(items)) {
        // The text is id and title at once and is compared with `current`; if that is not among
        // the items, no row is marked.
        rows << IconRow{.id = item,
                        .title = item,
                        .trailing = item == current ? Icons::radioOn : Icons::radioOff,
                        .trailingColor = kitColors::accent};
    }
    view->rowsModel()->assign(rows);
    // The items are captured by value, so the row number is looked up in the same list the rows
    // were made from.
    QObject::connect(view->cards(), &CardDelegate::tapped, sheet, [sheet, items](const QModelIndex &card) {
        sheet->answer(items.value(card.row()));
    });
    sheet->rows()->addWidget(view);
    // The sheet may shrink to half its height, against the whole screen's height.
    SheetSize size = listSheetSize(rowHeight, int(items.size()), headerHeight, utils::screenHeight(), selectorSheetCap);
    // Derived from the computed maximum: 0.8 would give 0.4.
    size.min = size.max / 2;
    const QVariant answer = co_await ListSheet::open(sheet, size);
    // Tests validity and not emptiness, so a tapped row with an empty text still counts as a
    // choice.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}

}  // namespace printerSelectorModal
