#pragma once
// The sheet that asks for the signed-in user's password before something is deleted for good:
// a title, a warning under it, the password typed hidden (the eye shows it) and a red button
// named after the action, active once something is typed.

#include <QCoroTask>
#include <QString>

#include <optional>

struct PasswordSheetTexts {
    QString title;
    QString subTitle;
    QString buttonText;       // shown in capitals
    QString fieldName;        // the field's object name, for tests and the gallery
};

// The typed password, or none when the sheet is dismissed.
// The texts are read before the sheet opens.
QCoro::Task<std::optional<QString>> askPassword(const PasswordSheetTexts &texts);
