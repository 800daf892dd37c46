/*
 * Three public sheets share one builder, openTextSheet(), and differ in the rules they pass to it.
 * The rules decide after an edit or a clear whether save is active; a refusal, if given, is asked
 * once more when save is tapped and can keep the sheet open. The number sheet is a layer over the
 * text sheet: it supplies a refusal from its rule and reads the accepted text again for its
 * answer. The email sheet skips the text sheet's state and brings rules of its own.
 */
#include "components/modals/textFieldModal.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/numberInput.h"
#include "components/textfields/textFieldRules.h"
#include "localize/lang.h"

#include <QPointer>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int textSheetHeaderHeight = 64;

// What the sheet does on an edit and on the clear icon; both answer whether save is active.
struct TextSheetRules {
    // Takes the field by reference because the rule may rewrite its text, not just judge it.
    std::function<bool(MyTextField &field)> edited;
    std::function<bool()> cleared;
};

// The parameters are taken by value, so they live in the coroutine's frame for as long as the
// sheet is open.
QCoro::Task<std::optional<QString>> openTextSheet(QString hint, QString title,
                                                  TextFieldModalOptions options,
                                                  bool initiallyActive, TextSheetRules rules)
{
    auto *sheet = new ListSheet(new ModalAppBar(title, {.subTitle = options.subTitle}), textSheetHeaderHeight);
    sheet->setSurface(&ColorScheme::onBackground);
    auto *field = new MyTextField(hint, {.inputFormatter = options.inputFormatter,
                                         .keyboardType = options.keyboardType});
    field->setText(options.text);
    if (options.obscureText) {
        field->setEchoMode(QLineEdit::Password);
    }
    // The field is found by the title it is shown under, so its object name changes with the
    // translation.
    field->setObjectName(title);
    const QString buttonText =
        options.buttonText.isEmpty() ? Lang::get(u"save"_s).toUpper() : options.buttonText;
    auto *save = new NextButton(
        [sheet, field, refusal = options.refusal] {
            // Without a refusal function the text counts as accepted. The result is shown even
            // when empty, which removes an earlier message before the sheet is answered.
            const QString refused = refusal ? refusal(field->text()) : QString();
            showRefusal(field, refused);
            if (refused.isEmpty()) {
                sheet->answer(field->text());
            }
        },
        buttonText, {.backgroundColor = options.buttonColor, .isActive = initiallyActive});
    // textEdited does not fire for setText(), so a rule that puts text back into the field does
    // not call itself again. The message is dropped first, as it was about the previous text.
    QObject::connect(field, &QLineEdit::textEdited, save, [field, save, rules] {
        showRefusal(field, QString());
        save->setActive(rules.edited(*field));
    });
    auto *clear = new MyIconButton({.icon = Icons::clear,
                                    .iconColor = FieldIcon::faded(),
                                    .iconSize = 20,
                                    .padding = QMargins(14, 14, 14, 14),
                                    .onTap = [field, save, rules] {
                                        // clear() does not emit textEdited either, so save has to
                                        // be updated here through the separate `cleared` rule.
                                        field->clear();
                                        save->setActive(rules.cleared());
                                    }});
    screen::translated(clear, [clear] { clear->setAccessibleName(Lang::get(u"clear"_s)); });
    field->setSuffixIcon(clear);
    sheet->rows()->addWidget(field);
    sheet->rows()->addSpacing(16);
    sheet->rows()->addWidget(save);
    // The field takes the keyboard once the sheet shows it.
    QMetaObject::invokeMethod(field, [field] { field->setFocus(); }, Qt::QueuedConnection);
    // Waits here until the sheet closes; an invalid answer is a dismissal, while a saved empty
    // text is valid and comes back as an empty string.
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}

}  // namespace

QCoro::Task<std::optional<QString>> textFieldModal(QString hint, QString title, TextFieldModalOptions options)
{
    // Shared, because the two rules below are copied into handlers that must see the same state.
    auto state = std::make_shared<TextFieldSaveState>(options.allowEmpty, options.isNotZero, options.text);
    const auto complete = [check = options.isComplete](const QString &text) { return !check || check(text); };
    const TextSheetRules rules{
        .edited = [state, complete](MyTextField &field) {
            // The state answers the text it accepts. When that differs from what was typed, the
            // field is set back to it before completeness is checked, so the check sees the final
            // text.
            const QString kept = state->edited(field.text());
            if (kept != field.text()) {
                field.setText(kept);
            }
            return state->isActive() && complete(field.text());
        },
        .cleared = [state, complete] {
            state->cleared();
            return state->isActive() && complete(QString());
        }};
    // The initial text passes the same two tests, so a sheet can open with save already active.
    const bool active = state->isActive() && complete(options.text);
    co_return co_await openTextSheet(hint, title, options, active, rules);
}

QCoro::Task<std::optional<typedNumber::Reading>> numberFieldModal(QString hint, QString title, typedNumber::Rule rule,
                                                                  TextFieldModalOptions options)
{
    // Replaces any refusal the caller has set; the rule alone decides here.
    options.refusal = [rule](const QString &text) { return typedNumber::read(text, rule).refusal; };
    // Multiline is the options' default and is taken to mean that no keyboard was chosen. Any
    // other type the caller sets is kept.
    if (options.keyboardType == KeyboardKind::multiline) {
        options.keyboardType = KeyboardKind::number;
    }
    const std::optional<QString> typed = co_await textFieldModal(std::move(hint), std::move(title), options);
    if (!typed) {
        co_return std::nullopt;
    }
    // Save let this text through because the same rule gave no refusal, so the second reading is
    // an accepted one.
    co_return typedNumber::read(*typed, rule);
}

QCoro::Task<std::optional<QString>> textFieldEmailModal(QString hint, QString text, QString title)
{
    // Clearing always turns save off, as an empty text is no address.
    const TextSheetRules rules{.edited = [](MyTextField &field) { return validateEmail(field.text()); },
                               .cleared = [] { return false; }};
    TextFieldModalOptions options;
    options.text = text;
    co_return co_await openTextSheet(hint, title, options, false, rules);
}
