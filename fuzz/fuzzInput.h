#pragma once
// What the fuzz targets share: the input as Qt bytes, its fields, scratch files and an event
// loop for the readers that are coroutines.

#include "core/myResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fuzz {

// Separates the fields of an input that feeds several files or values (ASCII unit separator).
inline constexpr char fieldSeparator = '\x1f';

QByteArray bytes(const uint8_t *data, size_t size);

// The answer envelope read from all but the first byte (which picks a reader); none when the
// input is empty or the envelope does not read.
std::optional<MyResult> answerAfterFirstByte(const uint8_t *data, size_t size);

// At most `count` fields: `input` split at fieldSeparator, the last one holding the rest. An
// input with fewer separators has fewer fields.
QList<QByteArray> fields(const QByteArray &input, int count);

// Made once: a QCoreApplication (event loop, application folders in test mode).
void ensureApplication();

// A folder of this process, removed when it ends.
QString scratchFolder();

// Writes `content` to scratchFolder()/name and gives its path.
QString writeScratch(const QString &name, const QByteArray &content);

// For a target whose input's first byte picks a reader by place: the readers' names in that
// order, given once at start-up. The corpus replay then holds every seed to be named after the
// reader its first byte picks (<name> or <name>_<what>) and every reader to have a seed.
bool nameReaders(QStringList names);
const QStringList &readerNames();

}  // namespace fuzz
