#pragma once
// Pictures made small enough to send, written beside the original.

#include <QString>

#include <optional>

class QFileInfo;

// "_out" before the last ".jp" of the file's name, else before its last ".png"; case counts.
// Only the name is searched: a folder such as "shots.jpg.d" must not move the copy elsewhere.
// None for a file of another kind.
std::optional<QString> compressedPicturePath(const QFileInfo &file);
// The picture upright, its longer side at most 1920, in the format it was read in; false (after
// a warning) when it cannot be read or written.
bool compressPicture(const QString &source, const QString &target);
