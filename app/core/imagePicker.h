#pragma once
// The platform's image picker. On the desktop the gallery is a file dialog for pictures over the
// root window; there is no camera capture, so the camera answers nothing.

#include <QCoroTask>
#include <QString>

#include <optional>

enum class ImageSource;

// The chosen picture's absolute path; none when the user cancels or the source is unavailable.
QCoro::Task<std::optional<QString>> pickImageFile(ImageSource source);
