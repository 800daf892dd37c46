#include "widgets/manager/staff/staffNumbers.h"

#include "core/orderedJson.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int percentMax = 100;

class PercentValidator : public QValidator {
public:
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty()) {
            return Intermediate;
        }
        bool ok = false;
        const int value = input.toInt(&ok);
        const bool digits = std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c.isDigit(); });
        return digits && ok && value <= percentMax ? Acceptable : Invalid;
    }
};

}  // namespace

namespace staffNumbers {

const QValidator *decimalFormatter()
{
    static const QRegularExpressionValidator validator(QRegularExpression(u"^[0-9]*([.,][0-9]*)?$"_s));
    return &validator;
}

double readDecimal(const QString &text)
{
    QString point = text.trimmed();
    point.replace(u',', u'.');
    bool ok = false;
    const double value = point.toDouble(&ok);
    return ok ? value : 0;
}

QString shownDecimal(double value)
{
    return value > 0 ? QString::fromLatin1(orderedJson::realText(value)) : QString();
}

const QValidator *percentFormatter()
{
    static const PercentValidator validator;
    return &validator;
}

int readPercent(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? qBound(0, value, percentMax) : 0;
}

}  // namespace staffNumbers
