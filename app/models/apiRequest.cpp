/*
 * Builds request query texts by encoding each value and joining the pairs with '&'. Keys are added
 * as they stand, so they must already be plain URL text.
 */
#include "models/apiRequest.h"

#include "core/orderedJson.h"
#include "core/utils.h"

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
    return QString::fromLatin1(orderedJson::realText(value));
}

QString invoiceQuery(const QString &saleId, double amount)
{
    // The parameter hides the function of the same name, hence the qualified call.
    return query({{QStringLiteral("memberSaleId"), saleId},
                  {QStringLiteral("amount"), apiRequest::amount(amount)}});
}

}  // namespace apiRequest
