#pragma once
// One root line of the cart on the cart page: the picture with the quantity over it, the name,
// the chosen options in readable lines, the line price with its options, the quantity and edit
// controls, and on a take-away branch the pickup toggle and the container row. Every control
// changes the cart in DataProvider; the page hands the tile its line again (setLine) when the
// line, its set or its product changed, and the tile sets its texts in place.

#include "models/memberSale.h"
#include "models/product.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class Button;
class DataProvider;
struct ButtonOptions;
class MyText;
class QVBoxLayout;

class CartTile : public QWidget {
    Q_OBJECT
public:
    CartTile(const MemberSaleItem &line, const Product &product,
             const std::optional<QColor> &brandColor, DataProvider &provider,
             QWidget *parent = nullptr);

    // Shows `line` of `product` now: the same root line with maybe another quantity, other
    // options or a product with another take-away flag.
    void setLine(const MemberSaleItem &line, const Product &product);
    const MemberSaleItem &line() const { return m_line; }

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
    // The texts, picture, toggle and container row of the line and product shown.
    void showLine();
    void showOptions(const QStringList &options);
    // The note under the name, made when first there is one; empty hides it.
    void showNote(const QString &note);
    ButtonOptions pickupLook() const;
    void decreaseOrConfirmRemove();
    void confirmRemoveAll();
    // Asks "remove from the order?" and runs `remove` on "yes".
    void askToRemove(std::function<void(DataProvider &)> remove);

    DataProvider &m_provider;
    MemberSaleItem m_line;
    Product m_product;
    QColor m_brand;
    double m_scale = 1;
    bool m_configured = false;
    class Picture;
    Picture *m_picture = nullptr;
    MyText *m_name = nullptr;
    QVBoxLayout *m_optionColumn = nullptr;
    QList<MyText *> m_options;
    MyText *m_note = nullptr;
    MyText *m_price = nullptr;
    Button *m_pickup = nullptr;  // null where the branch and order take no pickup toggle
    QWidget *m_packageRow = nullptr;  // null until the product is taken away in containers
    MyText *m_packageText = nullptr;
};
