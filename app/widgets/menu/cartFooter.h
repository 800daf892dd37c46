#pragma once
// The bottom of the ordering screen while the order holds something: the strip of cart cards
// (one per root line) above the pay bar with the total, "clear" and "pay"; for nobody signed in
// a sign-in button instead. The strip follows the cart's root lines (CartRootLinesModel): a new
// line inserts a card, a removed one removes it, a changed line redraws its card; another form
// of the strip re-forms the cards it has. The total and the pay label follow the cart.

#include "core/enums.h"
#include "widgets/menu/products/productMini.h"

#include <QSize>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class CartLinesModel;
class CartPayBar;
class CartRootLinesModel;
class DataProvider;
class QAbstractButton;
class QHBoxLayout;
class QScrollArea;
struct MemberSaleItem;
struct Product;

// The footer's sizes from the screen and the mode: the card scale of the kiosk's big screens,
// the strip's form and height, and how far the screen's body ends above the bottom.
struct CartFooterMetrics {
    AppMode mode = AppMode::kiosk;
    double screenWidth = 1080;
    double screenHeight = 1920;
    double safeWidth = 1080;
    bool signedIn = true;
    std::optional<bool> footerVertical;  // the user's choice; none follows the orientation

    bool isPortrait() const { return screenWidth <= screenHeight; }
    double scale() const;
    double cardScale() const;
    double cardWidth() const { return 80 * scale(); }
    bool showVertical() const;
    double portraitProductsHeight() const { return 130 * scale(); }
    double productsHeight() const;
    double payHeight() const;
    // The body's bottom inset while the footer shows. Wide screens count the strip too, so it
    // never covers products.
    double footerHeight() const;
};

class CartFooter : public QWidget {
    Q_OBJECT
public:
    // `screen` gives the sizes and decides when the last card is the fly-to-cart target.
    CartFooter(QWidget *screen, DataProvider &provider, QWidget *parent = nullptr);

    // Follows the cart, the menu, the sign-in and the screen's size.
    void refresh();
    CartFooterMetrics metrics() const;
    // Something is on the menu's part of the cart (the footer shows), as of the last refresh.
    bool isWanted() const { return m_wanted; }

    const QList<ProductMini *> &cards() const { return m_cards; }
    CartPayBar *payBar() const { return m_payBar; }
    QAbstractButton *loginButton() const { return m_login; }
    QAbstractButton *toggleButton() const { return m_toggle; }
    QScrollArea *strip() const { return m_strip; }

    // The user's choice of strip form lasts as long as the screen.
    void setFooterVertical(std::optional<bool> vertical);

Q_SIGNALS:
    void payRequested();
    // The footer's own height changed (a form, a sign-in, a resize).
    void geometryWanted();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The strip's height and the cards' form and size for `metrics`.
    void shapeStrip(const CartFooterMetrics &metrics);
    void insertCards(int first, int last);
    void removeCards(int first, int last);
    void redrawCards(int first, int last);
    Product rootProduct(const MemberSaleItem &line);
    void updateFlightTarget();
    void buildToggle(bool down);
    void placeToggle();
    QCoro::Task<void> clearCart();
    void openLogin();

    QWidget *m_screen;
    DataProvider &m_provider;
    std::optional<bool> m_footerVertical;
    bool m_wanted = false;
    CartLinesModel *m_lines = nullptr;
    CartRootLinesModel *m_roots = nullptr;
    ProductMiniOptions m_look;  // of every card
    QSize m_cardSize;
    QWidget *m_signedIn = nullptr;
    QScrollArea *m_strip = nullptr;
    QWidget *m_cardRow = nullptr;
    QHBoxLayout *m_cardLayout = nullptr;
    QList<ProductMini *> m_cards;
    CartPayBar *m_payBar = nullptr;
    QAbstractButton *m_login = nullptr;
    QAbstractButton *m_toggle = nullptr;
    bool m_toggleDown = false;
    bool m_tall = false;
};
