#pragma once
// Opens the loading overlay on the root navigator: the Loading state takes the type and the
// text, and the overlay fades and grows in over a barrier. Only one overlay is open at a time.

#include "core/enums.h"

#include <QString>

class LoadingDialog;

struct LoadingDialogOptions {
    bool dismissible = false;  // whether a tap outside closes it
    LoadingType type = LoadingType::loading;
};

// The overlay opened, or null when there is no navigator to open it on.
LoadingDialog *showLoadingDialog(const QString &text, const LoadingDialogOptions &options = {});
