#pragma once
// A few sales of today at the demo business's branches, as the sales list and the sale
// lookup answer them: paid and completed orders, one still being prepared, one set with its
// options, take-away and table orders.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace sandbox {

struct Business;
class DemoCatalogue;

// Dated on the day of `now`, in local time.
QJsonArray demoSales(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now);
// A table order paid just now, number `no`; its lines come from a short round of demo orders.
QJsonObject demoPaidOrder(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now, int no);

}  // namespace sandbox
