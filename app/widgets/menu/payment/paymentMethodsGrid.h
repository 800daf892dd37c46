#pragma once
// The sale's payment methods as square tiles, three a row, each with what was paid with it (a
// coupon or an employee code) and its undo. The tiles are made when the offered methods change
// (a new sale) and otherwise follow the sale in place.

#include "models/memberSale.h"

#include <QList>
#include <QWidget>

#include <functional>

class PaymentMethodListTile;
class QGridLayout;

class PaymentMethodsGrid : public QWidget {
    Q_OBJECT
public:
    using OnTap = std::function<void(const MemberSalePaymentMethod &method)>;
    using OnUndo = std::function<void(const MemberSalePayment &payment)>;

    PaymentMethodsGrid(OnTap onTap, OnUndo onUndo, QWidget *parent = nullptr);

    void showSale(const MemberSale &sale);
    void retranslate();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeTiles(const QList<MemberSalePaymentMethod> &methods);
    // Each tile as high as a column is wide (a tile's own layout hides a height-for-width).
    void squareTiles();

    OnTap m_onTap;
    OnUndo m_onUndo;
    QGridLayout *m_grid = nullptr;
    QList<PaymentMethodListTile *> m_tiles;
};
