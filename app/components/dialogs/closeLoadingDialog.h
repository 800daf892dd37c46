#pragma once
// Closes the loading overlay a moment after the work under it is done, and resets the Loading
// state without telling its listeners.

#include <QCoroTask>
#include <QPointer>

#include <chrono>

class LoadingDialog;

// How long the overlay stays after the work is done (scaled as the navigator's transitions).
inline constexpr std::chrono::milliseconds loadingCloseDelay{250};

// Closes the overlay that is open when it is called, and only that one: a dialog or page
// pushed during the delay stays, and an overlay already closed is left alone.
QCoro::Task<void> closeLoadingDialog();
QCoro::Task<void> closeLoadingDialog(QPointer<LoadingDialog> overlay);
