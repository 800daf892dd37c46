/*
 * Builds the sheet, waits on it and hands its answer back as an optional string. A local helper
 * makes each labelled field and passes it out through a pointer, so that the save button, the
 * caller's rule and the first focus all work on the same two fields. Save gives the joined text to
 * the sheet, and the coroutine resumes with it once the sheet is answered or dismissed.
 */
#include "widgets/restaurant/branch/modals/tableNoRangeModal.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "core/inputMasks.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int rangeHeaderHeight = 64;
constexpr int rangeHeaderWithSubTitle = 90;
// Four digits end at 9999, far inside what toInt in wholeOrZero can hold.
constexpr int rangeDigits = 4;

// A field named `key` under its label, with the clear icon that empties it and focuses it.
QWidget *labelledField(const QString &labelKey, const QString &key, const QString &text, MyTextField **made)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *label = new MyText(Lang::get(labelKey), {.fontWeight = QFont::Medium, .fontSize = 14});
    auto *field = new MyTextField(u"0"_s, {.inputFormatter = utils::inputPinMask(),
                                           .keyboardType = KeyboardKind::number,
                                           .maxLength = rangeDigits});
    field->setObjectName(key);
    field->setAccessibleName(Lang::get(labelKey));
    // "0" means unset and leaves the field empty; wholeOrZero turns the empty text back into "0",
    // so an untouched 0 and 0 is answered as "0:0".
    field->setText(text == u"0" ? QString() : text);
    auto *clear = new MyIconButton({.icon = Icons::clear,
                                    .name = Lang::get(u"clear"_s),
                                    .iconColor = FieldIcon::faded(),
                                    .iconSize = 20,
                                    .padding = QMargins(14, 14, 14, 14),
                                    .onTap = [field] {
                                        field->clear();
                                        field->setFocus();
                                    }});
    field->setSuffixIcon(clear);
    column->addWidget(label);
    column->addWidget(field);
    *made = field;
    return box;
}

QString wholeOrZero(const QString &text)
{
    bool whole = false;
    // The number itself is dropped and the typed text goes out as it is: "007" stays "007", while
    // an empty text fails the conversion and becomes "0".
    text.toInt(&whole);
    return whole ? text : u"0"_s;
}

}  // namespace

QCoro::Task<std::optional<QString>> tableNoRangeModal(QString title, QString start, QString end,
                                                      TableNoRangeOptions options)
{
    const int headerHeight = options.subTitle.isEmpty() ? rangeHeaderHeight : rangeHeaderWithSubTitle;
    auto *sheet = new ListSheet(new ModalAppBar(title, {.subTitle = options.subTitle}), headerHeight);
    sheet->setSurface(&ColorScheme::onBackground);
    MyTextField *startField = nullptr;
    MyTextField *endField = nullptr;
    auto *pair = new QWidget;
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(labelledField(u"start"_s, u"tableNoRangeModalStart"_s, start, &startField), 1);
    row->addWidget(labelledField(u"end"_s, u"tableNoRangeModalEnd"_s, end, &endField), 1);
    auto *save = new NextButton(
        [sheet, startField, endField] {
            sheet->answer(wholeOrZero(startField->text()) + u':' + wholeOrZero(endField->text()));
        },
        options.buttonText.isEmpty() ? Lang::get(u"save"_s).toUpper() : options.buttonText);
    if (options.isValid) {
        // The rule sees the raw texts, so an empty field reaches it as an empty string, not as
        // "0". It is captured by value because the connections below keep using it.
        const auto judge = [save, startField, endField, isValid = options.isValid] {
            save->setActive(isValid(startField->text(), endField->text()));
        };
        // Judged once by hand: the fields were filled before the connections exist, so no
        // textChanged would report the starting values.
        judge();
        QObject::connect(startField, &QLineEdit::textChanged, save, judge);
        QObject::connect(endField, &QLineEdit::textChanged, save, judge);
    }
    sheet->rows()->addWidget(pair);
    sheet->rows()->addSpacing(16);
    sheet->rows()->addWidget(save);
    // Queued, so the focus is asked for from the event loop, after open() below has been called.
    // With the field as context the call is dropped if the field is gone.
    QMetaObject::invokeMethod(startField, [startField] { startField->setFocus(); }, Qt::QueuedConnection);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // An invalid variant means dismissed, which callers can tell from a saved "0:0".
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}
