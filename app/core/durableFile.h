#pragma once
// Files that must survive a crash or a power cut mid-write: each record reaches the disk before
// the caller goes on. A record is one write in append mode followed by a sync of the file (and
// of its folder when the file is new), so after a crash a file holds whole records and at most
// one torn last line, which readers ignore.

#include "core/parsed.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace durable {

// Appends `line` + "\n" as one record; the error text when it failed.
std::optional<QString> appendLine(const QString &path, const QString &line);

enum class CreateResult { created, exists, failed };

// Creates `path` with `content`, only when it does not exist yet (one atomic step, also between
// processes sharing the folder), and syncs it. When the content cannot be written, the file
// made is removed again.
CreateResult createExclusive(const QString &path, const QByteArray &content, QString *error = nullptr);

// The complete lines of `path` (each ended by "\n"), "\r" removed; a last line without "\n"
// was torn by a crash and is left out. A missing file has no lines.
Parsed<QStringList> readLines(const QString &path);

}  // namespace durable
