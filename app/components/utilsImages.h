#pragma once
// Pictures the user picks: chosen through the platform picker, then made small enough to send.
// A picture of the wrong kind is answered with a dialog, so they live with the components.

#include "core/imagePicker.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// One picture from the gallery (a file dialog) or the camera, compressed; none when the user
// cancels or anything fails.
QCoro::Task<std::optional<QString>> pickImage(ImageSource source);
// A smaller copy in the program's picture folder, its name with "_out" before ".jp" or ".png",
// made off the UI thread; none (after a message) for a file of another kind, or when the
// picture cannot be read or written.
QCoro::Task<std::optional<QString>> compressFile(QString file);
