#pragma once
// One photo from the computer's first camera: a dialog over the root window shows the live view
// with a capture and a cancel button, and the photo is saved into the program's picture folder.

#include <QCoroTask>
#include <QString>

#include <optional>

// A camera is connected.
bool hasCamera();
// The photo's path; none when cancelled, when there is no camera or when the capture fails.
QCoro::Task<std::optional<QString>> capturePhoto();
