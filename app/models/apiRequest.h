#pragma once
// The query texts of the records' requests: key=value pairs, each value encoded as a URL query
// component, and floating amounts written the way the back office reads them.

#include <QString>

#include <initializer_list>
#include <utility>

namespace apiRequest {

// "id=7&tableNo=A+1", in the order given.
QString query(std::initializer_list<std::pair<QString, QString>> pairs);

// Shortest digits that read back as the same value, with ".0" for a whole amount: 12500.0 is
// "12500.0", 0.1 + 0.2 is "0.30000000000000004".
QString amount(double value);

// "memberSaleId=…&amount=12500.0": the query of every wallet invoice request.
QString invoiceQuery(const QString &saleId, double amount);

}  // namespace apiRequest
