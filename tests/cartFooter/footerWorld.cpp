/*
 * Puts an ordering screen on a real window in front of a fake back office. The constructor sets
 * the application-wide mode, order type, branch and token, registers the office's answers and
 * shortens the idle intervals before it opens the window. openMenu() then pushes the screen and
 * waits for its menu, which product() searches. The result the screen closes with goes into a
 * shared record that tests can poll.
 */
#include "footerWorld.h"

#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "orderingWorld.h"
#include "providers/dataProvider.h"
#include "support/questionAnswers.h"
#include "widgets/menu/menuWidget.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace footerTest {

FooterWorld::FooterWorld(const FooterSetup &setup)
{
    Utils::setAppMode(setup.mode);
    Utils::setSelectedOrderType(setup.orderType);
    Branch branch;
    branch.id = u"b-1"_s;
    branch.isPickup = setup.pickupBranch;
    Branch::setCurrent(branch);
    Utils::setToken(setup.signedIn ? u"token-1"_s : QString());
    // The set's product has a picture, so it flies to the cart.
    QJsonObject withOptions = orderingTest::menuProduct(u"p2"_s, u"Бууз"_s, u"g1"_s, u"c1"_s, true);
    withOptions.insert(u"imageUrl"_s, office.url(u"img/p2.png"_s).toString());
    const QJsonArray products{
        orderingTest::menuProduct(u"p1"_s, u"Цуйван"_s, u"g1"_s, u"c1"_s), withOptions,
        orderingTest::menuProduct(u"p3"_s, u"Салат"_s, u"g1"_s, u"c2"_s)};
    // Its options: none to choose, so the selector adds it as it stands.
    office.on("GET", u"product/subproducts"_s, kelmtest::FakeResponse::envelope(QJsonArray()));
    office.on("GET", u"branch/menu"_s,
              kelmtest::FakeResponse::envelope(orderingTest::menuJson(1, products)));
    // The kiosk's device detail is not this world's business.
    office.on("GET", u"device/detail"_s, kelmtest::FakeResponse::error(u"төхөөрөмж алга"_s));
    configure([&setup](Config &config) {
        config.kioskIdleTickMs = static_cast<int>(setup.tick.count());
        config.kioskIdleAnswerMs = static_cast<int>(setup.autoAnswer.count());
    });
    if (openWindow(setup.window)) {
        provider->initSale();
    }
}

MenuWidget *FooterWorld::openMenu()
{
    // Without a navigator there is nothing to push the screen onto, so the caller gets null.
    if (!navigator) {
        return nullptr;
    }
    auto *menu = new MenuWidget({.branchId = u"b-1"_s, .kioskHeader = true}, *provider, nullptr);
    // Listens before the push, so that a signal sent while the screen is being pushed is recorded
    // too.
    QSignalSpy loaded(menu, &MenuWidget::menuLoaded);
    // The callback holds its own share of the record, so a late close still has somewhere to
    // write.
    detached(navigator->push(menu), navigator, [closed = m_closed](const QVariant &value) {
        closed->done = true;
        closed->value = value;
    });
    if (!loaded.wait(kelmtest::peerTimeout) || !loaded.first().first().toBool()) {
        return nullptr;
    }
    return menu;
}

Product FooterWorld::product(const QString &id) const
{
    for (const Product &product : provider->menu().products) {
        if (product.id == id) {
            return product;
        }
    }
    // An unknown id gives a default product with an empty id, not a failure.
    return {};
}

MyAlertDialog *FooterWorld::question() const
{
    return kelmtest::topQuestion(*navigator);
}

bool FooterWorld::answer(const QString &key) const
{
    return kelmtest::answerQuestion(*navigator, key);
}

}  // namespace footerTest
