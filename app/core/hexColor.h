#pragma once
// Colours as the business record stores them: "#rrggbb" written, six or eight hexadecimal
// digits (alpha first), with or without "#", read.

#include <QColor>
#include <QString>

#include <optional>

class HexColor {
public:
    HexColor() = delete;

    // "" gives no colour. A text of 6 or 7 characters gets an opaque alpha in front, the first
    // "#" is dropped and the rest read as 0xAARRGGBB. A text that is not hexadecimal gives no
    // colour either, with the reason in `error` when asked for.
    static std::optional<QColor> fromHex(const QString &text, QString *error = nullptr);
    // "#rrggbb" in lower case; the alpha is not written.
    static QString toHex(const QColor &color);
};
