/*
 * Makes a button that starts a sale, adds two products to it and opens the payment screen on the
 * root navigator. Without a current provider or a root navigator a tap does nothing.
 */
#include "widgets/menu/payment/paymentDemoButton.h"

#include "components/buttons/button.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "models/product.h"
#include "providers/dataProvider.h"
#include "widgets/menu/payment/paymentWidget.h"

using namespace Qt::StringLiterals;

namespace {

Product paymentDemoProduct(const QString &id, const QString &name, double price)
{
    Product product;
    product.id = id;
    product.name = name;
    product.price = price;
    return product;
}

void payForDemoCart()
{
    DataProvider *provider = DataProvider::current();
    Navigator *navigator = Navigator::root();
    if (!provider || !navigator) {
        return;
    }
    provider->initSale();
    provider->addMemberSaleItem(paymentDemoProduct(u"demo-buuz"_s, u"Бууз"_s, 1500));
    provider->addMemberSaleItem(paymentDemoProduct(u"demo-tea"_s, u"Сүүтэй цай"_s, 2500));
    // The tap handler is a plain function and cannot wait for the screen to close, so the push is
    // left to run detached.
    detached(navigator->push(new PaymentWidget(Utils::branch(), false)), navigator);
}

}  // namespace

QWidget *paymentDemoButton()
{
    return new Button(payForDemoCart, {.title = u"pay"_s});
}
