#pragma once
// One day's sales of a branch by payment method, with the day's total: the manager home's
// "sales_revenue" tile.

#include "models/reportBranchSalePayment.h"

#include <QList>
#include <QString>

#include "widgets/manager/daySummary.h"

namespace salePayments {

double totalQty(const QList<ReportBranchSalePayment> &payments);
QList<ReportRow> rows(const QList<ReportBranchSalePayment> &payments);

}  // namespace salePayments

class ManagerSalePayments : public DaySummary {
    Q_OBJECT
public:
    explicit ManagerSalePayments(QString branchId, QWidget *parent = nullptr);

    const QList<ReportBranchSalePayment> &payments() const { return m_payments; }

private:
    QString showAnswer(const MyResult &result);
    void retranslate();

    QList<ReportBranchSalePayment> m_payments;
};
