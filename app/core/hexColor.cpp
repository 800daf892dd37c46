/*
 * Converts between colour texts and QColor; reading brings every accepted form to one hexadecimal
 * number.
 */
#include "core/hexColor.h"

#include <QRegularExpression>

std::optional<QColor> HexColor::fromHex(const QString &text, QString *error)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The length includes a possible "#": "#1a2b3c" becomes "ff#1a2b3c", then "ff1a2b3c" once the
    // "#" is removed.
    QString digits = text.size() == 6 || text.size() == 7 ? QStringLiteral("ff") + text : text;
    if (const qsizetype hash = digits.indexOf(QLatin1Char('#')); hash >= 0) {
        digits.remove(hash, 1);
    }

    // toULongLong alone would also take blanks, a sign or "0x"; sixteen digits are the most that
    // fit in 64 bits.
    static const QRegularExpression hex(QStringLiteral("\\A[0-9A-Fa-f]{1,16}\\z"));
    bool ok = hex.match(digits).hasMatch();
    const quint64 number = ok ? digits.toULongLong(&ok, 16) : 0;
    if (!ok) {
        if (error) {
            *error = QStringLiteral("Not a hexadecimal colour: \"%1\"").arg(text);
        }
        return std::nullopt;
    }
    // Bits 24–31 are the alpha, then red, green and blue; higher bits are dropped.
    return QColor::fromRgba(static_cast<QRgb>(number & 0xffffffffu));
}

QString HexColor::toHex(const QColor &color)
{
    return color.name(QColor::HexRgb);
}
