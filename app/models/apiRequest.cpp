#include "models/apiRequest.h"

#include "core/utils.h"

#include <QLocale>
#include <QStringList>

namespace apiRequest {

QString query(std::initializer_list<std::pair<QString, QString>> pairs)
{
    QStringList parts;
    for (const auto &[key, value] : pairs) {
        parts.append(key + u'=' + utils::queryValue(value));
    }
    return parts.join(u'&');
}

QString amount(double value)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.')) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString invoiceQuery(const QString &saleId, double amount)
{
    return query({{QStringLiteral("memberSaleId"), saleId},
                  {QStringLiteral("amount"), apiRequest::amount(amount)}});
}

}  // namespace apiRequest
