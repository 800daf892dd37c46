#include "widgets/manager/staff/staffNumbers.h"

#include "core/orderedJson.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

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

}  // namespace staffNumbers
