#pragma once
// The fake inventory service's stock: the documents (purchases, sales, losses) and the counts
// of each branch, and the balances computed from them. The lists are filtered by day, so a
// range from a moment to the same moment lists that whole day. FakeInventoryService answers
// the stock routes from it:
//
//     FakeInventoryStock &stock = inventory.stock();
//     stock.addInvoice(masterId, branchId, InvoiceType::purchase, {line}, when);
//     QCOMPARE(stock.balanceOf(branchId).size(), 1);

#include "fakeBackOffice.h"

#include "core/enums.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace kelmtest {

class FakeInventoryStock {
public:
    // `memberOf` names the signed-in person of a request: {"oid", "name"}.
    void install(FakeBackOffice &server, std::function<QPair<QString, QString>(const RecordedRequest &)> memberOf);

    // A document of `lines` (each {"materialId", "materialName", "measure", "qty", "price",
    // "size", "color"}); returns its id.
    QString addInvoice(const QString &masterId, const QString &branchId, InvoiceType type, const QJsonArray &lines,
                       const QDateTime &date, const QString &note = QString(), const QString &memberName = QString());
    // Stores the branch's balance as a count with `counted` quantities (by line, in the
    // balance's order; missing ones 0); returns its id.
    QString addCount(const QString &masterId, const QString &branchId, const QList<double> &counted,
                     const QDateTime &created, const QString &note = QString(), bool closed = false);

    // The branch's balance lines, computed from its documents, in the order first met.
    QJsonArray balanceOf(const QString &branchId) const;
    int invoiceCount() const { return int(m_invoices.size()); }
    QJsonObject invoice(int index) const { return m_invoices.value(index); }
    QJsonObject count(int index) const { return m_counts.value(index); }
    int countCount() const { return int(m_counts.size()); }

private:
    QString nextCode(const QString &prefix);
    void installRoutes(FakeBackOffice &server);

    std::function<QPair<QString, QString>(const RecordedRequest &)> m_memberOf;
    QList<QJsonObject> m_invoices;
    QList<QJsonObject> m_counts;
    int m_serial = 0;
};

}  // namespace kelmtest
