#pragma once
// Pictures made small enough to send, written to the program's own temporary folder (the
// original's folder may be read-only, or anyone's).

#include <QString>

#include <optional>

class QFileInfo;

// A folder of this process alone (made on first use, private to the user, removed at exit).
QString pictureWorkFolder();
// The file's name with "_out" before its last ".jp", else before its last ".png" (case counts),
// in `folder`. Only the name is searched: a folder such as "shots.jpg.d" must not change it.
// None for a file of another kind.
std::optional<QString> compressedPicturePath(const QFileInfo &file, const QString &folder);
// The picture upright, its longer side at most 1920, in the format it was read in; false (after
// a warning) when it cannot be read or written.
bool compressPicture(const QString &source, const QString &target);
