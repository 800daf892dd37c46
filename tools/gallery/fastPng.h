#pragma once
// PNG files written for speed: every row Sub-filtered (a flat area becomes zeros) and deflated
// with zlib's run-length strategy at its fastest level. A run of the gallery writes a thousand
// window-sized pictures, and libpng's search for the best filter of every row, then a full
// deflate, took most of the time they cost.

#include <QImage>
#include <QString>

// False, with the reason in `error`, when the file cannot be written.
bool writeFastPng(const QImage &image, const QString &path, QString *error);
