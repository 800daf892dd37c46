/*
 * Builds the state a cart test starts from and drives the cart page through it. Products go into
 * the provider's menu and lines into its current sale; openCart() then serves the branch, starts
 * the cart modal and waits for a page or an early end. The lookups read whatever is on top of the
 * navigator at that moment, so their answer changes as pages are pushed and popped.
 */
#include "cartWorld.h"

#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "models/memberSale.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/menu/modal/cartModal.h"
#include "support/tap.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace cartTest {

// The mode and order type are global settings, so setting them here also replaces what an earlier
// test left. A test that needs others sets them after construction. Without a window no sale is
// started.
CartWorld::CartWorld()
{
    Utils::setAppMode(AppMode::waiter);
    Utils::setOrderType(OrderType::restaurant);
    if (openWindow()) {
        provider->initSale();
    }
}

// Const, yet an unknown id is appended to the provider's menu, so later lookups find the same
// product. The result is a copy: a change to it reaches the menu only through putInMenu().
Product CartWorld::product(const QString &id) const
{
    for (const Product &product : provider->menu().products) {
        if (product.id == id) {
            return product;
        }
    }
    Product product;
    product.id = id;
    product.name = id;
    product.masterId = u"m-1"_s;
    product.price = 10000;
    product.discountedPrice = 10000;
    provider->menu().products.append(product);
    return product;
}

void CartWorld::putInMenu(const Product &product)
{
    QList<Product> &products = provider->menu().products;
    for (Product &known : products) {
        if (known.id == product.id) {
            known = product;
            return;
        }
    }
    products.append(product);
}

void CartWorld::addSet(const QString &productId, const QString &setId, double qty,
                       const QList<OptionLine> &options)
{
    const Product root = product(productId);
    provider->addMemberSaleItemQty(root, setId, qty);
    for (const OptionLine &line : options) {
        Product option;
        option.id = line.name;
        option.name = line.name;
        option.price = line.price;
        option.discountedPrice = line.price;
        // Options are added one unit at a time, rounded to whole units: 0.5 per set × 3 sets = 1.5
        // gives 2 calls.
        for (int unit = 0; unit < qRound(line.unitsPerSet * qty); ++unit) {
            provider->addMemberSaleItem(option, {.parentId = productId, .setId = setId});
        }
    }
}

void CartWorld::addPlain(const QString &productId, double qty)
{
    provider->addMemberSaleItemQty(product(productId), std::nullopt, qty);
}

QString CartWorld::cartLines() const
{
    QStringList lines;
    for (const MemberSaleItem &line : provider->saleItems()) {
        const QString name = line.parentId ? line.itemName + u'<' + *line.parentId : line.itemName;
        lines.append(name + u' ' + QString::number(line.qty));
    }
    return lines.join(u", "_s);
}

std::shared_ptr<CartClosed> CartWorld::openCart(const QJsonObject &branch)
{
    office.on("GET", u"branch"_s, kelmtest::FakeResponse::envelope(branch));
    // Shared with the callback, which may run long after this function has returned.
    auto closed = std::make_shared<CartClosed>();
    detached(cartModal(branch.value(u"id"_s).toString(), provider, devices), navigator,
             [closed](const QVariant &value) {
                 closed->done = true;
                 closed->value = value;
             });
    // The callers check what opened.
    static_cast<void>(QTest::qWaitFor([this, closed] { return cartPage() || closed->done; }, kelmtest::peerTimeout));
    return closed;
}

CartPage *CartWorld::cartPage() const
{
    return qobject_cast<CartPage *>(navigator->top());
}

MyAlertDialog *CartWorld::question() const
{
    return qobject_cast<MyAlertDialog *>(navigator->top());
}

bool CartWorld::answer(const QString &title) const
{
    MyAlertDialog *dialog = question();
    if (!dialog) {
        return false;
    }
    for (DialogButton *button : dialog->findChildren<DialogButton *>()) {
        if (button->text().compare(title, Qt::CaseInsensitive) == 0) {
            return kelmtest::tap(button);
        }
    }
    return false;
}

void CartWorld::pushPage(QWidget *widget)
{
    detached(navigator->push(widget), navigator);
    QCoreApplication::processEvents();
}

}  // namespace cartTest
