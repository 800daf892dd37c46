/*
 * Opens a sheet with a start row, an end row and a button, and completes with both dates. Each
 * row's state is one PeriodRow, shared by its tile, the day dialog's callback and the button, so
 * the button answers whatever the rows hold when it is tapped. The answer travels as a two-entry
 * variant list that is unpacked once the sheet closes.
 */
#include "components/modals/chooseStartEndDate.h"

#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/clock.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "components/dialogs/dateDialog.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int periodSheetHeaderHeight = 64;
const QColor periodAccent(0xF4, 0x84, 0x1A);

// One of the two rows: its date and the text that shows it.
struct PeriodRow {
    QDateTime date{};
    TileTrailingText *text = nullptr;
    bool isStart = true;

    // The clock is read at each call, so an end date that is put back takes the time of that
    // moment.
    QDateTime initial() const
    {
        const QDateTime now = Clock::now();
        return isStart ? ExtendedDateTime::thisMonthFirstDay(now) : now;
    }
    // Date and shown text change together here; text must already be set, as it is used unchecked.
    void set(const QDateTime &value)
    {
        date = value;
        text->setText(ExtendedDateTime::toyyyyMMdd(value));
    }
};

// Any answer but "yes" resets the row to initial(), not to the date it had before: a start
// confirmed as the 10th, reopened and dismissed, goes back to the 1st. Both arguments are taken by
// value so that they last across the wait.
QCoro::Task<void> editPeriodRow(QPointer<ListSheet> sheet, std::shared_ptr<PeriodRow> row)
{
    const std::function<void(const QDateTime &)> picked = [sheet, row](const QDateTime &day) {
        // The sheet can go while the dialog is open, and set() writes to a text shown in that
        // sheet.
        if (sheet) {
            row->set(day);
        }
    };
    const QString answer = co_await showDateDialog(picked, row->date.date());
    if (sheet && answer != u"yes") {
        row->set(row->initial());
    }
}

DefaultTile *periodTile(ListSheet *sheet, const std::shared_ptr<PeriodRow> &row)
{
    row->text = new TileTrailingText(QString());
    row->set(row->initial());
    auto *tile = new DefaultTile({.leadingType = LeadingType::icon,
                                  .icon = Icons::calendarEdit,
                                  .trailing = row->text,
                                  .trailingWidth = 100,
                                  .onTap = [sheet, row] { detached(editPeriodRow(sheet, row), sheet); },
                                  .showTrailingIcon = true,
                                  .margin = QMargins(0, 8, 0, 8),
                                  .iconColor = periodAccent});
    const QString key = row->isStart ? u"start_date"_s : u"end_date"_s;
    screen::translated(tile, [tile, key] { tile->setTitle(Lang::get(key)); });
    return tile;
}

}  // namespace

QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> chooseStartEndDate()
{
    auto *sheet = new ListSheet(new ModalAppBar(u"Борлуулалт татах"_s), periodSheetHeaderHeight);
    sheet->setBottomPadding(48);
    auto start = std::make_shared<PeriodRow>(PeriodRow{.isStart = true});
    auto end = std::make_shared<PeriodRow>(PeriodRow{.isStart = false});
    sheet->rows()->addSpacing(8);
    sheet->rows()->addWidget(periodTile(sheet, start));
    sheet->rows()->addWidget(periodTile(sheet, end));
    auto *done = new NextButton([sheet, start, end] { sheet->answer(QVariantList{start->date, end->date}); },
                                Lang::get(u"done"_s), {.backgroundColor = periodAccent});
    screen::translated(done, [done] { done->setTitle(Lang::get(u"done"_s).toUpper()); });
    sheet->rows()->addWidget(done);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    const QVariantList dates = answer.toList();
    // A dismissed sheet brings no list, so toList() is empty and the caller gets nothing.
    if (dates.size() != 2) {
        co_return std::nullopt;
    }
    co_return std::pair{dates.at(0).toDateTime(), dates.at(1).toDateTime()};
}
