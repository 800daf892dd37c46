// The cart page: it closes once when the last line goes, its pickup chips, and the confirm
// chain per mode up to the payment page or the VIP order at the back office.

#include "cartWorld.h"

#include "components/appBars/pageAppBar.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/memberSale.h"
#include "models/secureStorage.h"
#include "models/pickupTime.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "support/accessibleLookup.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/menu/modal/cartModal.h"
#include "widgets/menu/payment/paymentSession.h"
#include "widgets/menu/payment/paymentWidget.h"
#include "widgets/menu/tiles/cartTile.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using cartTest::CartWorld;
using kelmtest::FakeResponse;
using kelmtest::findAccessible;

namespace {

// With `customPager` the sale number type is 0, and the kiosk chain then asks for a pager number;
// with 1 it does not. The pager numbers the tests type (5, 12 and 21) lie within the 1 to 30 given
// here. The late closing hour is a default that pickupChips() replaces.
QJsonObject cartPageBranch(bool hasCustomer, bool customPager)
{
    QJsonObject branch = kelmtest::branchJson(u"b-1"_s, true);
    branch.insert(u"hasCustomer"_s, hasCustomer);
    branch.insert(u"saleNoType"_s, customPager ? 0 : 1);
    branch.insert(u"conusStartNo"_s, 1);
    branch.insert(u"conusEndNo"_s, 30);
    branch.insert(u"pickupClosedHour"_s, u"23:59:00"_s);
    return branch;
}

// The class name of the top page, or an empty string when there is none. Comparing names lets a
// test wait for a dialog without including its header, but renaming such a class breaks the test
// at run time, not at compile time.
QString cartPageTopName(Navigator *navigator)
{
    QWidget *top = navigator->top();
    return top ? QString::fromLatin1(top->metaObject()->className()) : QString();
}

// What the back office received after the setup (the role and the branch), as
// "METHOD path?query".
QStringList cartPageRequests(const kelmtest::FakeBackOffice &office)
{
    QStringList seen;
    for (const kelmtest::RecordedRequest &request : office.requests()) {
        if (request.path != u"branch"_s && request.path != u"device/members"_s) {
            seen.append(QString::fromLatin1(request.method) + u' ' + request.path
                        + (request.query.isEmpty() ? QString()
                                                   : u'?' + QString::fromUtf8(request.query)));
        }
    }
    return seen;
}

}  // namespace

// Runs the real cart page against the fake back office. Each test, and each row of a table, gets a
// new world from init() and gives it back in cleanup(). The usual order is mode and order type,
// then cart lines, then openCart(), then confirm() and the answers to whatever dialogs come on
// top.
class TestCartPage : public QObject {
    Q_OBJECT
    std::unique_ptr<CartWorld> m_world;
    // Owned here; the world holds only a plain pointer to it. Null unless useKioskRole() ran.
    std::unique_ptr<DeviceHub> m_hub;
    // Set only together with the redirected SecureStorage location, so cleanup() takes it as the
    // sign that the location must be put back.
    std::unique_ptr<QTemporaryDir> m_store;

    // An empty number stands for dismissing the dialog, as the "dismissed" rows of
    // kioskChain_data() use it.
    bool answerNumber(const QString &number) { return kelmtest::answerNumber(*m_world->navigator, number); }
    bool answerReceipt(bool accept) { return kelmtest::answerReceipt(*m_world->navigator, accept); }

    // This device is a kiosk role of the back office with these kiosk settings.
    void useKioskRole(const QJsonObject &kiosk)
    {
        // The ids agree with the rest of the setup: the branch is the b-1 of cartPageBranch(), and
        // the kiosk settings name the same bm-1 as their member.
        const QJsonObject role{{u"id"_s, u"bm-1"_s},  {u"branchId"_s, u"b-1"_s},
                               {u"memberId"_s, u"m-1"_s}, {u"deviceId"_s, u"d-1"_s},
                               {u"memberType"_s, 2},      {u"lang"_s, u"mn"_s},
                               {u"pin"_s, u"1111"_s},     {u"kiosk"_s, kiosk}};
        m_world->office.on("POST", u"device/members"_s,
                           FakeResponse::envelope(QJsonArray{role}));
        // The hub keeps the roles in a store of the test's own.
        m_store = std::make_unique<QTemporaryDir>();
        // Must come before the hub is made and asks for its roles, or they would go to the default
        // store. The process id in the name keeps test processes running side by side apart.
        SecureStorage::setLocation(m_store->filePath(u".secure_cache"_s),
                                   u"KelmTestCartPage-"_s
                                       + QString::number(QCoreApplication::applicationPid()));
        // Handed to the cart page, not made the window's: the page reads the hub it was given.
        m_hub = std::make_unique<DeviceHub>();
        // openCart() hands over this pointer as it is at that moment, so useKioskRole() has to be
        // called before the page opens.
        m_world->devices = m_hub.get();
        // Runs the event loop until the request is finished, so the caller can read the role right
        // away.
        QCoro::waitFor(m_hub->reqMembers());
    }

private Q_SLOTS:
    // Runs before each row too, so no cart line, canned response or recorded request passes from
    // one row to the next. The new world also sets the app mode and order type back to waiter and
    // restaurant.
    void init()
    {
        m_world = std::make_unique<CartWorld>();
        QVERIFY(m_world->ready());
    }

    // Runs after a failed check as well, which is why the storage location and the clock are
    // restored here and not at the end of the tests that change them. The location is put back
    // before the temporary directory is deleted, so the storage never points at a removed folder.
    void cleanup()
    {
        m_hub.reset();
        if (m_store) {
            SecureStorage::setLocation(QString(), QString());  // back to the default store
            m_store.reset();
        }
        m_world.reset();
        Clock::setSource({});
    }

    // The cart is already empty when notifyCartAdd() gives the page a second occasion to close.
    // The depth is what shows a double close: one pop leaves depth - 1, a second would take away
    // the page underneath too. The result is an invalid QVariant, unlike the "back" that a sent
    // VIP order completes with.
    void closesOnceWhenTheLastLineGoes()
    {
        m_world->addPlain(u"tea"_s, 1);
        const auto closed = m_world->openCart(cartPageBranch(false, false));
        QVERIFY(m_world->cartPage());
        const int depth = m_world->navigator->depth();
        m_world->provider->removeAllMemberSaleItem(m_world->product(u"tea"_s));
        m_world->provider->notifyCartAdd();
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        QVERIFY(!closed->value.isValid());
        QCOMPARE(m_world->navigator->depth(), depth - 1);
    }

    // A kiosk's cart page: the lines' buttons keep off the window's sides, the first line keeps
    // 16 below the app bar, and the pay bar's close button is a circle, not stretched to the
    // bar's height.
    void kioskPageKeepsItsPlaces_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("portrait kiosk") << QSize(1080, 1920);
        QTest::newRow("landscape") << QSize(1920, 1080);
    }

    void kioskPageKeepsItsPlaces()
    {
        QFETCH(QSize, size);
        // Mode and window size are set before the page opens, so it is built as a kiosk page at
        // this size. The layout is measured only after the page has taken the whole window.
        Utils::setAppMode(AppMode::kiosk);
        m_world->window->resize(size);
        m_world->addPlain(u"tea"_s, 1);
        m_world->addSet(u"burger"_s, u"S1"_s, 1, {{u"Cheese"_s, 1, 500}});
        m_world->openCart(cartPageBranch(false, false));
        CartPage *page = m_world->cartPage();
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->size(), size, kelmtest::peerTimeout);
        QWidget *window = page->window();
        const QList<CartTile *> tiles = page->findChildren<CartTile *>();
        QVERIFY(!tiles.isEmpty());
        for (const CartTile *tile : tiles) {
            for (QAbstractButton *button : tile->findChildren<QAbstractButton *>()) {
                // Hidden buttons may have no meaningful place, so only those that would show with
                // the page are measured.
                if (!button->isVisibleTo(page)) {
                    continue;
                }
                const QRect shown(button->mapTo(window, QPoint()), button->size());
                // QRect::right() is the last column inside the rectangle, left + width - 1. In a
                // window 1080 wide it may be 1071 at most, which leaves columns 1072 to 1079, 8
                // pixels, free; on the left, column 8 is the first one allowed.
                QVERIFY2(shown.left() >= 8 && shown.right() < window->width() - 8,
                         qPrintable(button->accessibleName() + u" at "_s + QString::number(shown.left())
                                    + u".."_s + QString::number(shown.right())));
            }
        }
        // The price shows whole, its ₮ clear of the edit and step controls.
        for (const CartTile *tile : tiles) {
            const auto *price = tile->findChild<MyText *>(u"cartTilePrice"_s);
            const auto *controls = tile->findChild<QWidget *>(u"cartTileControls"_s);
            QVERIFY(price && controls);
            // The sign is the last character, so a price cut short at its end would fail here.
            QVERIFY2(price->shownText().endsWith(u"₮"_s), qPrintable(price->shownText()));
            // Both positions are in the tile's coordinates. Mapping x = width gives the first
            // column after the price, so the difference below is the exact gap: a price ending at
            // 300 needs controls from 308 on.
            const int priceEnd = price->mapTo(tile, QPoint(price->width(), 0)).x();
            const int controlsStart = controls->mapTo(tile, QPoint()).x();
            QVERIFY2(controlsStart - priceEnd >= 8,
                     qPrintable(QString::number(priceEnd) + u" to "_s + QString::number(controlsStart)));
        }
        // QRect::bottom() is the last row inside the bar, so + 1 gives the first row below it.
        // With a bar 60 high at the top, bottom() is 59, barEnd is 60, and the first tile may
        // start at 76 or lower.
        const int barEnd = page->findChild<PageAppBar *>()->geometry().bottom() + 1;
        // findChildren() promises no order from top to bottom, so the topmost tile is searched
        // for. Starting from the page's height lets any tile inside the page win.
        int firstTop = page->height();
        for (const CartTile *tile : tiles) {
            firstTop = std::min(firstTop, tile->mapTo(page, QPoint()).y());
        }
        QVERIFY2(firstTop - barEnd >= 16, qPrintable(QString::number(firstTop - barEnd)));
        QAbstractButton *close = nullptr;
        for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
            // Found by its translated name, so the test holds in whichever language is loaded. If
            // several buttons share the name, the last one found is measured.
            if (button->accessibleName() == Lang::get(u"close"_s)) {
                close = button;
            }
        }
        QVERIFY(close);
        QCOMPARE(close->width(), close->height());
    }

    // Each row gives the answers typed in and what must be left afterwards. An empty number means
    // "dismissed" where the branch asks for it and "never asked" where it does not. `paid` tells
    // whether the chain reaches the payment page; `customerNo` and `tableNo` are the numbers kept
    // at the end, also when the chain stops halfway.
    void kioskChain_data()
    {
        QTest::addColumn<bool>("hasCustomer");
        QTest::addColumn<bool>("customPager");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("pager");
        QTest::addColumn<bool>("receipt");  // the e-receipt choice is continued
        QTest::addColumn<bool>("paid");
        QTest::addColumn<std::optional<int>>("customerNo");
        QTest::addColumn<QString>("tableNo");
        QTest::addColumn<bool>("noVat");  // the kiosk's role gives no e-receipt
        QTest::newRow("customer and pager") << true << true << u"7"_s << u"12"_s << true << true
                                            << std::optional<int>(7) << u"12"_s << false;
        // `receipt` is false here but is never used: no e-receipt dialog opens, and the chain
        // still reaches payment.
        QTest::newRow("no VAT kiosk skips the e-receipt")
            << true << true << u"7"_s << u"12"_s << false << true << std::optional<int>(7)
            << u"12"_s << true;
        QTest::newRow("no customer asked") << false << true << QString() << u"5"_s << true
                                           << true << std::optional<int>() << u"5"_s << false;
        QTest::newRow("automatic numbers") << false << false << QString() << QString() << true
                                           << true << std::optional<int>() << QString() << false;
        // The first dialog already ends the chain, yet the expected table is empty: the old number
        // set by the test must be gone even then.
        QTest::newRow("customer dismissed") << true << true << QString() << QString() << false
                                            << false << std::optional<int>() << QString() << false;
        QTest::newRow("pager dismissed keeps the customer")
            << true << true << u"9"_s << QString() << false << false << std::optional<int>(9)
            << QString() << false;
        QTest::newRow("e-receipt dismissed keeps both numbers")
            << true << true << u"3"_s << u"21"_s << false << false << std::optional<int>(3)
            << u"21"_s << false;
    }

    // Follows the chain in its fixed order: customer number, pager number, e-receipt, payment.
    // Each step is answered only if the row's earlier answers let the chain get that far; waiting
    // for a dialog that cannot come would run into the time-out.
    void kioskChain()
    {
        QFETCH(bool, hasCustomer);
        QFETCH(bool, customPager);
        QFETCH(QString, customer);
        QFETCH(QString, pager);
        QFETCH(bool, receipt);
        QFETCH(bool, paid);
        QFETCH(std::optional<int>, customerNo);
        QFETCH(QString, tableNo);
        QFETCH(bool, noVat);
        Utils::setAppMode(AppMode::kiosk);
        if (noVat) {
            useKioskRole(QJsonObject{{u"id"_s, u"k-1"_s},
                                     {u"branchId"_s, u"b-1"_s},
                                     {u"branchMemberId"_s, u"bm-1"_s},
                                     {u"floorNo"_s, 1},
                                     {u"isPrint"_s, false},
                                     {u"isNoVat"_s, true},
                                     {u"printerName"_s, QString()}});
            // Confirms that the role has reached the hub, so a failure later on points at the page
            // and not at the setup.
            QVERIFY(m_hub->currentDeviceMember().kiosk.isNoVat);
        }
        // A number left from an earlier order. No row expects "old", so the chain must replace or
        // clear it.
        setCurrentTableNo(u"old"_s);
        m_world->addPlain(u"tea"_s, 1);
        m_world->openCart(cartPageBranch(hasCustomer, customPager));
        CartPage *page = m_world->cartPage();
        QVERIFY(page);
        page->confirm();
        if (hasCustomer) {
            QTRY_COMPARE_WITH_TIMEOUT(cartPageTopName(m_world->navigator), u"CustomerNumberDialog"_s,
                                      kelmtest::peerTimeout);
            QVERIFY(answerNumber(customer));
        }
        // A dismissed customer dialog ends the chain, so the pager is awaited only when no
        // customer was asked for or one was given.
        if (customPager && (!hasCustomer || !customer.isEmpty())) {
            QTRY_COMPARE_WITH_TIMEOUT(cartPageTopName(m_world->navigator), u"ConusNumberDialog"_s,
                                      kelmtest::peerTimeout);
            QVERIFY(answerNumber(pager));
        }
        // Asked only when no earlier step was dismissed and the kiosk gives e-receipts. With
        // customer "9" and an empty pager the second part is false, so the page must simply stay;
        // with "7", "12" and `noVat` only the last part is false, and payment follows directly.
        const bool asked = (!hasCustomer || !customer.isEmpty())
                           && (!customPager || !pager.isEmpty()) && !noVat;
        if (asked) {
            QTRY_COMPARE_WITH_TIMEOUT(cartPageTopName(m_world->navigator), u"EbarimtContent"_s, kelmtest::peerTimeout);
            QVERIFY(answerReceipt(receipt));
        }
        if (paid) {
            QTRY_COMPARE_WITH_TIMEOUT(cartPageTopName(m_world->navigator), u"PaymentWidget"_s, kelmtest::peerTimeout);
        } else {
            // The chain ends from the event loop after the dialog has gone, so the page is checked
            // only once it is no longer confirming. It must be the same page object, not a
            // reopened one.
            QTRY_VERIFY_WITH_TIMEOUT(!page->isConfirming(), kelmtest::peerTimeout);
            QCOMPARE(m_world->cartPage(), page);
        }
        QCOMPARE(currentCustomerNo(), customerNo);
        QCOMPARE(currentTableNo(), tableNo);
        // Up to the payment page a kiosk sends nothing: the sale is not created by confirming the
        // cart.
        QVERIFY(cartPageRequests(m_world->office).isEmpty());
    }

    void otherModesAskOnlyTheReceipt_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::newRow("waiter") << AppMode::waiter;
        QTest::newRow("manager") << AppMode::manager;
    }

    // The branch wants both a customer and a pager number, yet the e-receipt must be the first
    // dialog these modes show. An accepted receipt leaves the bill type at person, and the payment
    // session is not a VIP one, since the world's order type is restaurant.
    void otherModesAskOnlyTheReceipt()
    {
        QFETCH(AppMode, mode);
        Utils::setAppMode(mode);
        m_world->addPlain(u"tea"_s, 1);
        m_world->openCart(cartPageBranch(true, true));
        QVERIFY(m_world->cartPage());
        m_world->cartPage()->confirm();
        QTRY_COMPARE_WITH_TIMEOUT(cartPageTopName(m_world->navigator), u"EbarimtContent"_s, kelmtest::peerTimeout);
        QVERIFY(answerReceipt(true));
        QTRY_COMPARE_WITH_TIMEOUT(cartPageTopName(m_world->navigator), u"PaymentWidget"_s, kelmtest::peerTimeout);
        QCOMPARE(Utils::ebarimtBillType(), EbarimtType::person);
        const auto *payment = qobject_cast<PaymentWidget *>(m_world->navigator->top());
        QVERIFY(payment && !payment->session().isVip());
    }

    // Each entry of `lines` is "productId quantity discountedPrice" as sent. At VIP table 5 the
    // room charge is 10 percent of the other lines: 2 × 10000 + 10000 + 500 = 30500, so 3050.
    // Without a table there is no room line, and an existing sale gets neither the box nor the
    // room. `tableNo` is compared only when the body is an object.
    void vipSends_data()
    {
        QTest::addColumn<QString>("saleId");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QJsonValue>("tableNo");
        QTest::newRow("new sale, no room charge")
            << QString() << QString() << QStringList{u"POST member/sale/create"_s}
            << QStringList{u"tea 2 10000"_s, u"soup 1 10000"_s, u"box 1 500"_s}
            << QJsonValue(QJsonValue::Null);
        QTest::newRow("new sale at a VIP table")
            << QString() << u"5"_s << QStringList{u"POST member/sale/create"_s}
            << QStringList{u"tea 2 10000"_s, u"soup 1 10000"_s, u"box 1 500"_s,
                           u"room 1 3050"_s}
            << QJsonValue(u"5"_s);
        // The sale is read first: a lost round is told by the lines it added.
        QTest::newRow("existing sale") << u"s-9"_s << u"5"_s
                                       << QStringList{u"GET member/sale/get?id=s-9"_s,
                                                      u"POST member/sale/add/items?saleId=s-9"_s}
                                       << QStringList{u"tea 2 10000"_s, u"soup 1 10000"_s}
                                       << QJsonValue();
    }

    void vipSends()
    {
        QFETCH(QString, saleId);
        QFETCH(QString, table);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, lines);
        QFETCH(QJsonValue, tableNo);
        Utils::setOrderType(OrderType::vip);
        setCurrentTableNo(table);
        // product() returns a copy, so the packaging reaches the menu only through putInMenu().
        // That has to happen before addPlain(), which looks the product up by id. With both
        // package quantities at 1, one soup brings one box of 500.
        Product soup = m_world->product(u"soup"_s);
        soup.toTake = true;
        soup.packageId = u"box"_s;
        soup.packageQty = 1;
        soup.packageInQty = 1;
        m_world->putInMenu(soup);
        m_world->provider->menu().packages = {{.id = u"box"_s, .name = u"Box"_s, .price = 500}};
        m_world->addPlain(u"tea"_s, 2);
        m_world->addPlain(u"soup"_s, 1);
        // Having a sale id is what sends the page down the "add items" path and not the "create"
        // path.
        if (!saleId.isEmpty()) {
            m_world->provider->setMemberSaleId(saleId);
        }
        // All three routes answer in every row, so a wrong choice by the page shows up in the
        // compared request list and not as a missing response.
        m_world->office.on("POST", u"member/sale/create"_s, FakeResponse::envelope(QJsonObject()));
        m_world->office.on("POST", u"member/sale/add/items"_s, FakeResponse::envelope());
        m_world->office.on("GET", u"member/sale/get"_s, FakeResponse::envelope());
        QJsonObject branch = cartPageBranch(false, true);
        // The space after the comma matters: table "5" must be recognised in a list written this
        // way.
        branch.insert(u"vipTable"_s, u"4, 5"_s);
        branch.insert(u"vipPercent"_s, 10);
        branch.insert(u"roomCharge"_s,
                      QJsonObject{{u"productId"_s, u"room"_s}, {u"name"_s, u"Өрөө"_s}});
        const auto closed = m_world->openCart(branch);
        QVERIFY(m_world->cartPage());
        m_world->cartPage()->confirm();
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        QCOMPARE(closed->value.toString(), u"back"_s);
        QCOMPARE(cartPageRequests(m_world->office), requests);

        // The order is in the last request of each row; for an existing sale the request before it
        // only reads the sale. The lines are either the whole body, as an array, or its "items".
        const QJsonValue body = m_world->office.requests().last().json();
        const QJsonArray items = body.isArray() ? body.toArray() : body[u"items"_s].toArray();
        QStringList sent;
        for (const QJsonValue &item : items) {
            sent.append(item[u"productId"_s].toString() + u' '
                        + QString::number(item[u"qty"_s].toDouble()) + u' '
                        + QString::number(item[u"discountedPrice"_s].toDouble()));
        }
        QCOMPARE(sent, lines);
        if (body.isObject()) {
            QJsonObject sale = body.toObject();
            // The lines were compared above. What remains is compared as a whole, so an additional
            // field fails the test just as a missing one does.
            sale.remove(u"items"_s);
            const QJsonObject expected{{u"id"_s, u""_s},
                                       {u"branchId"_s, u"b-1"_s},
                                       {u"customerNo"_s, 0},
                                       {u"tableNo"_s, tableNo},
                                       {u"orderType"_s, 4},
                                       {u"arrivalTime"_s, u"00:00:00"_s},
                                       {u"posApiBillType"_s, 1},
                                       {u"posApiCustomerNo"_s, QJsonValue::Null},
                                       {u"posApiCustomerName"_s, QJsonValue::Null}};
            QCOMPARE(sale, expected);
        }
    }

    // An error from the back office must leave everything as it was for another try: the page
    // open, nothing completed and the cart unchanged. The single recorded request also shows that
    // the second confirm() sent nothing.
    void failedSendKeepsThePage()
    {
        Utils::setOrderType(OrderType::vip);
        m_world->addPlain(u"tea"_s, 2);
        m_world->office.on("POST", u"member/sale/create"_s,
                           FakeResponse::error(u"Ширээ хаагдсан"_s));
        const auto closed = m_world->openCart(cartPageBranch(false, true));
        CartPage *page = m_world->cartPage();
        QVERIFY(page);
        page->confirm();
        page->confirm();  // a second tap while the first runs is ignored
        // The condition is tried at once, so this waits only because confirm() marks the page as
        // confirming before it returns.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isConfirming(), kelmtest::peerTimeout);
        QCOMPARE(cartPageRequests(m_world->office), QStringList{u"POST member/sale/create"_s});
        QVERIFY(!closed->done);
        QCOMPARE(m_world->cartLines(), u"tea 2"_s);
    }

    // Chips are named without a leading zero, so the slot offered as "00:30" is tapped as "0:30".
    // At 23:30 that slot is an hour ahead although its time of day is smaller. At 12:00 a slot at
    // 12:10 is only 10 minutes away, under the 14 needed, so the list is made anew and 12:20 is
    // selected, not the tapped time.
    void pickupChips_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QStringList>("offered");  // empty: as the page made them
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QTime>("arrival");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a later slot is taken")
            << QTime(12, 0) << QStringList() << u"12:50"_s << QTime(12, 50) << u"12:50"_s;
        QTest::newRow("after midnight, chosen at 23:30")
            << QTime(23, 30) << QStringList{u"23:50"_s, u"00:00"_s, u"00:30"_s} << u"0:30"_s
            << QTime(0, 30) << u"0:30"_s;
        QTest::newRow("inside 14 minutes, the list starts again")
            << QTime(12, 0) << QStringList{u"12:10"_s, u"12:40"_s} << u"12:10"_s
            << QTime(12, 20) << u"12:20"_s;
    }

    void pickupChips()
    {
        QFETCH(QTime, now);
        QFETCH(QStringList, offered);
        QFETCH(QString, tapped);
        QFETCH(QTime, arrival);
        QFETCH(QString, selected);
        const QDateTime clock(QDate(2026, 5, 4), now);
        // Set before the page opens, because the page makes its slots from the current time. The
        // clock stands still, so a slow run cannot push a slot over the 14-minute limit.
        Clock::setSource([clock] { return clock; });
        Utils::setOrderType(OrderType::pickup);
        m_world->addPlain(u"tea"_s, 1);
        QJsonObject branch = cartPageBranch(false, true);
        branch.insert(u"pickupClosedHour"_s, u"22:00:00"_s);
        m_world->openCart(branch);
        QVERIFY(m_world->cartPage());
        // The slots are one list shared with the page. It is replaced after opening, since the
        // page fills it itself, and showPickupTimes() then makes the chips from the new entries.
        if (!offered.isEmpty()) {
            PickUpTime::times().clear();
            for (const QString &slot : offered) {
                PickUpTime::times().append({QTime::fromString(slot, u"HH:mm"_s), false});
            }
            m_world->cartPage()->showPickupTimes();
        }
        QAccessibleInterface *chip = nullptr;
        // The assignment is intended: the lookup is repeated until the chip exists, and the last
        // result is kept for the press.
        QTRY_VERIFY_WITH_TIMEOUT(chip = findAccessible(m_world->cartPage(), QAccessible::Button, tapped),
                                 kelmtest::peerTimeout);
        kelmtest::pressAccessible(chip);  // a press clicks a moment later
        // Collects every selected slot and not just the first, so a previous choice left selected
        // beside the new one fails the comparison.
        const auto chosen = [] {
            QStringList selectedSlots;
            for (const PickUpTime &slot : PickUpTime::times()) {
                if (slot.selected) {
                    selectedSlots.append(QString::number(slot.time.hour()) + u':'
                                         + slot.time.toString(u"mm"_s));
                }
            }
            return selectedSlots;
        };
        QTRY_COMPARE_WITH_TIMEOUT(chosen(), QStringList{selected}, kelmtest::peerTimeout);
        // The arrival is a time of day in microseconds: 12:50 is 46,200,000 ms, so 46,200,000,000.
        // That is beyond a 32-bit int, hence the LL on the factor.
        QCOMPARE(Utils::arrivalTime(),
                 std::chrono::microseconds(arrival.msecsSinceStartOfDay() * 1000LL));
    }
};

KELM_TEST(TestCartPage)
#include "tst_cartPage.moc"
