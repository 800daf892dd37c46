#pragma once
// The cart page tests' world: a window 1280 × 800 with the root navigator (instant
// transitions), the real DataProvider with a small menu, and a fake back office.
//
//     CartWorld world;
//     world.addSet(u"burger"_s, u"S1"_s, {{u"Cheese"_s, 2, 500}});
//     auto *tile = world.show(new CartTile(...));

#include "core/enums.h"
#include "models/product.h"
#include "support/screenFixture.h"

#include <QJsonObject>
#include <QList>
#include <QVariant>
#include <QString>

#include <memory>
#include <optional>

class CartPage;
class DataProvider;
class DeviceHub;
class MyAlertDialog;
class QWidget;

// A table column of the cart tests.
Q_DECLARE_METATYPE(OrderType)
Q_DECLARE_METATYPE(std::optional<int>)

namespace cartTest {

// What an opened cart page completed with.
struct CartClosed {
    bool done = false;
    QVariant value;
};

struct OptionLine {
    QString name;
    double unitsPerSet = 1;
    double price = 0;
};

class CartWorld : public kelmtest::ScreenFixture {
public:
    CartWorld();

    // The menu's product of that id (added to the menu on first use, price 10000).
    Product product(const QString &id) const;
    void putInMenu(const Product &product);
    // A configured line: the root `qty` times with first-level options.
    void addSet(const QString &productId, const QString &setId, double qty,
                const QList<OptionLine> &options);
    void addPlain(const QString &productId, double qty);
    // "burger 1, Cheese<burger 2": each line's name (and "<" parent) and quantity.
    QString cartLines() const;
    // Shows `widget` as the top page and returns it.
    template <typename T>
    T *showPage(T *widget)
    {
        pushPage(widget);
        return widget;
    }
    // Serves `branch` for "branch" and opens the cart page; waits until it shows.
    std::shared_ptr<CartClosed> openCart(const QJsonObject &branch);
    // The cart page on top, or null.
    CartPage *cartPage() const;
    // The yes/no dialog on top, or null.
    MyAlertDialog *question() const;
    // Taps the button titled `title` of the dialog on top.
    bool answer(const QString &title) const;

    // The device's roles the cart page is handed; none: a device without roles.
    DeviceHub *devices = nullptr;

private:
    void pushPage(QWidget *widget);
};

}  // namespace cartTest
