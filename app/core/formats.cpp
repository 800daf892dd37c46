#include "core/formats.h"

#include <cmath>

namespace utils {

QString NumberFormat::format(double value) const
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    }
    // Halves round away from zero.
    const double rounded = std::round(std::abs(value) * 100) / 100;
    const QString digits = QString::number(rounded, 'f', 2);
    QString whole = digits.left(digits.size() - 3);
    QString fraction = digits.right(2);
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) {
        whole.insert(at, QLatin1Char(','));
    }
    const QString sign = value < 0 && rounded != 0 ? QStringLiteral("-") : QString();
    return sign + whole + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}

}  // namespace utils
