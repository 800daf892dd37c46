/*
 * Fills the day summary page with one branch's payments. DaySummary is given two callbacks: one
 * requests a day's data, the other passes the answer to showAnswer(), which stores the payments,
 * sets the rows and refreshes the footer. The list is kept in m_payments so that a change of
 * language can rebuild the total without a new request.
 */
#include "widgets/manager/managerSalePayments.h"

#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"

using namespace Qt::StringLiterals;

namespace {

// The strip ends three days ahead, 100 days long.
constexpr int paymentDaysAhead = 3;
constexpr int paymentDays = 100;

}  // namespace

namespace salePayments {

// Adds up the price of the payments, so the result is an amount of money; an empty list gives 0.
double totalQty(const QList<ReportBranchSalePayment> &payments)
{
    double total = 0;
    for (const ReportBranchSalePayment &payment : payments) {
        total += payment.price;
    }
    return total;
}

QList<ReportRow> rows(const QList<ReportBranchSalePayment> &payments)
{
    QList<ReportRow> rows;
    for (int i = 0; i < payments.size(); ++i) {
        // The position is part of the id so that two payments of one name stay distinct, as in
        // "0/Cash" and "1/Cash". All rows form a single group.
        rows.append(ReportRow{.id = QString::number(i) + u'/' + payments.at(i).name,
                     .title = payments.at(i).name,
                     .trailing = ExtendedDouble::toMoneyWithCurrency(payments.at(i).price),
                     .groupSize = int(payments.size()),
                     .groupIndex = i});
    }
    return rows;
}

}  // namespace salePayments

ManagerSalePayments::ManagerSalePayments(QString branchId, QWidget *parent)
    : DaySummary(std::move(branchId),
                 {.titleKey = u"sales_revenue"_s,
                  .daysAhead = paymentDaysAhead,
                  .daysCount = paymentDays,
                  .request = [](QDateTime date, QString branchId) {
                      return ReportBranchSalePayment::request(date, branchId);
                  },
                  .show = [this](const MyResult &result) { return showAnswer(result); }},
                 parent)
{
    setObjectName(u"managerSalePayments"_s);
    screen::translated(this, [this] { retranslate(); });
}

// Returns the error text, or an empty string on success. On an error it leaves before touching
// m_payments, so the earlier rows and total still match each other.
QString ManagerSalePayments::showAnswer(const MyResult &result)
{
    Parsed<QList<ReportBranchSalePayment>> payments = dataReportBranchSalePayments(result);
    if (!payments) {
        return payments.error().message();
    }
    m_payments = std::move(payments).value();
    list()->model()->assign(salePayments::rows(m_payments));
    retranslate();
    return {};
}

// Before the first answer m_payments is empty and the total is 0.
void ManagerSalePayments::retranslate()
{
    footerEnd()->setText(Lang::get(u"total_amount"_s) + u": "_s
                         + ExtendedDouble::toMoneyWithCurrency(salePayments::totalQty(m_payments)));
}
