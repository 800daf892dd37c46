/*
 * Draws a payment text as a QR code in a card dialog and closes it without a value once the
 * payment is seen. A sale change and the check queued by the constructor both go through
 * closeWhenPaid, which looks at the sale's status, while the hub's signal closes the dialog
 * directly.
 */
#include "widgets/menu/payment/modals/qrDialog.h"

#include "components/widgets/myText.h"
#include "components/widgets/qrCodeView.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"

#include <QTimer>
#include <QVBoxLayout>

QrDialog::QrDialog(const QString &title, const QString &qrText, PaymentHolders holders, QWidget *parent)
    : KeypadCard(300, parent), m_holders(std::move(holders)), m_title(title), m_qrText(qrText)
{
    if (!m_title.isEmpty()) {
        column()->addWidget(new MyText(m_title, {.fontWeight = QFont::Bold, .fontSize = 20,
                                                 .textAlign = Qt::AlignHCenter, .maxLines = 100,
                                                 .lineHeight = 28},
                                       this));
    }
    m_code = new QrCodeView(200, QrLevel::L, this);
    m_code->setText(m_qrText);
    m_code->setAccessibleName(m_title);
    column()->addWidget(m_code, 0, Qt::AlignHCenter);
    setAccessibleName(m_title);

    // A null provider or hub is simply not followed, and the other one still works alone.
    if (m_holders.provider) {
        connect(m_holders.provider, &DataProvider::saleChanged, this, &QrDialog::closeWhenPaid);
    }
    if (m_holders.hub) {
        connect(m_holders.hub, &PaymentHub::walletPaymentRecorded, this, [this] { answer(); });
    }
    // A sale already paid when the dialog opens closes it as soon as it is on the stack.
    QTimer::singleShot(0, this, &QrDialog::closeWhenPaid);
}

void QrDialog::closeWhenPaid()
{
    // No current sale counts as not paid, so the dialog stays open.
    const std::shared_ptr<MemberSale> sale = m_holders.sale();
    if (sale && sale->orderStatus == OrderStatus::paid) {
        answer();
    }
}
