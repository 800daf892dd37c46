/*
 * Edits a pair of times as text and answers them joined in one string. hourField() builds the two
 * fields, and on save resolvedTime() decides for each whether the typed text, the caller's time or
 * nothing is used. If either gives nothing, a message is shown and the sheet stays open.
 * hourPairFromText() is the way back from the answer to a pair, so both sides must use the same
 * separator.
 */
#include "components/modals/startAndEndTimePickerModal.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "core/inputMasks.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int hoursSheetHeaderHeight = 64;
constexpr int hoursFieldLength = 5;  // "HH:mm"
// Must differ from anything inside a time, since the answer is split on it.
const QString pairSeparator = u"---"_s;

// What a field answers on save: its text, or the caller's time it keeps; nothing when its text
// cannot be read as hours and minutes.
std::optional<QString> resolvedTime(const QString &typed, std::chrono::microseconds fallback)
{
    // The caller's time in the form the field shows; an empty field falls back to it.
    const QString kept = ExtendedDuration::toHHmm(fallback);
    if (typed.isEmpty()) {
        return kept;
    }
    const std::optional<std::chrono::minutes> read = ExtendedString::toDurationHHmm(typed);
    if (!read) {
        return std::nullopt;
    }
    // Formatting the reading again and comparing it with the text catches times not written in
    // full. With 09:00 as the current time, "10:30" reads as 630 minutes, formats back to "10:30",
    // differs from 540 and is below 1440, so it is answered as typed. "24:00" is not below 1440,
    // so "09:00" is kept.
    if (ExtendedDuration::toHHmm(*read) != typed || *read == fallback || *read >= 24h) {
        return kept;
    }
    return typed;
}

// A labelled time field with a clear icon that empties it and gives it the keyboard.
QWidget *hourField(const QString &labelKey, const QString &name, std::chrono::microseconds time,
                   MyTextField **made)
{
    auto *field = new MyTextField(u"00:00"_s, {.inputFormatter = utils::inputTimeMask(),
                                               .keyboardType = KeyboardKind::number,
                                               .maxLength = hoursFieldLength});
    field->setObjectName(name);
    field->setText(ExtendedDuration::toHHmm(time));
    auto *clear = new MyIconButton({.icon = Icons::clear,
                                    .iconColor = FieldIcon::faded(),
                                    .iconSize = 20,
                                    .padding = QMargins(14, 14, 14, 14),
                                    .onTap = [field] {
                                        field->clear();
                                        field->setFocus();
                                    }});
    field->setSuffixIcon(clear);
    auto *label = new MyText(QString(), {.fontSize = 14});
    // The label is created empty and takes its text from this callback, which also names the clear
    // icon for screen readers.
    screen::translated(field, [label, clear, labelKey] {
        label->setText(Lang::get(labelKey));
        clear->setAccessibleName(Lang::get(u"clear"_s));
    });
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(label);
    column->addWidget(field);
    *made = field;
    return box;
}

QCoro::Task<void> refuseUnreadable()
{
    co_await showInfoDialog(Lang::get(u"field_incorrect_value"_s));
}

}  // namespace

QCoro::Task<std::optional<QString>> startAndEndTimePickerModal(HourPair current, QString title)
{
    auto *sheet = new ListSheet(new ModalAppBar(title), hoursSheetHeaderHeight);
    sheet->setSurface(&ColorScheme::onBackground);
    MyTextField *open = nullptr;
    MyTextField *close = nullptr;
    auto *fields = new QWidget;
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // Both hourField() calls must come before the save button: they fill in `open` and `close`,
    // and the button's handler copies those pointers when it is made.
    row->addWidget(hourField(u"open_hour"_s, u"openHour"_s, current.open, &open), 1);
    row->addWidget(hourField(u"close_hour"_s, u"closeHour"_s, current.close, &close), 1);
    auto *save = new NextButton(
        [sheet, open, close, current] {
            const std::optional<QString> opens = resolvedTime(open->text(), current.open);
            // The close time is not looked at when the open time is unreadable, so one tap on save
            // gives at most one message.
            const std::optional<QString> closes = opens ? resolvedTime(close->text(), current.close) : std::nullopt;
            if (!opens || !closes) {
                detached(refuseUnreadable(), sheet);
                return;
            }
            // For example "09:00---22:30"; both halves are already resolved, so neither is empty
            // because of an empty field.
            sheet->answer(*opens + pairSeparator + *closes);
        },
        Lang::get(u"save"_s).toUpper());
    screen::translated(save, [save] { save->setTitle(Lang::get(u"save"_s).toUpper()); });
    sheet->rows()->addWidget(fields);
    sheet->rows()->addSpacing(16);
    sheet->rows()->addWidget(save);
    // The keyboard goes to the close time, not the open time. The call is queued so that it runs
    // after the coroutine has gone on to open the sheet.
    QMetaObject::invokeMethod(close, [close] { close->setFocus(); }, Qt::QueuedConnection);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}

HourPair hourPairFromText(const QString &answer)
{
    // "09:00---22:30" gives two parts, read as 540 and 1350 minutes. An empty answer splits into
    // one part and gives the zero pair; parts after the second are ignored.
    const QStringList parts = answer.split(pairSeparator);
    if (parts.size() < 2) {
        return {};
    }
    // A part that cannot be read becomes 00:00 on its own, without affecting the other.
    return {ExtendedString::toDurationHHmm(parts.at(0)).value_or(0min),
            ExtendedString::toDurationHHmm(parts.at(1)).value_or(0min)};
}
