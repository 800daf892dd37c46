#pragma once
// One card of the cart strip under the ordering screen: a root line of the cart with its
// product's picture and quantity. A tap on the picture asks for a new quantity, the pencil edits
// a configured line's options and the cross drops the line at once (no question: the strip is a
// quick view, the cart page asks). The card keeps nothing of its own: every change goes to the
// DataProvider it was handed, and the strip hands the card its new line.

#include "components/accessibility/paintedTexts.h"
#include "models/memberSale.h"
#include "models/product.h"
#include "widgets/common/productTiles/productTile.h"

#include <QCoroTask>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <optional>

class DataProvider;
class QAbstractButton;

struct ProductMiniOptions {
    double radius = 4;
    double scale = 1;  // of the texts and icons
    bool portrait = false;  // the picture above the name and price; else the picture alone

    bool operator==(const ProductMiniOptions &) const = default;
};

class ProductMini : public QWidget, public PaintedTexts {
    Q_OBJECT
public:
    // `provider` holds the cart the line is in, which the controls change.
    ProductMini(const MemberSaleItem &line, const Product &product,
                const ProductMiniOptions &options, DataProvider &provider,
                QWidget *parent = nullptr);

    // Another form of the strip (its scale or orientation): the same card drawn anew.
    void setOptions(const ProductMiniOptions &options);
    // Shows `line` now: its quantity, its options' prices, or the product it resolves to. The
    // card is repainted only when what it draws changed (the strip hands every card its line
    // again on a menu change).
    void setLine(const MemberSaleItem &line, const Product &product);
    const MemberSaleItem &line() const { return m_line; }
    const Product &product() const { return m_product; }
    const ProductMiniOptions &options() const { return m_options; }

    // The line heads a set of options.
    bool isConfigured() const;
    // The whole line's price: the root and, for a set, every option line at its own quantity.
    static double unitTotalPrice(const MemberSaleItem &line, const QList<MemberSaleItem> &cart);
    // What the card shows: the quantity as a whole number, and the line price (portrait form).
    QString quantityText() const;
    QString priceText() const;

    // The controls: the picture (quantity dialog), the pencil (null unless configured) and the
    // cross (null when the quantity is 0).
    QAbstractButton *quantityButton() const;
    QAbstractButton *editButton() const;
    QAbstractButton *removeButton() const;

    // The quantity, name and price where the card draws them.
    QList<PaintedText> paintedTexts() const override;

    // What the controls do.
    QCoro::Task<void> askQuantity();
    void edit();
    void remove();

protected:
    // Not polished: the card draws everything from the theme, and each new card would match the
    // style sheet's rules for nothing.
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the card draws of its line and product.
    struct Drawn {
        double qty = 0;
        double unitTotal = 0;
        bool configured = false;
        QString name;
        std::optional<QString> imageUrl;
        bool bestSeller = false;

        bool operator==(const Drawn &) const = default;
    };

    void updateControls();
    void placeControls();
    QRectF pictureBox() const;
    QFont portraitFont() const;  // the portrait form's name and price
    double badgeLeft() const;     // the landscape form's best-seller badge
    void paintLandscape(QPainter &painter);
    void paintPortrait(QPainter &painter);
    // A text of the card: drawn inside `box` as `look` says.
    struct Text {
        QString text;
        QRectF box;
        TileCanvas::TextLook look;
    };
    QList<Text> texts() const;
    QList<Text> landscapeTexts() const;
    QList<Text> portraitTexts() const;
    // What a painting of the card depends on besides its line, product and options.
    struct PaintedFor {
        QSize size;
        qreal ratio = 1;
        QRgb background = 0;
        QRgb primary = 0;
        QRgb outline = 0;
        QString quantity;
        QString price;
        bool edit = false;
        bool remove = false;

        bool operator==(const PaintedFor &) const = default;
    };
    PaintedFor paintedFor() const;
    void paintCard(QPainter &painter);
    // The line, product, options or picture changed: the next paint draws the card anew.
    void redraw();

    DataProvider &m_provider;
    MemberSaleItem m_line;
    Product m_product;
    ProductMiniOptions m_options;
    std::optional<Drawn> m_drawn;  // none until the first line
    // The card as last drawn, and for what: a new card at the strip's end moves every card in
    // view, and each then copies its painting instead of drawing itself again.
    QPixmap m_painted;
    std::optional<PaintedFor> m_paintedFor;
    QAbstractButton *m_quantity = nullptr;
    QAbstractButton *m_edit = nullptr;
    QAbstractButton *m_remove = nullptr;
};
