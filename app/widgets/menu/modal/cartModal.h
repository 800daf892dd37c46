#pragma once
// The cart page: the order's lines where they can still be changed, the pickup time of a
// take-away order, the total and one confirm button. Confirming collects what the order needs
// (customer and pager numbers) and opens payment, or, for a VIP table, sends the order to the
// server and closes with "back".
//
//     const QVariant closedWith = co_await cartModal(branchId);

#include "models/branch.h"
#include "models/memberSale.h"
#include "models/product.h"

#include <QCoroTask>
#include <QVariant>
#include <QWidget>

class QVBoxLayout;

// Loads the branch under the loading overlay and opens the page; completes when it closes,
// with "back" after a VIP order was sent and nothing otherwise (nothing, too, when the branch
// cannot be loaded).
QCoro::Task<QVariant> cartModal(QString branchId);

class CartPage : public QWidget {
    Q_OBJECT
public:
    explicit CartPage(Branch branch, QWidget *parent = nullptr);

    // The confirm button's action; taps while it runs are ignored.
    void confirm();
    bool isConfirming() const { return m_confirming; }

private:
    void rebuild();
    QWidget *buildPickupRow();
    QWidget *buildFooter(const QColor &brand);
    void choosePickupSlot(int index);
    Product resolveProduct(const MemberSaleItem &line) const;
    QCoro::Task<void> onTap();
    // Case A: creates the VIP sale or adds to it; true when the server took it.
    QCoro::Task<bool> sendVip();
    // The customer number, when the branch asks for one; true when it may go on.
    QCoro::Task<bool> askCustomerNumber();
    QCoro::Task<bool> askPagerNumber();
    void pushPaymentWidget();

    Branch m_branch;
    double m_scale = 1;
    bool m_closing = false;
    bool m_confirming = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
