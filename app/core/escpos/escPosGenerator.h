#pragma once
// ESC/POS commands for thermal printers that print pictures: a centred bit image in 24-dot
// double-density bands (ESC * 33), paper feed, empty lines and the full cut. One generator
// serves one document; it remembers the alignment it set, so only the first picture of a
// document carries the centre command.

#include <QByteArray>
#include <QImage>
#include <QRgb>

namespace escpos {

// The widest picture ESC * can address: nL and nH give the width in two bytes.
inline constexpr int maxImageWidth = 0xFFFF;
// Dot rows per band in 24-dot mode.
inline constexpr int bandHeight = 24;

// Grey value of a pixel as the printer sees it: composited onto white paper first (a
// transparent pixel is white), then ITU-R BT.601 luma, 0.299 R + 0.587 G + 0.114 B, rounded
// down, 0 (black) to 255 (white).
int luminance(QRgb pixel);
// Whether the printer burns a dot for this pixel: luminance below 128.
bool isDot(QRgb pixel);

// Bands the encoder writes for a picture `height` rows tall: the last band is padded with
// blank rows, and a height that is a multiple of 24 gets one whole blank band after it.
int bandCount(int height);

class EscPosGenerator {
public:
    // ESC a 1 (only while not centred yet), FS ., ESC 3 0, the bands, ESC 2. A picture wider
    // than maxImageWidth is cut to that width.
    QByteArray imageCentered(const QImage &image);
    // ESC d n: print and feed n lines.
    static QByteArray feed(int lines);
    // n line feeds.
    static QByteArray emptyLines(int lines);
    // GS V 0: full cut.
    static QByteArray cut();

private:
    bool m_centered = false;
};

}  // namespace escpos
