#pragma once
// Reads a workbook back as its first sheet's cells, for tests of what the program writes:
// texts (shared or inline) come back as QString, numbers as double, so a test sees whether a
// number was written as a number.
//
//     const kelmtest::Sheet sheet = kelmtest::readFirstSheet(path);
//     QCOMPARE(sheet.value(1).value(3), QVariant(2.0));

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kelmtest {

// Rows from the first, each row its cells from column A; a cell left out is an invalid QVariant.
using Sheet = QList<QList<QVariant>>;

// None when the file is not a workbook with a first sheet.
std::optional<Sheet> readFirstSheet(const QString &path);

}  // namespace kelmtest
