#pragma once
// The yes/no question. Callers go on only on "yes"; destructive questions name their yes button
// with the action ("delete", "logout") and colour it red.

#include <QCoroTask>
#include <QColor>
#include <QString>

#include <optional>

struct YesNoDialogOptions {
    QString title{};
    QString note{};
    QString noBtnTitle{};  // empty: the translation of "no"
    QString yesBtnTitle{};  // empty: the translation of "yes"
    std::optional<QColor> yesBtnTitleColor{};  // none: the theme's outline
    bool barrierDismissible = true;
};

// Completes with "yes", "no", or "" when dismissed or when it cannot be shown.
QCoro::Task<QString> showYesNoDialog(YesNoDialogOptions options = {});
