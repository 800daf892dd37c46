// An order whose answer was lost reaches the bill once: the back office holds it past the
// time-out and applies it late, and the next confirm finds it instead of sending it again. A
// waiter's round at a table (added to the table's sale, or the table's new sale) puts its lines
// on the bill once and closes the cart as a sent order does; a kiosk's order makes one sale,
// which the next pay joins (not an earlier customer's paid order just like it). A lost round or payment that never reached the back office still
// goes, even when the sale holds an earlier one just like it.

#include "sandboxFixture.h"
#include "staff.h"

#include "components/dialogs/myAlertDialog.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "models/memberSale.h"
#include "models/product.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/paymentHub.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/menu/modal/cartModal.h"
#include "widgets/menu/payment/paymentWidget.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::ModeScope;
using sandboxtest::ProgramWindow;
using sandboxtest::SandboxFixture;

namespace {

const QString dish = u"Бууз"_s;

void signInAs(SandboxFixture &fixture, const QString &phone)
{
    const std::optional<sandbox::Account> account = sandbox::Staff::demo().find(phone);
    if (account) {
        fixture.signInAs(*account);
    } else {
        Utils::setToken(QString());
    }
}

// Two portions of the dish in the cart of a new order.
void cartOfTwo(SandboxFixture &fixture, DataProvider &provider)
{
    provider.initSale();
    const Parsed<Product> product = Product::fromJson(fixture.sandbox().world().catalogue.product(dish));
    if (product) {
        provider.addMemberSaleItemQty(product.value(), std::nullopt, 2);
    }
}

// The cart sent as the table's first round; the sale made, without an id when it was not.
MemberSale firstRound(SandboxFixture &fixture, const DataProvider &provider, const QString &tableNo)
{
    MemberSale order = *provider.memberSale();
    order.branchId = fixture.dineInId();
    order.orderType = OrderType::vip;
    order.tableNo = tableNo;
    order.items = provider.saleItems();
    Parsed<std::optional<MemberSale>> made = dataToMemberSale(QCoro::waitFor(MemberSale::requestCreate(order)));
    return made && *made ? **made : MemberSale();
}

// The sandbox's open sales at `tableNo` (a pager's number on a kiosk).
QList<QJsonObject> openSalesAt(SandboxFixture &fixture, const QString &tableNo)
{
    QList<QJsonObject> sales;
    for (const QJsonValue sale : fixture.sandbox().world().sales) {
        if (sale[u"tableNo"_s].toString() == tableNo && sale[u"orderStatus"_s].toInt() == enumIndex(OrderStatus::under_payment)) {
            sales.append(sale.toObject());
        }
    }
    return sales;
}

// How many lines of the dish each open sale at `tableNo` holds.
QList<int> dishLinesAt(SandboxFixture &fixture, const QString &tableNo)
{
    const QString dishId = fixture.sandbox().world().catalogue.product(dish).value(u"id"_s).toString();
    QList<int> counts;
    for (const QJsonObject &sale : openSalesAt(fixture, tableNo)) {
        const QJsonArray lines = sale[u"items"_s].toArray();
        counts.append(int(std::count_if(lines.begin(), lines.end(),
                                        [&dishId](const QJsonValue &line) { return line[u"productId"_s] == dishId; })));
    }
    return counts;
}

// Opens the cart page over the provider's cart; `closed` is set when it closes.
CartPage *openCart(SandboxFixture &fixture, ProgramWindow &app, std::shared_ptr<QVariant> closed)
{
    detached(cartModal(fixture.dineInId(), app.provider, nullptr), app.navigator,
             [closed](const QVariant &value) { *closed = value.isNull() ? u"closed"_s : value; });
    const bool opened = QTest::qWaitFor([&app] { return qobject_cast<CartPage *>(app.navigator->top()); },
                                        kelmtest::peerTimeout);
    return opened ? qobject_cast<CartPage *>(app.navigator->top()) : nullptr;
}

// The cart's confirm button, titled by its translation key.
QAbstractButton *confirmButton(CartPage *page, const QString &key)
{
    const QList<QAbstractButton *> buttons = page->findChildren<QAbstractButton *>();
    const auto found = std::find_if(buttons.cbegin(), buttons.cend(), [&key](const QAbstractButton *button) {
        return button->text().compare(Lang::get(key), Qt::CaseInsensitive) == 0;
    });
    return found == buttons.cend() ? nullptr : *found;
}

bool topIs(ProgramWindow &app, const char *className)
{
    return QTest::qWaitFor([&] { return app.navigator->top() && app.navigator->top()->inherits(className); },
                           kelmtest::peerTimeout);
}

// The kiosk's questions before payment: the customer's number, the pager's, the e-receipt.
bool answerKioskQuestions(ProgramWindow &app, const QString &pager)
{
    return topIs(app, "CustomerNumberDialog") && kelmtest::answerNumber(*app.navigator, u"7"_s)
        && topIs(app, "ConusNumberDialog") && kelmtest::answerNumber(*app.navigator, pager)
        && topIs(app, "EbarimtContent") && kelmtest::answerReceipt(*app.navigator, true);
}

}  // namespace

class TestSandboxOrdersOnce : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Lang::install(initializeI18n());
        setCurrentLanguageCode(u"mn"_s);
    }

    void tableRoundReachesTheBillOnce_data()
    {
        QTest::addColumn<bool>("open");  // the table already has its sale
        QTest::newRow("the next round of the table's sale") << true;
        QTest::newRow("the table's first round") << false;
    }

    void tableRoundReachesTheBillOnce()
    {
        QFETCH(bool, open);
        SandboxFixture fixture(DemoRole::waiter);
        QVERIFY(fixture.started());
        ProgramWindow app;
        QVERIFY(app.opened);
        const ModeScope waiter(AppMode::waiter, OrderType::vip);
        signInAs(fixture, u"88000004"_s);
        kelmtest::FakeBackOffice &office = fixture.sandbox().backOffice();
        const QString tableNo = u"21"_s;
        setCurrentTableNo(tableNo);
        cartOfTwo(fixture, *app.provider);
        if (open) {
            // The first round, taken earlier.
            const MemberSale first = firstRound(fixture, *app.provider, tableNo);
            QVERIFY(!first.id.isEmpty());
            app.provider->setMemberSaleId(first.id);
        }
        const QString route = open ? u"member/sale/add/items"_s : u"member/sale/create"_s;
        const qsizetype sentBefore = office.requests("POST", route).size();
        const auto closed = std::make_shared<QVariant>();
        CartPage *page = openCart(fixture, app, closed);
        QVERIFY(page);
        QAbstractButton *confirm = confirmButton(page, u"to_order"_s);
        QVERIFY(confirm);
        // A new table sale asks the customer's number first.
        const auto answerCustomer = [&] { return open || (topIs(app, "CustomerNumberDialog") && kelmtest::answerNumber(*app.navigator, u"5"_s)); };

        {
            const kelmtest::ShortReceiveTimeout quick;
            office.hold("POST", route);
            QVERIFY(kelmtest::tap(confirm));
            QVERIFY(answerCustomer());
            QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        }
        office.release();  // the back office applies it late
        QVERIFY(kelmtest::closeOverlay());
        QCOMPARE(app.navigator->top(), page);
        QCOMPARE(closed->isValid(), false);
        QVERIFY(kelmtest::tap(confirm));
        QVERIFY(answerCustomer());

        QTRY_COMPARE_WITH_TIMEOUT(*closed, QVariant(u"back"_s), kelmtest::peerTimeout);
        QVERIFY(office.settle());
        QCOMPARE(office.requests("POST", route).size(), sentBefore + 1);
        // One sale at the table, holding this round once (after the first one).
        QCOMPARE(dishLinesAt(fixture, tableNo), QList<int>{open ? 2 : 1});
    }

    void kioskOrderIsMadeOnce()
    {
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        ProgramWindow app;
        QVERIFY(app.opened);
        const ModeScope kiosk(AppMode::kiosk, OrderType::restaurant);
        signInAs(fixture, sandbox::Staff::demo().kiosk().phone);
        kelmtest::FakeBackOffice &office = fixture.sandbox().backOffice();
        const QString pager = u"12"_s;
        cartOfTwo(fixture, *app.provider);
        // An earlier customer's order just like it, paid: not the one to join.
        MemberSale earlier = *app.provider->memberSale();
        earlier.branchId = fixture.dineInId();
        earlier.tableNo = pager;
        earlier.customerNo = 7;
        earlier.items = app.provider->saleItems();
        const Parsed<std::optional<MemberSale>> paid = dataToMemberSale(QCoro::waitFor(MemberSale::requestCreate(earlier)));
        QVERIFY(paid && *paid);
        const OrderedJson cash = MemberSale::toMapPay((*paid)->id, earlier.branchId, paymentTypes::cash, (*paid)->pricePay);
        QVERIFY(QCoro::waitFor(MemberSale::requestPay(cash)).status);
        const qsizetype madeBefore = office.requests("POST", u"member/sale/create"_s).size();
        const auto closed = std::make_shared<QVariant>();
        CartPage *page = openCart(fixture, app, closed);
        QVERIFY(page);
        QAbstractButton *pay = confirmButton(page, u"pay1"_s);
        QVERIFY(pay);

        {
            const kelmtest::ShortReceiveTimeout quick;
            office.hold("POST", u"member/sale/create"_s);
            QVERIFY(kelmtest::tap(pay));
            QVERIFY(answerKioskQuestions(app, pager));
            QVERIFY(topIs(app, "MyAlertDialog"));
        }
        QCOMPARE(kelmtest::topQuestion(*app.navigator)->note(), Lang::get(u"may_have_been_saved"_s));
        office.release();
        QVERIFY(kelmtest::answerQuestionTitled(*app.navigator, u"Болсон"_s));
        // The payment screen closed; the cart is as it was.
        QTRY_COMPARE_WITH_TIMEOUT(app.navigator->top(), page, kelmtest::peerTimeout);
        QCOMPARE(app.provider->memberSale()->no, 0);

        QVERIFY(kelmtest::tap(pay));
        QVERIFY(answerKioskQuestions(app, pager));
        QVERIFY(topIs(app, "PaymentWidget"));
        QTRY_VERIFY_WITH_TIMEOUT(app.provider->memberSale()->no > 0, kelmtest::peerTimeout);
        QVERIFY(office.settle());
        QCOMPARE(office.requests("POST", u"member/sale/create"_s).size(), madeBefore + 1);
        QCOMPARE(dishLinesAt(fixture, pager), QList<int>{1});
        // The screen pays the sale the first create made.
        const QString made = openSalesAt(fixture, pager).value(0).value(u"id"_s).toString();
        QCOMPARE(app.provider->memberSale()->id, made);
        QTRY_COMPARE_WITH_TIMEOUT(app.hub->currentSaleId(), std::optional(made), kelmtest::peerTimeout);
    }

    void lostChangeThatNeverLandedGoes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("the same round again") << u"member/sale/add/items"_s;
        QTest::newRow("an instalment of the same amount again") << u"member/sale/pay"_s;
    }

    void lostChangeThatNeverLandedGoes()
    {
        QFETCH(QString, route);
        SandboxFixture fixture(DemoRole::waiter);
        QVERIFY(fixture.started());
        signInAs(fixture, u"88000004"_s);
        kelmtest::FakeBackOffice &office = fixture.sandbox().backOffice();
        const QString tableNo = u"22"_s;
        ProgramWindow app;
        QVERIFY(app.opened);
        cartOfTwo(fixture, *app.provider);
        const MemberSale sale = firstRound(fixture, *app.provider, tableNo);
        QVERIFY(!sale.id.isEmpty());
        const auto change = [&] {
            return route == u"member/sale/pay"_s
                       ? MemberSale::requestPay(MemberSale::toMapPay(sale.id, sale.branchId, paymentTypes::cash, sale.pricePay / 4))
                       : MemberSale::requestAddSaleItems(sale.id, app.provider->saleItems());
        };
        QVERIFY(QCoro::waitFor(change()).status);
        {
            const kelmtest::ShortReceiveTimeout quick;
            office.hold("POST", route);
            QVERIFY(QCoro::waitFor(change()).mayHaveLanded);
        }
        // Never released: it did not reach the back office.

        QVERIFY(QCoro::waitFor(change()).status);
        QCOMPARE(office.requests("POST", route).size(), 3);
        if (route == u"member/sale/pay"_s) {
            QCOMPARE(openSalesAt(fixture, tableNo).value(0)[u"payments"_s].toArray().size(), 2);
        } else {
            QCOMPARE(dishLinesAt(fixture, tableNo), QList<int>{3});
        }
    }
};

KELM_TEST(TestSandboxOrdersOnce)
#include "tst_sandboxOrdersOnce.moc"
