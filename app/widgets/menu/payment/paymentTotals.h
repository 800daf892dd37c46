#pragma once
// The payment screen's figures of the sale: the order number and what is to pay (with the
// service charge when there is one, or a VIP table's room charge), one row per payment, what is
// still owed and what has been paid. It follows the sale in place: a new payment adds its row.

#include "models/memberSale.h"

#include <QList>
#include <QWidget>

class PaymentHintTile;
class QFrame;
class QVBoxLayout;

class PaymentTotals : public QWidget {
    Q_OBJECT
public:
    explicit PaymentTotals(QWidget *parent = nullptr);

    void showSale(const MemberSale &sale);

private:
    PaymentHintTile *m_number = nullptr;
    PaymentHintTile *m_numberSide = nullptr;
    QWidget *m_second = nullptr;
    PaymentHintTile *m_secondStart = nullptr;
    PaymentHintTile *m_secondEnd = nullptr;
    QVBoxLayout *m_paymentRows = nullptr;
    QList<PaymentHintTile *> m_payments;
    QFrame *m_line = nullptr;
    PaymentHintTile *m_balance = nullptr;
    PaymentHintTile *m_paid = nullptr;
};
