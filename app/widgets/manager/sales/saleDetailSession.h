#pragma once
// A sale's detail apart from what shows it: the sale as last loaded, the rows of its cards, the
// line filter and the lines chosen for a return, and the requests the detail sends (the load,
// item returns guarded against a second return, the fiscal receipt's buyer and its re-issue).
// The screen shows it when `saleChanged` or `linesChanged` fires.

#include "components/lists/saleLinesModel.h"
#include "core/myResult.h"
#include "core/resultRequest.h"
#include "models/memberSale.h"
#include "widgets/manager/sales/saleReturns.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class DataProvider;
class DeviceHub;
struct SaleDetailRow;

namespace saleDetail {

// A row of the order card: its title key and its value.
struct InfoRow {
    QString key;
    QString value;
    bool operator==(const InfoRow &) const = default;
};
QList<InfoRow> infoRows(const MemberSale &sale);
// The delivery point is shown: a delivery whose point the back office sent.
bool showsMap(const MemberSale &sale);

}  // namespace saleDetail

class SaleDetailSession : public QObject {
    Q_OBJECT
public:
    // `branchId`: what returns carry in preference to the sale's own ("" for none).
    // `devices`: none on a device without roles.
    SaleDetailSession(QString id, bool isManager, QString branchId, DataProvider &provider, DeviceHub *devices,
                      QObject *parent = nullptr);

    const QString &id() const { return m_id; }
    const MemberSale &sale() const { return m_sale; }
    DataProvider &provider() const { return m_provider; }
    DeviceHub *devices() const { return m_devices; }

    // Manager context: the manager mode, or opened as a manager.
    bool isManagerContext() const;
    // A customer's own purchase.
    bool isUser() const;

    // The sale's load.
    ResultRequest loadRequest() const;
    // Takes a loaded answer: an empty text when the sale now shows, else why not. A new sale
    // shows every line, nothing chosen.
    QString take(const MyResult &result);
    // Loads the sale again outside the screen's pull: true when it came and now shows.
    QCoro::Task<bool> reload();

    // The cards' rows, in the current language.
    QList<SaleDetailRow> infoRows() const;
    QList<SaleDetailRow> paymentRows() const;
    QList<SaleDetailRow> receiptRows() const;
    // A business sends the fiscal receipt on; a member without one only reads it.
    bool sendsReceipt() const;

    // The grid's entries the filter lets through, the chosen ones marked.
    QList<SaleLineEntry> shownLines() const;
    const MemberSaleItem *line(const QString &id) const;
    bool canReturn(const MemberSaleItem &line) const;
    saleReturns::Filter filter() const { return m_filter; }
    void setFilter(saleReturns::Filter filter);
    bool isSelectionMode() const { return m_isSelectionMode; }
    QStringList selectedIds() const { return m_selectedIds; }
    // The lines chosen, in the sale's order.
    QList<MemberSaleItem> selectedLines() const;
    void toggleSelection(const QString &id);
    // A long press on a line that can go back starts a choice of several with it.
    void beginSelection(const QString &id);
    // False when no line can go back: nothing changes.
    bool selectAllReturnable();
    void endSelection();
    // The screen's branch, else the sale's, else none.
    std::optional<QString> effectiveBranchId() const;

    // Settles the returns of this sale whose answers were lost: success whose data lists the sale
    // as each landed one left it (empty when none landed), or why the sale could not be read.
    QCoro::Task<MyResult> lookUpReturn() const;
    // The return of `qty` of `line` (a head with option lines goes back with them, in one
    // request of several entries).
    ResultRequest returnRequest(const MemberSaleItem &line, int qty, const QString &note) const;
    // The return of several heads at once; none when no entry goes back.
    std::optional<ResultRequest> bulkReturnRequest(const QList<std::pair<MemberSaleItem, int>> &heads,
                                                   const QString &note) const;
    // The buyer chosen in the process-wide values stored on the sale, then the receipt issued anew.
    ResultRequest ebarimtUpdateRequest() const;
    ResultRequest ebarimtTakeAgainRequest() const;

Q_SIGNALS:
    // A new sale: its facts, cards and lines.
    void saleChanged();
    // The filter or the lines chosen.
    void linesChanged();

private:
    QString m_id;
    bool m_isManager;
    QString m_branchId;
    DataProvider &m_provider;
    DeviceHub *m_devices;
    MemberSale m_sale;
    saleReturns::Filter m_filter = saleReturns::Filter::all;
    bool m_isSelectionMode = false;
    QStringList m_selectedIds;  // in the order chosen
};
