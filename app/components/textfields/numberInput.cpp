#include "components/textfields/numberInput.h"

#include "components/modals/listSheet.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"

#include <QApplication>

namespace {

// The message of the text the field holds: none while a number is begun.
QString heldRefusal(const NumberFieldValidator &validator, const QString &text)
{
    return validator.isStart(text) ? QString() : validator.reading(text).refusal;
}

}  // namespace

NumberFieldValidator *makeNumberField(MyTextField *field, typedNumber::Rule rule, bool keepsZero)
{
    auto *validator = new NumberFieldValidator(std::move(rule), keepsZero, field);
    field->setValidator(validator);
    QObject::connect(validator, &NumberFieldValidator::refused, field,
                     [field](const QString &message) { showRefusal(field, message); });
    // A refused key leaves the text as it was and says why; a change of the text shows what
    // the new text reads to, a text the program or a screen reader put there included.
    QObject::connect(field, &QLineEdit::textChanged, field, [field, validator](const QString &text) {
        showRefusal(field, heldRefusal(*validator, text));
    });
    return validator;
}

void showStored(MyTextField *field, std::optional<double> figure)
{
    auto *validator = field->findChild<NumberFieldValidator *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(validator);
    validator->hold(figure);
    field->setText(figure ? typedNumber::text(*figure, validator->rule()) : QString());
}

const NumberFieldValidator *numberReader(const QLineEdit *field)
{
    return qobject_cast<const NumberFieldValidator *>(field->validator());
}

void followNumber(MyTextField *field, std::function<void(std::optional<double>)> onValue)
{
    QObject::connect(field, &QLineEdit::textChanged, field, numberFollower(numberReader(field), std::move(onValue)));
}

std::function<void(const QString &)> numberFollower(const NumberFieldValidator *reader,
                                                    std::function<void(std::optional<double>)> onValue)
{
    return [reader, onValue = std::move(onValue)](const QString &text) {
        const typedNumber::Reading read = reader->reading(text);
        if (!read.isRefused()) {
            onValue(read.value);
        }
    };
}

void sayRefusedKeys(const NumberFieldValidator *reader, QObject *context, std::function<void(const QString &)> say)
{
    QObject::connect(reader, &NumberFieldValidator::refused, context, [reader, say = std::move(say)](const QString &message) {
        const auto *typing = qobject_cast<const QLineEdit *>(QApplication::focusWidget());
        if (typing && typing->validator() == reader) {
            say(message);
        }
    });
}

void showRefusal(MyTextField *field, const QString &message)
{
    if (field->errorText() == message) {
        return;
    }
    field->setErrorText(message);
    ListSheet::refit(field);
}

void sayRefusal(MyTextField *field, const QString &message)
{
    showRefusal(field, message);
    if (!field->isVisible()) {
        SnackBar::show(field->window(), message);
    }
}

bool numbersTaken(const QList<MyTextField *> &fields, const RefusalSay &say)
{
    bool taken = true;
    for (MyTextField *field : fields) {
        const NumberFieldValidator *reader = numberReader(field);
        // A refused edit's message still under the field (a paste not taken) is a refusal the
        // person sees, whatever text stayed.
        QString refusal = reader ? reader->reading(field->text()).refusal : QString();
        if (refusal.isEmpty()) {
            refusal = field->errorText();
        }
        if (!refusal.isEmpty()) {
            say(field, refusal);
            taken = false;
        }
    }
    return taken;
}
