/*
 * Asks for a password in a content-sized sheet and returns the text as typed, neither trimmed nor
 * checked. The field's text drives the button: each change sets whether it is active, and its tap
 * closes the sheet with the text as the answer.
 */
#include "components/modals/passwordSheet.h"

#include "components/buttons/nextButton.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int passwordSheetHeaderHeight = 96;

}  // namespace

QCoro::Task<std::optional<QString>> askPassword(const PasswordSheetTexts &texts)
{
    auto *header = new ModalAppBar(texts.title, {.subTitle = texts.subTitle});
    auto *sheet = new ListSheet(header, passwordSheetHeaderHeight);
    sheet->setSurface(&ColorScheme::onBackground);
    // The eye asks; the field shows or hides what it holds.
    auto shown = std::make_shared<QPointer<PasswordField>>();
    // The toggle handler is needed to construct the very field it acts on, so it holds a shared
    // pointer that is filled in right afterwards.
    auto *field = new PasswordField({.hint = Lang::get(u"password"_s),
                                     .onToggle = [shown](bool obscured) {
                                         // Null until the field is assigned and again once it is
                                         // destroyed; a toggle then does nothing.
                                         if (*shown) {
                                             (*shown)->setObscured(obscured);
                                         }
                                     },
                                     .topRadius = 8});
    *shown = field;
    field->field()->setObjectName(texts.fieldName);
    // Starts inactive to match the empty field, since textChanged does not fire before the first
    // edit.
    auto *confirm = new NextButton([sheet, field] { sheet->answer(field->field()->text()); },
                                   texts.buttonText.toUpper(),
                                   {.backgroundColor = kitColors::destructive, .isActive = false});
    QObject::connect(field->field(), &QLineEdit::textChanged, confirm,
                     [confirm](const QString &text) { confirm->setActive(!text.isEmpty()); });
    sheet->rows()->addWidget(field);
    sheet->rows()->addSpacing(16);
    sheet->rows()->addWidget(confirm);
    MyTextField *input = field->field();
    // Queued so that the focus is set from the event loop, after the sheet has been handed to the
    // navigator. With the input as context, the call is dropped if the field is deleted first.
    QMetaObject::invokeMethod(input, [input] { input->setFocus(); }, Qt::QueuedConnection);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // Only an invalid answer means dismissed; a text, whatever it holds, is returned.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}
