#pragma once
// The information dialog: a note (and an optional title) with one full-width "Болсон" button.

#include "core/theme.h"

#include <QCoroTask>
#include <QColor>
#include <QString>

#include <functional>

struct InfoDialogOptions {
    QString title{};
    // Runs instead of closing; the dialog stays open unless the action closes it.
    std::function<void()> onTap{};
    QColor btnBackgroundColor = QColor(0xF7, 0xF8, 0xFA);
    QColor btnTitleColor = kitColors::brand;
};

// Completes with "Болсон" when the button closes it, or "" when it is dismissed (a tap
// outside, Escape) or cannot be shown.
QCoro::Task<QString> showInfoDialog(QString note, InfoDialogOptions options = {});
