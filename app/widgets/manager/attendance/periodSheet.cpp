/*
 * Builds a sheet with two date fields and two time fields, waits in a coroutine until it closes,
 * and returns what was entered as one string. A tap on either date field runs the range dialog,
 * whose result fills both; the times are typed. The button reads the fields, checks the times and
 * answers the sheet, which resumes the waiting coroutine with that string. The sheet and its parts
 * are also kept in two file-level variables, so that other code can reach the one on screen.
 */
#include "widgets/manager/attendance/periodSheet.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/manager/attendance/attendanceTimes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int periodSheetHeaderHeight = 64;
// Turns null by itself when the sheet is destroyed, and so tells whether the raw pointers in
// openPeriodParts may still be used.
QPointer<ListSheet> openPeriodSheet;
PeriodSheetParts openPeriodParts;

// Runs `onTap` when the watched field is clicked.
class PeriodFieldTap : public QObject {
public:
    // The parent is the watched field, so the filter is destroyed together with it.
    PeriodFieldTap(QObject *parent, std::function<void()> onTap) : QObject(parent), m_onTap(std::move(onTap)) {}

protected:
    // Returning true keeps the release from the field itself; other events, the press among them,
    // still reach it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            m_onTap();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onTap;
};

QWidget *periodLabelled(const QString &label, QWidget *field)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new MyText(label, {.fontSize = 14}));
    column->addWidget(field);
    return box;
}

// The read-only date field: a tap picks both dates in the range dialog.
MyTextField *periodDateField(const QString &name)
{
    auto *field = new MyTextField(u"0001-01-01"_s, {.suffixIcon = new FieldIcon(Icons::calendar, 20, QSize(44, 44), &FieldIcon::faded)});
    field->setReadOnly(true);
    field->setObjectName(name);
    return field;
}

MyTextField *periodTimeField(const QString &name)
{
    MyTextField *field = common::timeInput(nullptr, true);
    field->setObjectName(name);
    auto *clear = new MyIconButton({.icon = Icons::clear,
                                    .iconColor = FieldIcon::faded(),
                                    .iconSize = 20,
                                    .padding = QMargins(10, 10, 10, 10),
                                    .onTap = [field] {
                                        field->clear();
                                        // The focus goes back to the emptied field so that a new
                                        // time can be typed at once.
                                        field->setFocus();
                                    }});
    clear->setAccessibleName(Lang::get(u"clear"_s));
    field->setSuffixIcon(clear);
    return field;
}

// The pointers are guarded because the sheet may close while the dialog is still open, and taken
// by value so that they outlive the suspension.
QCoro::Task<void> pickDates(QPointer<MyTextField> start, QPointer<MyTextField> end)
{
    const std::optional<node::DateRange> range = co_await node::monthDialogBetween(std::nullopt, std::nullopt);
    // A dismissed dialog leaves both dates as they were.
    if (!range || !start || !end) {
        co_return;
    }
    start->setText(ExtendedDateTime::toyyyyMMddMidline(range->first));
    end->setText(ExtendedDateTime::toyyyyMMddMidline(range->second));
}

QCoro::Task<void> refuseTime()
{
    co_await showInfoDialog(Lang::get(u"field_incorrect_value"_s));
}

// The text a field is read as: one the user is still in is completed as leaving it would.
QString typedTime(MyTextField *field)
{
    // A focused field has not been completed yet, so "7" is read as "07:00" here, while the text
    // in the field stays "7".
    return field->hasFocus() ? common::completeTime(field->text()) : field->text();
}

}  // namespace

QCoro::Task<std::optional<QString>> startAndEndDatePickerModal()
{
    auto *sheet = new ListSheet(new ModalAppBar(u"Цаг бүртгэл"_s), periodSheetHeaderHeight);
    sheet->setSurface(&ColorScheme::onBackground);
    PeriodSheetParts parts{sheet, periodDateField(u"startDate"_s), periodDateField(u"endDate"_s), periodTimeField(u"startTime"_s),
                           periodTimeField(u"endTime"_s)};
    const QPointer<MyTextField> startDate = parts.startDate;
    const QPointer<MyTextField> endDate = parts.endDate;
    // Both fields get the same handler: whichever is tapped, the dialog's first date goes to the
    // start and its second to the end.
    for (MyTextField *field : {parts.startDate, parts.endDate}) {
        field->installEventFilter(new PeriodFieldTap(field, [startDate, endDate, field] {
            detached(pickDates(startDate, endDate), field);
        }));
    }
    // A complete start time moves on to the end time.
    QObject::connect(parts.startTime, &QLineEdit::textEdited, parts.endTime, [end = parts.endTime](const QString &text) {
        // textEdited fires for typing but not for setText, so a text set by code does not move the
        // focus. Five characters are a full "HH:mm".
        if (text.size() == 5) {
            end->setFocus();
        }
    });
    auto *dates = new QWidget;
    auto *dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->setSpacing(16);
    dateRow->addWidget(periodLabelled(u"Эхлэх огноо"_s, parts.startDate), 1);
    dateRow->addWidget(periodLabelled(u"Төгсөх огноо"_s, parts.endDate), 1);
    auto *times = new QWidget;
    auto *timeRow = new QHBoxLayout(times);
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(16);
    timeRow->addWidget(periodLabelled(u"Эхлэх цаг"_s, parts.startTime), 1);
    timeRow->addWidget(periodLabelled(u"Төгсөх цаг"_s, parts.endTime), 1);
    auto *done = new NextButton(
        [parts] {
            const QString start = typedTime(parts.startTime);
            const QString end = typedTime(parts.endTime);
            // Returning without an answer leaves the sheet open with the entered text in place.
            if (!attendanceTimes::isSheetTime(start) || !attendanceTimes::isSheetTime(end)) {
                detached(refuseTime(), parts.sheet);
                return;
            }
            // The three hyphens set the two halves apart, since the dates contain single ones.
            parts.sheet->answer(parts.startDate->text() + u' ' + start + u"---"_s + parts.endDate->text() + u' ' + end);
        },
        u"Бүртгэх"_s);
    done->setObjectName(u"registerPeriod"_s);
    sheet->rows()->addWidget(dates);
    sheet->rows()->addSpacing(16);
    sheet->rows()->addWidget(times);
    sheet->rows()->addSpacing(16);
    sheet->rows()->addWidget(done);
    // Set before the wait, as the coroutine stays suspended for as long as the sheet is open.
    openPeriodSheet = sheet;
    openPeriodParts = parts;
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // An invalid QVariant means that the sheet was closed without an answer.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}

PeriodSheetParts shownPeriodSheet()
{
    // Once the sheet is gone the caller gets a struct of null pointers instead of the stale ones.
    return openPeriodSheet ? openPeriodParts : PeriodSheetParts();
}
