#pragma once
// The cart page: the order's lines where they can still be changed, the pickup time of a
// take-away order, the total and one confirm button. Confirming collects what the order needs
// (customer and pager numbers) and opens payment, or, for a VIP table, sends the order to the
// server and closes with "back".
//
//     const QVariant closedWith = co_await cartModal(branchId, &provider, devices);

#include "models/branch.h"
#include "models/memberSale.h"
#include "models/product.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class Button;
class CartLinesModel;
class CartRootLinesModel;
class CartTile;
class DataProvider;
class DeviceHub;
class MyIconButton;
class MyText;
class PageAppBar;
class QHBoxLayout;
class QVBoxLayout;

// Loads the branch under the loading overlay and opens the page over `provider`'s cart;
// completes when it closes, with "back" after a VIP order was sent and nothing otherwise
// (nothing, too, when the branch cannot be loaded or the provider went meanwhile).
QCoro::Task<QVariant> cartModal(QString branchId, QPointer<DataProvider> provider,
                                QPointer<DeviceHub> devices);

// One tile per root line of the cart (CartRootLinesModel): a line added inserts a tile, a line
// removed removes it, a changed line, set or product redraws its tile in place; the total
// follows the cart. The last line gone closes the page.
class CartPage : public QWidget {
    Q_OBJECT
public:
    // `devices` gives the kiosk settings of the device's role; none on a device without roles
    // (the default settings).
    CartPage(Branch branch, DataProvider &provider, DeviceHub *devices, QWidget *parent = nullptr);

    // The confirm button's action; taps while it runs are ignored.
    void confirm();
    bool isConfirming() const { return m_confirming; }
    // Shows the pickup slots of PickUpTime::times() (after they were made anew).
    void showPickupTimes();
    const QList<CartTile *> &tiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSides();
    void insertTiles(int first, int last);
    void removeTiles(int first, int last);
    void redrawTiles(int first, int last);
    void closeWhenEmpty();
    void showTotal();
    void retranslate();
    QWidget *buildPickupRow();
    QWidget *buildFooter(const QColor &brand);
    void choosePickupSlot(int index);
    Product resolveProduct(const MemberSaleItem &line) const;
    QCoro::Task<void> onTap();
    // Case A: creates the VIP sale or adds to it; true when the server took it.
    QCoro::Task<bool> sendVip();
    // A round whose answer was lost may have reached the bill since: it is looked for before the
    // cart goes again, and its lines leave the cart when it did. False when that cannot be told
    // yet (the overlay says why) and nothing may go.
    QCoro::Task<bool> settleLostRound();
    // The customer number, when the branch asks for one; true when it may go on.
    QCoro::Task<bool> askCustomerNumber();
    QCoro::Task<bool> askPagerNumber();
    void pushPaymentWidget();

    Branch m_branch;
    DataProvider &m_provider;
    QPointer<DeviceHub> m_devices;
    CartLinesModel *m_lines;
    CartRootLinesModel *m_roots;
    std::optional<QColor> m_brand;
    double m_scale = 1;
    bool m_closing = false;
    bool m_confirming = false;
    PageAppBar *m_appBar = nullptr;
    QVBoxLayout *m_rows = nullptr;
    int m_firstTileAt = 0;  // the tiles' place in the rows, after the pickup slots
    QList<CartTile *> m_tiles;
    QHBoxLayout *m_pickupSlots = nullptr;  // null on a branch without pickup
    QList<Button *> m_slotChips;
    QHBoxLayout *m_footerSides = nullptr;
    MyIconButton *m_close = nullptr;
    MyText *m_totalLabel = nullptr;
    MyText *m_total = nullptr;
    Button *m_pay = nullptr;
};
