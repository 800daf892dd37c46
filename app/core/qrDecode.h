#pragma once
// QR codes read from a picture: a camera frame, a chosen image or a test's picture, all the
// same way. The picture is read at most `qrDecodeMaxSide` pixels on its longer side, which keeps
// a camera frame's reading short enough for the UI thread.

#include <QImage>
#include <QStringList>

constexpr int qrDecodeMaxSide = 960;

// The texts of the QR codes found, in the reader's order; empty when there is none.
QStringList decodeQrCodes(const QImage &image);
