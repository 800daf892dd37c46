#pragma once
// The one-value edit sheets: a title, one field and a save button. They answer the text when
// saved and nothing when dismissed; an unacceptable text only keeps save inactive.

#include "components/textfields/myTextField.h"
#include "core/typedNumber.h"

#include <QColor>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

struct TextFieldModalOptions {
    QString text{};                       // the initial text
    QString subTitle{};                   // under the title; empty: none
    QString buttonText{};                 // empty: "save" translated, in capitals
    std::optional<QColor> buttonColor{};  // none: the button's own
    KeyboardKind keyboardType = KeyboardKind::multiline;
    const QValidator *inputFormatter = nullptr;  // a mask (phone, PIN, price); not owned
    bool allowEmpty = false;
    // A lone "0" is taken back as typed; "" may be saved and means "no change" to callers.
    bool isNotZero = false;
    bool obscureText = false;  // a PIN: dots in place of the typed characters
    // Save is active only for a text that passes (an exact length); none: any text.
    std::function<bool(const QString &)> isComplete{};
    // Why a text cannot be saved (empty: it can): save then keeps the sheet open and shows the
    // message under the field until the next edit.
    std::function<QString(const QString &)> refusal{};
};

QCoro::Task<std::optional<QString>> textFieldModal(QString hint, QString title,
                                                   TextFieldModalOptions options = {});

// A number sheet: the text is read by `rule` (core/typedNumber), and a text the rule refuses keeps
// the sheet open with the field's message. Answers the reading of the saved text (a value, or
// empty), nothing when dismissed.
QCoro::Task<std::optional<typedNumber::Reading>> numberFieldModal(QString hint, QString title, typedNumber::Rule rule,
                                                                  TextFieldModalOptions options = {});

// Save is active only for a well-formed address, and only after the first edit.
QCoro::Task<std::optional<QString>> textFieldEmailModal(QString hint, QString text, QString title);
