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

// The clock today's demo sales are dated back from: now, or four o'clock in the first hours of a
// day, so that every sale of today (the oldest is a few hours old) falls on today.
QDateTime todaysDemoClock();
// Dated on the day of `now`, in local time.
QJsonArray demoSales(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now);
// Completed sales of each of the 30 days before the day of `now`, at both branches, paid by
// cash, card or QPay, some with a line returned: what the reports add up.
QJsonArray demoSalesHistory(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now);
// Today's open table-service sales: five under payment at their tables.
QJsonArray demoTableSales(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now);
// Two of today's sales that only the sales screens list (the kitchen has served them): a paid
// table sale and a paid delivery with its point.
QJsonArray demoServedSales(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now);
// A table order paid just now, number `no`; its lines come from a short round of demo orders.
QJsonObject demoPaidOrder(const Business &business, const DemoCatalogue &catalogue, const QDateTime &now, int no);
// A return of lines worth `returned` lowers what the sale comes to, and what was paid beyond
// that is paid back at `at` as a refund: a payment of a negative price, the way the sale was paid.
void settleReturn(QJsonObject &sale, double returned, const QDateTime &at);
// The e-receipt system's receipt of a paid sale, issued at `at`; its lottery, QR and bill
// numbers are made from `serial`.
QJsonObject demoFiscalReceipt(const QJsonObject &sale, quint32 serial, const QDateTime &at);

}  // namespace sandbox
