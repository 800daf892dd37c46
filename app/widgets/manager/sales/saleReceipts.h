#pragma once
// The fiscal receipts of a sale on its detail: the rows of the receipt card, the QR dialog of
// the first good receipt, and the text that goes out with a shared receipt.

#include "models/memberSale.h"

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
