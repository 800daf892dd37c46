// An order whose answer was lost reaches the bill once: the back office holds it past the
// time-out and applies it late, and the next confirm finds it instead of sending it again. A
// waiter's round at a table (added to the table's sale, or the table's new sale) puts its lines
// on the bill once and closes the cart as a sent order does, and a product added meanwhile goes
// alone; a kiosk's order makes one sale, which the next pay joins (not an earlier customer's
// paid order just like it, nor a later customer's). A lost round or payment that never reached
// the back office still goes, and one that did never stops a later one: an equal instalment,
// another gift card, the next rounds.

#include "sandboxFixture.h"
#include "staff.h"

#include "components/dialogs/myAlertDialog.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/resultRequest.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "models/giftcard.h"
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

// Portions of the demo's dishes added to the cart.
void addDishes(SandboxFixture &fixture, DataProvider &provider, const QList<std::pair<QString, double>> &dishes)
{
    for (const auto &[name, qty] : dishes) {
        const Parsed<Product> product = Product::fromJson(fixture.sandbox().world().catalogue.product(name));
        if (product) {
            provider.addMemberSaleItemQty(product.value(), std::nullopt, qty);
        }
    }
}

// Two portions of the dish in the cart of a new order.
void cartOfTwo(SandboxFixture &fixture, DataProvider &provider)
{
    provider.initSale();
    addDishes(fixture, provider, {{dish, 2}});
}

// A new cart of the dishes, as the lines of a round or an order.
QList<MemberSaleItem> linesOf(SandboxFixture &fixture, DataProvider &provider,
                              const QList<std::pair<QString, double>> &dishes)
{
    provider.initSale();
    addDishes(fixture, provider, dishes);
    return provider.saleItems();
}

// The sandbox's sale.
QJsonObject saleOf(SandboxFixture &fixture, const QString &saleId)
{
    for (const QJsonValue sale : fixture.sandbox().world().sales) {
        if (sale[u"id"_s].toString() == saleId) {
            return sale.toObject();
        }
    }
    return {};
}

// How many of the sale's lines, or payments, hold `value` under `key`.
int countIn(const QJsonObject &sale, const QString &list, const QString &key, const QJsonValue &value)
{
    const QJsonArray records = sale[list].toArray();
    return int(std::count_if(records.begin(), records.end(), [&](const QJsonValue &record) { return record[key] == value; }));
}

QString dishId(SandboxFixture &fixture, const QString &name)
{
    return fixture.sandbox().world().catalogue.product(name).value(u"id"_s).toString();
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

// A waiter's device at a table of the sandbox, signed in, whose sale holds a first round of two
// portions of the dish.
struct TableWithASale {
    explicit TableWithASale(const QString &tableNo) : fixture(DemoRole::waiter)
    {
        if (!fixture.started() || !app.opened) {
            return;
        }
        signInAs(fixture, u"88000004"_s);
        cartOfTwo(fixture, *app.provider);
        sale = firstRound(fixture, *app.provider, tableNo);
    }

    bool ready() const { return !sale.id.isEmpty(); }
    kelmtest::FakeBackOffice &office() { return fixture.sandbox().backOffice(); }

    SandboxFixture fixture;
    ProgramWindow app;
    MemberSale sale;
};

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
        // Found on the table: nothing is asked or sent again.
        QVERIFY(kelmtest::tap(confirm));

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

    // A waiter's round reaches the sale with its answer lost, after the cart read the sale; the
    // waiter adds a product and confirms: the cart finds the round on the bill and sends only
    // the product. A later round of the same dish on purpose goes.
    void roundFoundBeforeTheNextGoes()
    {
        const QString tableNo = u"24"_s;
        setCurrentTableNo(tableNo);
        TableWithASale table(tableNo);
        QVERIFY(table.ready());
        auto &[fixture, app, sale] = table;
        kelmtest::FakeBackOffice &office = table.office();
        const ModeScope waiter(AppMode::waiter, OrderType::vip);
        const auto openRound = [&](const QString &name, std::shared_ptr<QVariant> closed) {
            linesOf(fixture, *app.provider, {{name, 1}});
            app.provider->setMemberSaleId(sale.id);
            return openCart(fixture, app, std::move(closed));
        };
        const QString route = u"member/sale/add/items"_s;
        const auto closed = std::make_shared<QVariant>();
        CartPage *page = openRound(u"Цуйван"_s, closed);
        QVERIFY(page);
        QAbstractButton *confirm = confirmButton(page, u"to_order"_s);
        QVERIFY(confirm);
        {
            const kelmtest::ShortReceiveTimeout quick;
            office.hold("POST", route);
            QVERIFY(kelmtest::tap(confirm));
            QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        }
        office.release();  // applied late, when the cart had read the sale already
        QVERIFY(kelmtest::closeOverlay());
        QCOMPARE(app.navigator->top(), page);

        addDishes(fixture, *app.provider, {{dish, 1}});
        QVERIFY(kelmtest::tap(confirm));

        QTRY_COMPARE_WITH_TIMEOUT(*closed, QVariant(u"back"_s), kelmtest::peerTimeout);
        QVERIFY(office.settle());
        const QList<kelmtest::RecordedRequest> sent = office.requests("POST", route);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.last().json().toArray().size(), 1);
        QCOMPARE(sent.last().json()[0][u"productId"_s].toString(), dishId(fixture, dish));
        QCOMPARE(countIn(saleOf(fixture, sale.id), u"items"_s, u"productId"_s, dishId(fixture, u"Цуйван"_s)), 1);
        QCOMPARE(countIn(saleOf(fixture, sale.id), u"items"_s, u"productId"_s, dishId(fixture, dish)), 2);

        const auto again = std::make_shared<QVariant>();
        CartPage *later = openRound(u"Цуйван"_s, again);
        QVERIFY(later);
        QVERIFY(kelmtest::tap(confirmButton(later, u"to_order"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(*again, QVariant(u"back"_s), kelmtest::peerTimeout);
        QVERIFY(office.settle());
        QCOMPARE(office.requests("POST", route).size(), 3);
        QCOMPARE(countIn(saleOf(fixture, sale.id), u"items"_s, u"productId"_s, dishId(fixture, u"Цуйван"_s)), 2);
    }

    // The first change of a table's sale lands and its answer is lost: the sale read right
    // after finds it, and the changes after it go, each once.
    void laterChangeGoesAfterALostOne_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("an equal cash instalment") << u"member/sale/pay"_s;
        QTest::newRow("another gift card") << u"member/sale/giftcard/use"_s;
        QTest::newRow("later rounds") << u"member/sale/add/items"_s;
    }

    void laterChangeGoesAfterALostOne()
    {
        QFETCH(QString, route);
        TableWithASale table(u"23"_s);
        QVERIFY(table.ready());
        auto &[fixture, app, sale] = table;
        kelmtest::FakeBackOffice &office = table.office();
        const QByteArray method = route == u"member/sale/giftcard/use"_s ? "GET" : "POST";
        QList<ResultRequest> changes;
        if (route == u"member/sale/pay"_s) {
            const OrderedJson half = MemberSale::toMapPay(sale.id, sale.branchId, paymentTypes::cash, sale.pricePay / 2);
            changes = {[half] { return MemberSale::requestPay(half); }, [half] { return MemberSale::requestPay(half); }};
        } else if (method == "GET") {
            changes = {[&sale] { return Giftcard::requestUse(u"A1B2C3"_s, sale.id); },
                       [&sale] { return Giftcard::requestUse(u"B4C5D6"_s, sale.id); }};
        } else {
            for (const QList<std::pair<QString, double>> &round :
                 QList<QList<std::pair<QString, double>>>{{{u"Цуйван"_s, 2}}, {{u"Цуйван"_s, 2}, {dish, 1}}, {{dish, 1}}}) {
                const QList<MemberSaleItem> lines = linesOf(fixture, *app.provider, round);
                changes.append([&sale, lines] { return MemberSale::requestAddSaleItems(sale.id, lines); });
            }
        }
        kelmtest::cutNextAnswer(office, method, route);

        for (const ResultRequest &change : std::as_const(changes)) {
            const MyResult result = QCoro::waitFor(change());
            QVERIFY2(result.status, qPrintable(result.messageWS()));
        }

        QVERIFY(office.settle());
        QCOMPARE(office.requests(method, route).size(), changes.size());
        const QJsonObject held = saleOf(fixture, sale.id);
        if (route == u"member/sale/pay"_s) {
            QCOMPARE(countIn(held, u"payments"_s, u"paymentType"_s, paymentTypes::cash), 2);
            QCOMPARE(held[u"orderStatus"_s].toInt(), enumIndex(OrderStatus::paid));
        } else if (method == "GET") {
            QCOMPARE(countIn(held, u"payments"_s, u"paymentType"_s, paymentTypes::giftCard), 2);
        } else {
            QCOMPARE(countIn(held, u"items"_s, u"productId"_s, dishId(fixture, u"Цуйван"_s)), 2);
            QCOMPARE(countIn(held, u"items"_s, u"productId"_s, dishId(fixture, dish)), 3);
        }
    }

    // A kiosk's order of two dishes is lost past the time-out and applied late; a later
    // customer's order of one of them is a sale of its own, even when the kiosk cannot read
    // its sales.
    void laterOrderIsItsOwnSale_data()
    {
        QTest::addColumn<bool>("listRefused");
        QTest::newRow("the sales read") << false;
        QTest::newRow("the sales refused") << true;
    }

    void laterOrderIsItsOwnSale()
    {
        QFETCH(bool, listRefused);
        SandboxFixture fixture(DemoRole::kiosk);
        QVERIFY(fixture.started());
        ProgramWindow app;
        QVERIFY(app.opened);
        signInAs(fixture, sandbox::Staff::demo().kiosk().phone);
        kelmtest::FakeBackOffice &office = fixture.sandbox().backOffice();
        if (listRefused) {
            office.on("GET", u"member/sales/paging"_s, kelmtest::FakeResponse::error(u"Эрхгүй"_s, 403));
        }
        const auto order = [&](const QList<std::pair<QString, double>> &dishes) {
            MemberSale sale;
            sale.branchId = fixture.dineInId();
            sale.orderType = OrderType::restaurant;
            sale.customerNo = std::nullopt;
            sale.items = linesOf(fixture, *app.provider, dishes);
            return QCoro::waitFor(MemberSale::requestCreate(sale));
        };
        const QString route = u"member/sale/create"_s;
        const qsizetype before = office.requests("POST", route).size();
        {
            const kelmtest::ShortReceiveTimeout quick;
            office.hold("POST", route);
            QVERIFY(order({{dish, 1}, {u"Цуйван"_s, 1}}).mayHaveLanded);
        }
        office.release();

        const MyResult later = order({{u"Цуйван"_s, 1}});

        QVERIFY2(later.status, qPrintable(later.messageWS()));
        QVERIFY(office.settle());
        QCOMPARE(office.requests("POST", route).size(), before + 2);
        const QJsonObject made = saleOf(fixture, later.data[u"id"_s].toString());
        QCOMPARE(made[u"items"_s].toArray().size(), 1);
        QCOMPARE(countIn(made, u"items"_s, u"productId"_s, dishId(fixture, u"Цуйван"_s)), 1);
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
        const QString tableNo = u"22"_s;
        TableWithASale table(tableNo);
        QVERIFY(table.ready());
        auto &[fixture, app, sale] = table;
        kelmtest::FakeBackOffice &office = table.office();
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
