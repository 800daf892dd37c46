#pragma once
// The platform's image picker. On the desktop the gallery is a file dialog for pictures over the
// root window, and the camera a capture dialog when a camera is connected (else it answers
// nothing).

#include "core/enums.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The two sources of the platform picker.
KELM_ENUM(ImageSource, camera, gallery);

// The chosen picture's absolute path; none when the user cancels or the source is unavailable.
QCoro::Task<std::optional<QString>> pickImageFile(ImageSource source);
