/*
 * Builds the single-choice sheets from lists of translation keys and completes with the position
 * of the tapped row. Text lists go through optionListModal and lists with icons through
 * iconOptionModal; both fill the sheet with addFilterRows and pass its task to filterAnswerOf,
 * which makes an optional index of the answer. As the index is the position in the key list,
 * reordering a list changes what its callers receive.
 */
#include "components/modals/filterModals.h"

#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/radioIcon.h"
#include "core/metrics.h"
#include "localize/lang.h"

#include <QStringList>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal filterRowHeight = 60;
constexpr qreal filterSheetCap = 0.9;

struct FilterRow {
    QString key;
    std::optional<QChar> icon;
};

// The width a filter row is laid out for: 600 on a wide window, else the window less 94.
qreal filterTileWidth(qreal screenWidth)
{
    // The comparison is strict: a window of exactly 600 gets rows of 506, one of 601 gets 600.
    return screenWidth > ListSheet::columnWidth ? ListSheet::columnWidth : screenWidth - 94;
}

// One row per option, marked when it is the one in force; a tap answers its index.
void addFilterRows(ListSheet *sheet, const QList<FilterRow> &rows, int selected, qreal tileWidth)
{
    // Tiles are kept with copies of their keys because the callback below outlives the rows
    // argument.
    QList<std::pair<DefaultTile *, QString>> titled;
    for (int index = 0; index < rows.size(); ++index) {
        const FilterRow &row = rows.at(index);
        auto *tile = new DefaultTile({.leadingType = row.icon ? LeadingType::icon : LeadingType::none,
                                      .icon = row.icon,
                                      .title = row.key,
                                      .trailing = new RadioIcon(index == selected),
                                      .trailingWidth = RadioIcon::iconSize,
                                      .borderRadius = {8, 8, 8, 8},
                                      .onTap = [sheet, index] { sheet->answer(index); },
                                      .margin = QMargins(0, 0, 0, 8),
                                      .iconColor = kitColors::accent,
                                      .width = tileWidth});
        sheet->rows()->addWidget(tile);
        titled.append({tile, row.key});
    }
    sheet->rows()->addStretch();
    screen::translated(sheet, [titled] {
        for (const auto &[tile, key] : titled) {
            tile->setTitle(Lang::get(key));
        }
    });
}

// Validity is tested before toInt(), which would turn a dismissal into 0, the index of the first
// option. The task is taken by value, so it lives in this coroutine for as long as it is awaited.
QCoro::Task<std::optional<int>> filterAnswerOf(QCoro::Task<QVariant> sheet)
{
    const QVariant answer = co_await std::move(sheet);
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toInt();
}

// A list sheet of translated option keys, `top` from the sheet's top, with a title or the
// grab handle alone.
QCoro::Task<std::optional<int>> optionListModal(QStringList keys, int selected, QString title, int top)
{
    // This is a plain function, not a coroutine: the sheet is built and open() called before it
    // returns, and only the wait for the answer is left to the returned task.
    const bool titled = !title.isEmpty();
    auto *sheet = new ListSheet(new ModalAppBar(title, {.showTitle = titled}), top);
    QList<FilterRow> rows;
    for (const QString &key : keys) {
        rows.append({key, std::nullopt});
    }
    addFilterRows(sheet, rows, selected, filterTileWidth(utils::screenWidth()));
    const SheetSize size = listSheetSize(filterRowHeight, int(keys.size()), top,
                                         utils::safeAreaHeight(), filterSheetCap);
    return filterAnswerOf(ListSheet::open(sheet, size));
}

}  // namespace

// With selected 3 the "this_7_days" row is marked, and a tap on "yesterday" completes with 2.
QCoro::Task<std::optional<int>> dateFilterModal(int selected)
{
    return optionListModal({u"all_day"_s, u"today"_s, u"yesterday"_s, u"this_7_days"_s,
                            u"prev_7_days"_s, u"this_month"_s, u"prev_month"_s, u"this_year"_s,
                            u"prev_year"_s},
                           selected, QString(), 20);
}

// Callers read the position as an OrderStatus index, "paid" being 5, so a key must stay at its
// status's place.
QCoro::Task<std::optional<int>> orderStatusFilterModal(int selected)
{
    return optionListModal({u"all_status"_s, u"pending"_s, u"cancelled"_s, u"returned"_s,
                            u"under_payment"_s, u"paid"_s, u"ready"_s, u"completed"_s},
                           selected, QString(), 20);
}

QCoro::Task<std::optional<int>> orderTypeFilterModal(int selected)
{
    return optionListModal({u"all_type"_s, u"business"_s, u"delivery"_s, u"pickup"_s,
                            u"vip_service"_s},
                           selected, QString(), 20);
}

QCoro::Task<std::optional<int>> productFilterModal(int selected)
{
    // The title needs room, so the list starts at 70 where the untitled sheets use 20.
    return optionListModal({u"date"_s, u"alphabet"_s}, selected, u"Эрэмблэх"_s, 70);
}

QCoro::Task<std::optional<int>> saleFilterModal(int selected)
{
    return iconOptionModal({{u"demand_is_high"_s, Icons::trendUp},
                            {u"low_sales"_s, Icons::trendDown},
                            {u"high_returns"_s, Icons::history}},
                           selected);
}

QCoro::Task<std::optional<int>> iconOptionModal(QList<std::pair<QString, QChar>> options, int selected)
{
    auto *header = new ModalAppBar(QString(), {.showTitle = false});
    // The space above the rows follows the header's own height, with 8 to spare.
    auto *sheet = new ListSheet(header, header->sizeHint().height() + 8);
    sheet->setCentredColumn(false);
    sheet->setBottomPadding(48);
    QList<FilterRow> rows;
    for (const auto &[key, icon] : options) {
        rows.append({key, icon});
    }
    // No row width or sheet size is worked out here, unlike in optionListModal; 0 and nullopt are
    // passed in their place.
    addFilterRows(sheet, rows, selected, 0);
    return filterAnswerOf(ListSheet::open(sheet, std::nullopt));
}
