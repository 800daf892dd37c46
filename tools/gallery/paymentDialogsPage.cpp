/*
 * Puts two QR dialogs and two voucher dialogs side by side, one of each pair filled and one empty,
 * so that a single picture covers both states. The window gets its size and becomes the root
 * before the dialogs are built.
 */
#include "paymentDialogsPage.h"

#include "core/metrics.h"
#include "widgets/menu/payment/modals/qrDialog.h"
#include "widgets/menu/payment/modals/voucherDialog.h"

#include <QAbstractButton>
#include <QHBoxLayout>

QWidget *paymentDialogsPage()
{
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    window->resize(1280, 800);
    utils::setRootWindow(window);  // the keypad is a quarter of the window wide
    auto *row = new QHBoxLayout(window);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(20);
    row->addWidget(new QrDialog(QStringLiteral("Хаан банк апп-р уншуулна уу"),
                                QStringLiteral("KELM-DEMO-12-0001"), PaymentHolders{}), 0, Qt::AlignTop);
    // An invoice without a code shows the blank square.
    row->addWidget(new QrDialog(QString(), QString(), PaymentHolders{}), 0, Qt::AlignTop);
    auto *typed = new VoucherDialog(QStringLiteral("Бэлгийн картын кодоо оруулна уу"));
    // Presses A, 1 and B on the dialog's own buttons instead of setting a text; each string must
    // name a key the keypad has.
    for (const QString &key : {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("B")}) {
        typed->key(key)->click();
    }
    row->addWidget(typed, 0, Qt::AlignTop);
    row->addWidget(new VoucherDialog(QString()), 0, Qt::AlignTop);
    row->addStretch();
    return window;
}
