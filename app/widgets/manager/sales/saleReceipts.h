#pragma once
// The fiscal receipts of a sale on its detail: the rows of the receipt card, the QR dialog of
// the first good receipt, and the text that goes out with a shared receipt.

#include "models/branch.h"
#include "models/memberSale.h"
#include "services/shareService.h"

#include <QString>
#include <QWidget>

namespace saleReceipts {

// A row of the receipt card as it reads.
struct Row {
    QString title;
    QString subTitle;
    QString amount;     // empty for a failed receipt, which offers "take again" instead
    bool tappable = false;  // a good receipt not taken back: opens the QR dialog
    bool returned = false;
    bool operator==(const Row &) const = default;
};
Row row(const MemberSalePosApi &receipt);

// The receipt's amount text ("12,500.50"): thousands commas dropped, unreadable as 0.
double amountOf(const QString &amount);

// The text beside a shared receipt; empty without a good receipt.
QString emailBody(const MemberSale &sale, const QString &contactMail);
// "И-Баримт #<no>".
QString emailSubject(const MemberSale &sale);
// The mail link with the subject and text encoded as URI components.
QString mailtoLink(const QString &subject, const QString &body);

// The seller of the A4 receipt: the device's branch when the sale is its own, else the names
// the sale carries of its branch and business.
Branch sellerBranch(const MemberSale &sale, const Branch &current);
// The path of the sale's A4 receipt in the temporary folder ("ebarimt_<no>.pdf").
QString documentPath(const MemberSale &sale);
// The A4 receipt of the first good receipt written to `documentPath`, replacing an older one,
// with what goes along when it is shared; nothing without a good receipt or when it cannot be
// made or written (the console says why).
std::optional<ShareDocument> writeDocument(const MemberSale &sale, const Branch &seller, const QString &contactMail);

}  // namespace saleReceipts

// The QR code of a receipt with its lottery number and amount.
class EbarimtQrContent : public QWidget {
    Q_OBJECT
public:
    explicit EbarimtQrContent(const MemberSalePosApi &receipt, QWidget *parent = nullptr);
    QString qrText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
