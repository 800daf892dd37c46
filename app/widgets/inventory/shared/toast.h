#pragma once
// The inventory screens' short warning along the bottom of the page.

#include <QString>

#include <chrono>

class QWidget;

namespace toast {

// Shows `message` over the bottom of the page that holds `context`, for duration().
void showToast(const QString &message, QWidget *context);

std::chrono::milliseconds duration();
// Tests shorten or lengthen it.
void setDuration(std::chrono::milliseconds duration);

}  // namespace toast
