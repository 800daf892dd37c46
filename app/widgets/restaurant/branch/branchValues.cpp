#include "widgets/restaurant/branch/branchValues.h"

#include "core/myTextFormats.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace branchValues {

std::optional<double> readMoney(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::pair<int, int> readRange(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2) {
        return {0, 0};
    }
    return {parts.at(0).toInt(), parts.at(1).toInt()};
}

QString hoursText(Branch::Time open, Branch::Time close)
{
    return ExtendedDuration::toHHmm(open) + u'-' + ExtendedDuration::toHHmm(close);
}

QString rangeText(int start, int end)
{
    return QString::number(start) + u'-' + QString::number(end);
}

bool isTableRange(int start, int end)
{
    return start >= 1 && start <= end;
}

}  // namespace branchValues
