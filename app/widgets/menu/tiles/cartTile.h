#pragma once
// One root line of the cart on the cart page: the picture with the quantity over it, the name,
// the chosen options in readable lines, the line price with its options, the quantity and edit
// controls, and on a take-away branch the pickup toggle and the container row. It holds no
// state: every control changes the cart in DataProvider, and the page builds new tiles.

#include "models/memberSale.h"
#include "models/product.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class DataProvider;

class CartTile : public QWidget {
    Q_OBJECT
public:
    CartTile(const MemberSaleItem &line, const Product &product,
             const std::optional<QColor> &brandColor, QWidget *parent = nullptr);

    // The option lines of a configured root line (same set, with a parent), in cart order.
    static QList<MemberSaleItem> modifiers(const MemberSaleItem &line,
                                           const QList<MemberSaleItem> &cart);
    // The option texts: "- Cheese x2 (+500₮)", with "   · " children one level deep.
    static QStringList modifierLines(const MemberSaleItem &line,
                                     const QList<MemberSaleItem> &cart);
    // The root's price × qty plus every option line's price × qty (option quantities are
    // absolute already).
    static double lineTotalPrice(const MemberSaleItem &line, const QList<MemberSaleItem> &cart);

private:
    QWidget *buildDescription();
    QWidget *buildPriceColumn();
    QWidget *buildControls();
    QWidget *buildPackageRow();
    QColor priceInk() const;
    void decreaseOrConfirmRemove();
    void confirmRemoveAll();
    // Asks "remove from the order?" and runs `remove` on "yes".
    void askToRemove(std::function<void(DataProvider &)> remove);

    MemberSaleItem m_line;
    Product m_product;
    QColor m_brand;
    double m_scale = 1;
    bool m_configured = false;
};
