// The payment screen against the fake back office, hub and local service: start-up for a new
// cart and for an existing sale, the tap on a payment method, the totals and the method tiles,
// the ways out, the kiosk's close timer and the table number.

#include "paymentWorld.h"
#include "components/appBars/pageAppBar.h"
#include "components/dialogs/loadingDialog.h"
#include "components/ebarimt/ebarimtContent.h"
#include "components/ebarimt/slidingSegments.h"
#include "components/screenState.h"
#include "components/tiles/paymentMethodListTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/product.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "sale/saleSamples.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"
#include "widgets/menu/payment/paymentFlows.h"
#include "widgets/menu/payment/paymentSession.h"
#include "widgets/menu/payment/paymentWidget.h"
#include "widgets/menu/payment/tiles/paymentHintTile.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QAbstractButton>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using paymentTest::PaymentWorld;
using paymentTest::paid;
using paymentTest::underPayment;
using paymentTest::paymentJson;
using paymentTest::saleJson;

namespace {


// One recorded call of the handler that open() installs in place of the real payment. The optional
// price keeps "no amount was passed" apart from an amount, which the instalment tests rely on.
struct Tap {
    int type = 0;
    QString name;
    std::optional<double> price;
};

// Derives the id and the name from the type, so type 10 gives id "m10" and name "M10". The name
// deliberately matches no tile title, which lets a test tell a title chosen by type from one
// copied out of the sale.
QJsonObject methodJson(int type)
{
    return {{u"id"_s, u"m"_s + QString::number(type)}, {u"paymentType"_s, type}, {u"name"_s, u"M"_s + QString::number(type)},
            {u"imgUrl"_s, QJsonValue::Null}, {u"note"_s, u""_s}};
}

// Parses the same JSON that the tests put into a sale's paymentMethods, so a method handed
// straight to tapMethod() has the same id, name and type as a listed one.
MemberSalePaymentMethod method(int type)
{
    return MemberSalePaymentMethod::fromJson(methodJson(type)).value();
}

// Returns the totals as "label=value" strings, such as "paid=500₮" with the label translated.
// isVisibleTo(root) skips tiles hidden inside the screen without needing the window itself to be
// shown. The order is that of findChildren(), and totalsRows() compares the list in that order.
QStringList hintTexts(QWidget *root)
{
    QStringList texts;
    for (PaymentHintTile *tile : root->findChildren<PaymentHintTile *>()) {
        if (tile->isVisibleTo(root)) {
            texts.append(tile->label()->text() + u'=' + tile->value()->text());
        }
    }
    return texts;
}

// Leaves out tiles that are hidden within the screen, so the size is the number of methods on
// offer. Tests index into the result, so its order matters: index 0 to 2 is taken as the first row
// of the grid.
QList<PaymentMethodListTile *> methodTiles(QWidget *root)
{
    QList<PaymentMethodListTile *> tiles;
    for (PaymentMethodListTile *tile : root->findChildren<PaymentMethodListTile *>()) {
        if (tile->isVisibleTo(root)) {
            tiles.append(tile);
        }
    }
    return tiles;
}

// The widgets inside `screen` now.
QSet<QWidget *> widgetsIn(QWidget *screen)
{
    // The pointers serve as identities only. Subtracting an earlier set from a later one leaves
    // the widgets added in between; widgets that went away do not show up in that difference.
    const QList<QWidget *> inside = screen->findChildren<QWidget *>();
    return QSet<QWidget *>(inside.cbegin(), inside.cend());
}

}  // namespace

// Each test function, and each row of a "_data" table, runs between its own init() and cleanup(),
// so it gets a new world. A typical test prepares the answers of the fake servers, opens the
// screen with openOn() or open(), waits for the first sale fetch and then acts. The fetch count is
// the main sign of progress, because the screen works asynchronously.
class TestPaymentWidget : public QObject {
    Q_OBJECT

    std::unique_ptr<PaymentWorld> world;
    // Filled by the handler set in open() and emptied by init(), so it holds the taps of the
    // running test alone.
    QList<Tap> taps;

    // Publishes the sale as the current one (as the sale detail does) and opens the screen.
    QPointer<PaymentWidget> openOn(const QJsonObject &sale, bool isVip = false)
    {
        // The sale has to be current before the screen is made: with a current sale the start-up
        // reads it, without one it sends a create request.
        world->useSale(sale);
        return open(isVip);
    }

    // Opens the screen on whatever the provider holds and returns once it is the top page. The
    // result is a QPointer because closing the screen destroys it, and tests wait for the pointer
    // to become null.
    QPointer<PaymentWidget> open(bool isVip = false)
    {
        auto *screen = new PaymentWidget(Branch{}, isVip);
        // Replaces what a tap would run by a recorder, so no payment is started. The 50 ms sleep
        // keeps the flow suspended after the tap is noted, which gives a test time to see isBusy()
        // as true and to try a second tap.
        screen->flows().setListTileTap([this](int type, QString name, std::optional<double> price) -> QCoro::Task<void> {
            taps.append({type, name, price});
            co_await QCoro::sleepFor(50ms);
        });
        // The push is started but not awaited here; the wait below looks for its visible result
        // instead.
        detached(world->navigator->push(screen), world->window.get());
        // On failure the QTRY macros execute a plain "return;", which does not compile in a
        // function that returns a value, hence the void lambda. A timeout leaves the lambda only:
        // the failure is recorded and open() still returns the screen.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(world->navigator->top(), screen, kelmtest::peerTimeout); }();
        return screen;
    }

    // The shown button titled or, for an icon, named `text`, in any case.
    static QAbstractButton *visibleButton(QWidget *screen, const QString &text)
    {
        for (QAbstractButton *button : screen->findChildren<QAbstractButton *>()) {
            // An icon button has no text, so its accessible name stands in. A button with a text
            // is matched by that text alone, even if it also has an accessible name.
            const QString name = button->text().isEmpty() ? button->accessibleName() : button->text();
            if (button->isVisibleTo(screen) && name.compare(text, Qt::CaseInsensitive) == 0) {
                return button;
            }
        }
        // Null means "not there yet" as well as "not there", so callers poll this function in
        // QTRY_VERIFY until the button appears.
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        world = std::make_unique<PaymentWorld>();
        // A failed check in init() makes Qt Test skip the test function, so no test runs against
        // servers that are not up.
        QVERIFY(world->ready());
        taps.clear();
        // The last payment type and the close interval live outside the world, so a new world does
        // not reset them. The 30 s interval is far longer than a test's waits for a close; the
        // kiosk test shortens it for itself.
        setLastPaymentType(std::nullopt);
        PaymentSession::setCloseInterval(30s);
    }

    // Qt Test calls this after a failed test too, so the next init() never builds its world beside
    // the old one.
    void cleanup() { world.reset(); }

    void newCartIsCreatedOnce()
    {
        QJsonObject created = saleJson(u"s-new"_s, underPayment);
        // The created sale has to be readable under its id as well, since it is read once more
        // after the create request has been answered.
        world->sales.insert(u"s-new"_s, created);
        world->office.on("POST", u"member/sale/create"_s, FakeResponse::envelope(created));
        Product product;
        product.id = u"p-1"_s;
        product.name = u"Бууз"_s;
        product.price = 1500;
        world->provider->addMemberSaleItem(product);
        QPointer<PaymentWidget> screen = open();
        // Membership of the new sale's hub group shows that the create request was answered and
        // its id taken over, so the request counts below are looked at after the fact and not too
        // early.
        QTRY_COMPARE_WITH_TIMEOUT(world->fakeHub->groupMembers(u"paymentHub"_s, u"s-new"_s).size(), 1,
                                  kelmtest::peerTimeout);
        QCOMPARE(world->office.requests("POST", u"member/sale/create"_s).size(), 1);
        const QJsonObject body = world->office.requests("POST", u"member/sale/create"_s).first().json().toObject();
        QCOMPARE(body.value(u"items"_s).toArray().first()[u"productId"_s].toString(), u"p-1"_s);
        // The cart started without a number; 12 is the sample sale's, so the created sale has been
        // taken over as the current one.
        QCOMPARE(world->provider->memberSale()->no, 12);
        QTRY_COMPARE_WITH_TIMEOUT(methodTiles(screen).size(), 1, kelmtest::peerTimeout);
        // The new sale is not fetched again: the one read is that of the employee code, which
        // reads the sale before it goes.
        QCOMPARE(world->saleFetches(), 1);
    }

    void existingSaleIsJoinedAndReloaded()
    {
        // No create request may go out here, because the sale already exists. The screen has to
        // join the hub group of the given id and read the sale once.
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        QPointer<PaymentWidget> screen = openOn(sale, true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QCOMPARE(world->fakeHub->groupMembers(u"paymentHub"_s, u"s1"_s).size(), 1);
        QCOMPARE(world->office.requests("POST", u"member/sale/create"_s).size(), 0);
        // No overlay was shown for the reload.
        QCOMPARE(world->navigator->depth(), 2);
    }

    void failedCreateTellsAndCloses()
    {
        world->office.on("POST", u"member/sale/create"_s, FakeResponse::error(u"Салбар хаалттай"_s));
        QPointer<PaymentWidget> screen = open();
        // The page underneath and the payment screen make a depth of 2, so 3 means that a dialog
        // has opened on top. Other tests use the same count to wait for a question.
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 3, kelmtest::peerTimeout);
        QVERIFY(world->navigator->top()->findChildren<MyText *>().size() > 0);
        // The dialog has more than one kind of text, such as its title, so it is enough that one
        // of them equals the server's message.
        bool saidWhy = false;
        for (MyText *text : world->navigator->top()->findChildren<MyText *>()) {
            saidWhy = saidWhy || text->text() == u"Салбар хаалттай"_s;
        }
        QVERIFY(saidWhy);
        // Popping with the button's text plays the user's answer. The dialog goes first, then the
        // screen closes itself, which leaves the depth at 1.
        world->navigator->pop(u"Болсон"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
        QCOMPARE(world->navigator->depth(), 1);
    }

    void secondTapWhileBusyIsIgnored()
    {
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment));
        // The coroutine runs at once up to its first suspension, so the flow is already busy when
        // detached() returns and no event loop turn is needed before the check.
        detached(screen->flows().tapMethod(method(10)), screen.data());
        QVERIFY(screen->flows().isBusy());
        detached(screen->flows().tapMethod(method(12)), screen.data());
        // Still 10 after the tap on type 12: an ignored tap must not be remembered as the last
        // payment type either, since the payment check goes by that value.
        QCOMPARE(lastPaymentType(), std::optional(10));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->flows().isBusy(), kelmtest::peerTimeout);
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.first().type, 10);
        // In the initial payment mode no amount is asked for, so the handler gets no price at all,
        // not a zero.
        QVERIFY(!taps.first().price);
    }

    void instalmentAmount_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("answer");
        // "asks" says whether a dialog for the amount is expected. "price" is what the handler
        // must receive, and "tapsMade" is 0 where the flow has to stop before reaching it.
        QTest::addColumn<bool>("asks");
        QTest::addColumn<std::optional<double>>("price");
        QTest::addColumn<int>("tapsMade");
        // The typed text "700" has to arrive as the number 700.0.
        QTest::newRow("amount") << 10 << u"700"_s << true << std::optional(700.0) << 1;
        QTest::newRow("cancel") << 10 << u"cancel"_s << true << std::optional<double>() << 0;
        // An empty answer and a zero count as no amount, so they end the flow just as "cancel"
        // does and nothing is charged.
        QTest::newRow("empty") << 10 << u""_s << true << std::optional<double>() << 0;
        QTest::newRow("zero") << 10 << u"0"_s << true << std::optional<double>() << 0;
        // Types 14 and 20 skip the question even in instalment mode: the handler is called
        // straight away and without a price.
        QTest::newRow("gift card") << 14 << QString() << false << std::optional<double>() << 1;
        QTest::newRow("employee code") << 20 << QString() << false << std::optional<double>() << 1;
    }

    void instalmentAmount()
    {
        QFETCH(int, type);
        QFETCH(QString, answer);
        QFETCH(bool, asks);
        QFETCH(std::optional<double>, price);
        QFETCH(int, tapsMade);
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment));
        // Mode 1 is the one that asks for an amount before the handler runs; it has to be set
        // before the tap.
        screen->flows().setPaymentMode(1);
        detached(screen->flows().tapMethod(method(type)), screen.data());
        if (asks) {
            QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 3, kelmtest::peerTimeout);
            // The popped value is what the waiting flow receives as the dialog's answer. Without
            // it the flow would stay busy and the wait below would time out.
            world->navigator->pop(answer);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!screen->flows().isBusy(), kelmtest::peerTimeout);
        // The rows that expect no tap would pass too early if a late one were still on its way, so
        // time is given for it to arrive.
        QTest::qWait(100);
        QCOMPARE(taps.size(), tapsMade);
        // With no tap made the list is empty, and first() must not be called on an empty list.
        if (tapsMade) {
            QCOMPARE(taps.first().price, price);
        }
    }

    void invoiceSaleTakesOnlyCredit_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("proceeds");
        QTest::newRow("cash") << 10 << false;
        QTest::newRow("qpay") << 12 << false;
        // Type 22 is the one method of the three that goes through; the other two end in a dialog
        // and never reach the handler.
        QTest::newRow("credit") << 22 << true;
    }

    void invoiceSaleTakesOnlyCredit()
    {
        QFETCH(int, type);
        QFETCH(bool, proceeds);
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        // Bill type 5 is what makes this an invoice sale; the rest of the sample stays as it is.
        sale[u"posApiBillType"_s] = 5;
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        detached(screen->flows().tapMethod(method(type)), screen.data());
        if (!proceeds) {
            QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 3, kelmtest::peerTimeout);
            // The flow counts as busy for as long as the refusal is shown, so further taps are
            // ignored until the dialog is closed.
            QVERIFY(screen->flows().isBusy());
            world->navigator->pop(u"Болсон"_s);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!screen->flows().isBusy(), kelmtest::peerTimeout);
        QCOMPARE(taps.size(), proceeds ? 1 : 0);
    }

    void totalsRows_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("pricePay");
        QTest::addColumn<double>("pricePaid");
        QTest::addColumn<QStringList>("rows");
        // Price and pricePay are equal, so the service charge is 3,000 - 3,000 = 0 and its row is
        // left out together with the order amount. With nothing paid there is no payment row and
        // no balance row either.
        QTest::newRow("no service, nothing paid")
            << 3000.0 << 3000.0 << 0.0
            << QStringList{u"order_no=#12"_s, u"total_pay=3,000₮"_s, u"paid=0₮"_s};
        // The service charge is 3,100 - 3,000 = 100 and the balance 3,100 - 500 = 2,600. The 500
        // appears twice: in the row of the payment itself and in the paid total.
        QTest::newRow("service, part paid")
            << 3000.0 << 3100.0 << 500.0
            << QStringList{u"order_no=#12"_s, u"service_charge=100₮"_s, u"total_order_amount=3,000₮"_s,
                           u"total_pay=3,100₮"_s, u"Бэлэн=500₮"_s, u"balance=2,600₮"_s, u"paid=500₮"_s};
    }

    // The balance is what every flow charges: pricePay less what has been paid.
    void totalsRows()
    {
        QFETCH(double, price);
        QFETCH(double, pricePay);
        QFETCH(double, pricePaid);
        QFETCH(QStringList, rows);
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        sale[u"price"_s] = price;
        sale[u"pricePay"_s] = pricePay;
        sale[u"pricePaid"_s] = pricePaid;
        // The sample sale carries a payment of 500, which would add a row of its own and
        // contradict a paid total of 0.
        if (pricePaid == 0) {
            sale[u"payments"_s] = QJsonArray();
        }
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QStringList expected;
        for (const QString &row : rows) {
            // Splits at the first "=": "total_pay=3,000₮" gives the key "total_pay" and, further
            // down, the value "3,000₮".
            const QString key = row.section(u'=', 0, 0);
            // The payment's row is labelled with the payment's name, which is no translation key
            // and so has to be compared as it stands. The other keys are looked up in the current
            // language.
            const QString label = key == u"Бэлэн"_s ? key : Lang::get(key);
            expected.append(label + u'=' + row.section(u'=', 1));
        }
        // Comparing whole lists also catches a row too many or one in the wrong place, not just a
        // missing one.
        QTRY_COMPARE_WITH_TIMEOUT(hintTexts(screen), expected, kelmtest::peerTimeout);
    }

    void paidTextAndUndo_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withPayment");
        QTest::addColumn<bool>("shows");
        // Types 17 and 20 show the paid amount and an undo button on their tile, but only once a
        // payment of that type exists. Cash shows neither, even when it has been paid.
        QTest::newRow("coupon paid") << 17 << true << true;
        QTest::newRow("employee code paid") << 20 << true << true;
        QTest::newRow("coupon unpaid") << 17 << false << false;
        QTest::newRow("cash paid") << 10 << true << false;
    }

    void paidTextAndUndo()
    {
        QFETCH(int, type);
        QFETCH(bool, withPayment);
        QFETCH(bool, shows);
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        // The sale lists this one method, so the single tile found below is certainly the tile
        // under test.
        sale[u"paymentMethods"_s] = QJsonArray{methodJson(type)};
        sale[u"payments"_s] = withPayment ? QJsonArray{paymentJson(u"p1"_s, type, u"2024-05-01T10:00:00"_s, 300)}
                                          : QJsonArray();
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(methodTiles(screen).size(), 1, kelmtest::peerTimeout);
        PaymentMethodListTile *tile = methodTiles(screen).first();
        // The undo button is a pointer that is null where the tile has none; the cast turns it
        // into the yes or no of the data row.
        QCOMPARE(bool(tile->undoButton()), shows);
        if (shows) {
            // The amount is that of the payment, 300, not the sale's paid total; the word is the
            // translated "paid" in lower case and the whole stands in brackets.
            QCOMPARE(tile->paidText()->text(), u"(300₮ "_s + Lang::get(u"paid"_s).toLower() + u')');
        }
    }

    // Each tile is named after what a tap on it runs.
    void methodTilesNameTheirFlow()
    {
        // The sale calls these methods "M6", "M7" and so on, so a tile that shows one of these
        // names must have got it from the type. The list's order counts too: the tiles have to
        // keep the order of the sale's methods.
        const QList<QPair<int, QString>> names{
            {6, u"HiPay"_s},        {7, u"Toki"_s},          {8, u"Төхөөрөмж"_s},    {9, u"Карт"_s},
            {10, u"Бэлэн"_s},       {12, u"QPay"_s},         {13, u"SocialPay"_s},   {14, u"Бэлгийн карт"_s},
            {15, u"Хэтэвч"_s},      {16, u"Голомт карт"_s},  {17, u"E-coupon"_s},    {20, u"Ажилтны код"_s},
            {21, u"Данс"_s},        {22, u"Дараа төлбөрт"_s}, {23, u"DigiPay"_s},    {24, u"Банкны карт"_s}};
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        QJsonArray methods;
        for (const auto &[type, name] : names) {
            methods.append(methodJson(type));
        }
        sale[u"paymentMethods"_s] = methods;
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(methodTiles(screen).size(), names.size(), kelmtest::peerTimeout);
        QStringList shown;
        for (const PaymentMethodListTile *tile : methodTiles(screen)) {
            shown.append(tile->text());
        }
        QStringList expected;
        for (const auto &[type, name] : names) {
            expected.append(name);
        }
        QCOMPARE(shown, expected);
    }

    // The grid's tiles are square, as wide as a third of the column.
    void methodTilesAreSquare()
    {
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        // Four methods fill one row of three and begin a second, so the square shape is also
        // checked on a row that is not full.
        sale[u"paymentMethods"_s] = QJsonArray{methodJson(9), methodJson(10), methodJson(12), methodJson(24)};
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(methodTiles(screen).size(), 4, kelmtest::peerTimeout);
        for (PaymentMethodListTile *tile : methodTiles(screen)) {
            // Polled, since the layout may settle only after the tiles have been made.
            QTRY_COMPARE_WITH_TIMEOUT(tile->height(), tile->width(), kelmtest::peerTimeout);
            // Rules out tiles that have not been laid out or have collapsed, for which equal
            // height and width would prove nothing.
            QVERIFY(tile->width() > 100);
        }
    }

    // On a landscape screen the methods scroll; the scroll bar does not push the column's
    // right edge off the payment check button's.
    void scrolledColumnLinesUpWithTheButton()
    {
        world->window->resize(1600, 800);
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        QJsonArray methods;
        // Twelve methods make four rows of three, which is more than the low window can show, so
        // the column has to scroll.
        for (const int type : {6, 7, 9, 10, 12, 13, 14, 15, 17, 20, 21, 22}) {
            methods.append(methodJson(type));
        }
        sale[u"paymentMethods"_s] = methods;
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(methodTiles(screen).size(), 12, kelmtest::peerTimeout);
        QAbstractButton *check = nullptr;
        // The assignment is repeated at each poll, so "check" ends up pointing at the button that
        // was finally found. The inner parentheses mark the assignment as intended.
        QTRY_VERIFY_WITH_TIMEOUT((check = visibleButton(screen, Lang::get(u"payment_check"_s))), kelmtest::peerTimeout);
        // Maps into the screen's coordinates because the tile sits inside the scroll area and the
        // button does not; their own x positions have different origins.
        const auto rightEdge = [&screen](const QWidget *widget) {
            return widget->mapTo(screen.data(), QPoint(widget->width(), 0)).x();
        };
        // Index 2 is the last tile of the first row and so marks the column's right edge. Index 0
        // below gives the left edge, which has to match as well.
        QTRY_COMPARE_WITH_TIMEOUT(rightEdge(methodTiles(screen).at(2)), rightEdge(check), kelmtest::peerTimeout);
        QCOMPARE(methodTiles(screen).at(0)->mapTo(screen.data(), QPoint()).x(), check->mapTo(screen.data(), QPoint()).x());
    }

    void undoAfterReloadFindsNoPayment()
    {
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        // The payment is of type 17, one of the types whose tile offers an undo.
        sale[u"payments"_s] = QJsonArray{paymentJson(u"p1"_s, 17, u"2024-05-01T10:00:00"_s, 300)};
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        screen->session().returnPayment(screen->memberSale().payments.first());
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 3, kelmtest::peerTimeout);
        // Reloads the sale while the question is still open, so the payment handed to
        // returnPayment() belongs to a sale that has since been replaced. The expected three reads
        // are the start-up, this reload and the one after "yes"; the return request must not
        // follow.
        QVERIFY(QCoro::waitFor(world->hub->reqGetSale(false)));
        world->navigator->pop(u"yes"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 3, kelmtest::peerTimeout);
        QCOMPARE(world->office.requests("GET", u"member/sale/payment/return"_s).size(), 0);
    }

    void undoReturnsThePayment()
    {
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        sale[u"payments"_s] = QJsonArray{paymentJson(u"p1"_s, 17, u"2024-05-01T10:00:00"_s, 300)};
        world->office.on("GET", u"member/sale/payment/return"_s, FakeResponse::envelope());
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        // On a slow machine the hub's join may bring one more reload; a reload replaces the sale
        // and rightly refuses an undo begun before it, so start once the sale has settled.
        for (int seen = -1; seen != world->saleFetches();) {
            // The loop ends when a 300 ms wait brings no new fetch. Starting from -1 forces at
            // least one round: with a count of 1, "seen" becomes 1 and the loop stops if the count
            // is still 1, but goes round again if it has become 2.
            seen = world->saleFetches();
            QTest::qWait(300);
        }
        screen->session().returnPayment(screen->memberSale().payments.first());
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 3, kelmtest::peerTimeout);
        world->navigator->pop(u"yes"_s);
        // The message carries the fetch count, since an extra reload during the question is a
        // reason for the request to be missing.
        QTRY_VERIFY2_WITH_TIMEOUT(world->office.requests("GET", u"member/sale/payment/return"_s).size() == 1,
                     qPrintable(u"sale fetches: %1"_s.arg(world->saleFetches())), kelmtest::peerTimeout);
        // The query is compared byte for byte, so the order of the two parameters and the absence
        // of others are part of the check.
        QCOMPARE(world->office.requests("GET", u"member/sale/payment/return"_s).first().query,
                 QByteArray("id=p1&saleId=s1"));
        // Read before the undo goes (a lost one is told by the payment gone), and again after it.
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 3, kelmtest::peerTimeout);
    }

    void backOnUnpaidCartSaleAsksToCancel()
    {
        world->office.on("GET", u"member/sale/cancel"_s, FakeResponse::envelope());
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment));
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        // The sale is not a VIP one, so the back button asks first. The same tap on an unpaid VIP
        // sale leaves without a question.
        screen->session().tapBack();
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 3, kelmtest::peerTimeout);
        world->navigator->pop(u"yes"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
        QCOMPARE(world->office.requests("GET", u"member/sale/cancel"_s).size(), 1);
        // The cart keeps its lines and loses its number; the hub has left.
        QCOMPARE(world->provider->memberSale()->no, 0);
        // Leaving the group is not enough: the connection must be stopped and the sale id dropped,
        // or later announcements would still reload the cancelled sale.
        QCOMPARE(world->hub->stateName(), u"Disconnected"_s);
        QVERIFY(!world->hub->currentSaleId());
    }

    // After a part payment by QPay the hub's reloads close the QR dialog only, never the
    // screen: not on a second announcement, not when the sale is opened again.
    void screenSurvivesWalletPaymentEvents()
    {
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        // Type 12 is the wallet payment whose dialog the reload closes. No such dialog is open
        // here, so a close that is not aimed at the dialog would hit the screen.
        sale[u"payments"_s] = QJsonArray{paymentJson(u"p1"_s, 12, u"2024-05-01T10:00:00"_s, 500)};
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        for (int event = 1; event <= 2; ++event) {
            world->notifyPaymentChanged(u"s1"_s);
            // The start-up read plus one per announcement gives 2 and then 3. Waiting inside the
            // loop keeps the two events from being handled as one.
            QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1 + event, kelmtest::peerTimeout);
        }
        // While a loading dialog is shown it may be the top page, so it has to be gone before the
        // screen can be compared with the top.
        QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
        QVERIFY(screen);
        QCOMPARE(world->navigator->top(), screen.data());
        // Closes the page directly instead of through tapBack(), so the sale stays current and the
        // open() below reads it again as the fourth fetch.
        world->navigator->close(screen);
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
        QPointer<PaymentWidget> again = open();
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 4, kelmtest::peerTimeout);
        // A wrong close would come after the fetch has been counted, so a few timer ticks have to
        // pass before the screen can be said to have survived.
        kelmtest::letTimerTicksPass(std::chrono::milliseconds(100), 3);
        QVERIFY(again);
        QCOMPARE(world->navigator->top(), again.data());
    }

    // The back office cancels a part-paid sale and announces the change while the answer is on
    // its way: the device drops the sale, and "pay" again makes a new one.
    void cancelledSaleIsNeverOfferedAgain()
    {
        // The order inside the handler matters: the stored sale is changed before the
        // announcement, so that the reload it sets off reads the cancelled sale, and the cancel
        // request itself is answered last.
        world->office.on("GET", u"member/sale/cancel"_s, [this](const kelmtest::RecordedRequest &) {
            QJsonObject cancelled = world->sales.value(u"s1"_s);
            cancelled[u"orderStatus"_s] = 2;
            world->sales.insert(u"s1"_s, cancelled);
            world->notifyPaymentChanged(u"s1"_s);
            return FakeResponse::envelope();
        });
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment));
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        // The reload of the announcement is answered only once the device has left the sale.
        world->office.hold("GET", u"member/sale/get"_s);
        screen->session().tapBack();
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 3, kelmtest::peerTimeout);
        world->navigator->pop(u"yes"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
        // One held request means that the announcement's reload has been sent but has no answer
        // yet. Waiting for the hub to drop the sale id as well fixes the order: leave first,
        // answer afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(world->office.heldCount(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!world->hub->currentSaleId(), kelmtest::peerTimeout);
        QVERIFY(world->office.release());
        // The two reads are the one at start-up and the held one. After the late answer the count
        // must stay at 2, and the cart must stay without a number, so that the cancelled sale does
        // not come back as the current one.
        QCOMPARE(world->saleFetches(), 2);
        QCOMPARE(world->office.requests("GET", u"member/sale/cancel"_s).size(), 1);
        QTest::qWait(200);
        QCOMPARE(world->saleFetches(), 2);
        QCOMPARE(world->provider->memberSale()->no, 0);

        // The new sale has its own id and no payments, so anything left over from the part-paid
        // first sale would show.
        QJsonObject fresh = saleJson(u"s2"_s, underPayment);
        fresh[u"payments"_s] = QJsonArray();
        fresh[u"pricePaid"_s] = 0.0;
        world->sales.insert(u"s2"_s, fresh);
        world->office.on("POST", u"member/sale/create"_s, FakeResponse::envelope(fresh));
        QPointer<PaymentWidget> payAgain = open();
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("POST", u"member/sale/create"_s).size(), 1,
                                  kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world->provider->memberSale()->id, u"s2"_s, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world->fakeHub->groupMembers(u"paymentHub"_s, u"s2"_s).size(), 1,
                                  kelmtest::peerTimeout);
        // Zero, and not the 500 of the first sale: the part payment must not follow the cart into
        // its new sale.
        QCOMPARE(world->provider->memberSale()->pricePaid, 0.0);
    }

    // A no-VAT kiosk reprints on its own printer without VAT, as its automatic print does.
    void reprintUsesTheKiosksPrinter()
    {
        // The role has to be in place before the screen opens. The printer name and the no-VAT
        // flag are the two settings that the request below must carry.
        world->useDeviceRole(BranchMemberType::kiosk, paymentTest::kioskJson({.printerName = u"Pos58"_s, .isNoVat = true}));
        QJsonObject sale = saleJson(u"s1"_s, paid);
        sale[u"isPrint"_s] = false;  // no automatic print
        QPointer<PaymentWidget> screen = openOn(sale, true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QAbstractButton *print = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((print = visibleButton(screen, Lang::get(u"print"_s))), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(print));
        // Automatic printing is off for this sale, so the one request comes from the tapped
        // button.
        QTRY_COMPARE_WITH_TIMEOUT(world->localService.requests(kelmtest::LocalServiceOperation::print).size(), 1,
                                  kelmtest::peerTimeout);
        const kelmtest::RecordedRequest sent = world->localService.requests(kelmtest::LocalServiceOperation::print).first();
        // The printer and the VAT choice travel as request headers, and the flag is sent as the
        // text "true".
        QCOMPARE(sent.header("print"), QByteArray("Pos58"));
        QCOMPARE(sent.header("novat"), QByteArray("true"));
    }

    // A hub event shows the reloaded sale on the widgets there are: the same sale makes no
    // widget, a new payment its row only.
    void hubPaymentEventUpdatesInPlace()
    {
        QJsonObject sale = saleJson(u"s1"_s, underPayment);
        QPointer<PaymentWidget> screen = openOn(sale);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(methodTiles(screen).size(), 1, kelmtest::peerTimeout);
        // The snapshot waits until the loading is over, so widgets made during start-up are not
        // taken for new ones.
        QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
        // A QPointer becomes null if the tile is deleted, so the comparison at the end fails for a
        // replaced tile instead of matching a stale address.
        const QPointer<PaymentMethodListTile> tile = methodTiles(screen).first();
        const QSet<QWidget *> before = widgetsIn(screen);

        world->notifyPaymentChanged(u"s1"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 2, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
        // The sale has not changed, so its reload must add nothing to the screen.
        QCOMPARE(widgetsIn(screen) - before, QSet<QWidget *>());

        QJsonArray payments = sale[u"payments"_s].toArray();
        payments.append(paymentJson(u"p2"_s, 9, u"2024-05-01T10:10:00"_s, 700));
        sale[u"payments"_s] = payments;
        // The total has to go along with the new payment: the sample's 500 and these 700 make
        // 1,200.
        sale[u"pricePaid"_s] = 1200.0;
        world->sales.insert(u"s1"_s, sale);
        world->notifyPaymentChanged(u"s1"_s);
        // Waits for the row itself and not for the fetch count, because the request is counted
        // before its answer has been shown.
        QTRY_VERIFY_WITH_TIMEOUT(hintTexts(screen).contains(u"Бэлэн=700₮"_s), kelmtest::peerTimeout);
        // The new payment's row: a row, its tile and the tile's two texts.
        QVERIFY2((widgetsIn(screen) - before).size() <= 4, qPrintable(QString::number((widgetsIn(screen) - before).size())));
        QCOMPARE(methodTiles(screen).first(), tile.data());
        QVERIFY(hintTexts(screen).contains(Lang::get(u"paid"_s) + u"=1,200₮"_s));
    }

    // A language change sets the texts on the widgets there are: the page keeps its payment
    // mode and makes nothing new.
    void retranslatesInPlace()
    {
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment));
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
        // Not the initial mode, so a page that was built anew would give itself away by losing it.
        screen->flows().setPaymentMode(1);
        const QSet<QWidget *> before = widgetsIn(screen);
        setCurrentLanguageCode(u"en"_s);
        QTRY_VERIFY_WITH_TIMEOUT(visibleButton(screen, Lang::get(u"payment_check"_s)), kelmtest::peerTimeout);
        // Makes sure the label really differs from the Mongolian one. If both were the same, the
        // wait above would have been satisfied by the old text.
        QVERIFY(Lang::get(u"payment_check"_s) != u"Төлбөр шалгах"_s);
        QVERIFY(hintTexts(screen).contains(Lang::get(u"order_no"_s) + u"=#12"_s));
        QCOMPARE(screen->flows().paymentMode(), 1);
        QCOMPARE(widgetsIn(screen) - before, QSet<QWidget *>());
        // The language is not part of the world and init() does not set it, so it has to be put
        // back for the tests that follow.
        setCurrentLanguageCode(u"mn"_s);
    }

    // The subtitle follows the payment hub's connection.
    void subtitleFollowsTheHub()
    {
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment));
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        auto *bar = screen->findChild<PageAppBar *>();
        QVERIFY(bar);
        // The subtitle is a fixed part followed by the connection's state, so only the second half
        // changes between the two checks.
        const QString checker = Lang::get(u"auto_payment_checker"_s) + u" | "_s;
        QTRY_COMPARE_WITH_TIMEOUT(bar->subTitleText()->text(), checker + Lang::get(u"connected"_s), kelmtest::peerTimeout);
        // Stops the hub directly while the screen stays open, so the change of the subtitle can
        // come from the connection alone.
        QCoro::waitFor(world->hub->leaveAndStop());
        QTRY_COMPARE_WITH_TIMEOUT(bar->subTitleText()->text(), checker + Lang::get(u"disconnected"_s), kelmtest::peerTimeout);
    }

    void pullReloadsTheSale_data()
    {
        QTest::addColumn<int>("status");
        // Both states are tried because an unpaid and a paid sale are shown in different views,
        // and each has to react to the pull.
        QTest::newRow("unpaid") << underPayment;
        QTest::newRow("paid") << paid;
    }

    // A pull down past the top of the shown view reloads the sale once.
    void pullReloadsTheSale()
    {
        QFETCH(int, status);
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, status));
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
        // The screen may hold a pull area that is hidden at the moment, so the visible one is
        // picked. Null keeps the caller waiting until a view is shown.
        const auto shownArea = [&screen]() -> PullToRefresh * {
            for (PullToRefresh *candidate : screen->findChildren<PullToRefresh *>()) {
                if (candidate->isVisibleTo(screen)) {
                    return candidate;
                }
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownArea(), kelmtest::peerTimeout);
        PullToRefresh *area = shownArea();
        QWidget *viewport = area->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 10));
        // The release is 5 pixels beyond the pull distance, measured from the press at y = 10, so
        // the pull counts as complete without lying exactly on the limit.
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, 10 + PullToRefresh::pullDistance + 5));
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 2, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!area->isRefreshing(), kelmtest::peerTimeout);
        // Leaves time for a second reload to show up; one pull may cause no more than one.
        QTest::qWait(100);
        QCOMPARE(world->saleFetches(), 2);
    }

    // An existing sale that cannot be fetched shows the failure on the screen with a retry.
    void failedLoadShowsItsErrorAndRetries()
    {
        world->office.on("GET", u"member/sale/get"_s, FakeResponse::error(u"Түр алдаа"_s));
        // Has to be registered before the screen opens. Qt Test then drops this warning from the
        // log and fails the test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, "Error during initial load: the sale could not be fetched");
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment), true);
        auto *state = screen->findChild<ScreenState *>();
        QVERIFY(state);
        QTRY_COMPARE_WITH_TIMEOUT(state->phase(), ScreenState::Phase::error, kelmtest::peerTimeout);
        // The screen shows its own fixed text here and not the message the server sent.
        QCOMPARE(state->errorText(), u"Error loading payment data."_s);
        // The good answer replaces the failing one before the retry is tapped, so the second
        // request already gets it.
        world->office.on("GET", u"member/sale/get"_s, FakeResponse::envelope(saleJson(u"s1"_s, underPayment)));
        QVERIFY(kelmtest::tap(state->retryButton()));
        QTRY_COMPARE_WITH_TIMEOUT(state->phase(), ScreenState::Phase::content, kelmtest::peerTimeout);
        // The failed request counts as a fetch too: one that failed and one retry, with no repeat
        // in between.
        QCOMPARE(world->saleFetches(), 2);
    }

    void backOnUnpaidVipSaleLeavesItAlone()
    {
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment), true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        screen->session().tapBack();
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
        // The hub keeps the sale and no cancel request goes out, so the sale can be opened and
        // paid later. No question is answered either: the screen closes on the tap alone.
        QCOMPARE(world->hub->currentSaleId(), std::optional(u"s1"_s));
        QCOMPARE(world->office.requests("GET", u"member/sale/cancel"_s).size(), 0);
    }

    void backOnPaidVipSaleStopsAndRefreshes()
    {
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, paid), true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        // Unlike the unpaid case, a paid sale is finished, so the way out also stops the hub and
        // drops the sale id.
        screen->session().tapBack();
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
        QCOMPARE(world->hub->stateName(), u"Disconnected"_s);
        QVERIFY(!world->hub->currentSaleId());
    }

    void kioskClosesThePaidViewByItself()
    {
        Utils::setAppMode(AppMode::kiosk);
        // Short enough to wait for, yet long enough to catch the timer running and take the
        // payment back before it fires.
        PaymentSession::setCloseInterval(1500ms);
        world->sales.insert(u"s1"_s, saleJson(u"s1"_s, underPayment));
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment), true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QVERIFY(!screen->session().isCloseTimerActive());
        // The stored sale is changed before the event, because the event only causes a reload and
        // the reload reads the stored sale.
        world->sales.insert(u"s1"_s, saleJson(u"s1"_s, paid));
        world->notifyPaymentChanged(u"s1"_s);
        // The pointer is tested first since the timer may close and destroy the screen between two
        // polls.
        QTRY_VERIFY_WITH_TIMEOUT(screen && screen->session().isCloseTimerActive(), kelmtest::peerTimeout);
        // A payment taken back stops the timer.
        world->sales.insert(u"s1"_s, saleJson(u"s1"_s, underPayment));
        world->notifyPaymentChanged(u"s1"_s);
        // A screen that has closed ends the wait at once, and the next check then reports it,
        // instead of the closed screen being used.
        QTRY_VERIFY_WITH_TIMEOUT(!screen || !screen->session().isCloseTimerActive(), kelmtest::peerTimeout);
        QVERIFY(screen);
        // Longer than the 1,500 ms interval, so a timer that had merely gone on running would have
        // closed the screen by now.
        QTest::qWait(1700);
        QVERIFY(screen);
        world->sales.insert(u"s1"_s, saleJson(u"s1"_s, paid));
        world->notifyPaymentChanged(u"s1"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
    }

    void paidViewShowsTheOrderNumber_data()
    {
        QTest::addColumn<QJsonValue>("tableNo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("table") << QJsonValue(u"7"_s) << u"7"_s;
        // An empty table number counts as none, just like the null of the next row: both fall back
        // to the order number, 3 in the sample sale.
        QTest::newRow("empty table") << QJsonValue(u""_s) << u"3"_s;
        QTest::newRow("no table") << QJsonValue() << u"3"_s;
    }

    void paidViewShowsTheOrderNumber()
    {
        QFETCH(QJsonValue, tableNo);
        QFETCH(QString, shown);
        QJsonObject sale = saleJson(u"s1"_s, paid);
        sale[u"tableNo"_s] = tableNo;
        QPointer<PaymentWidget> screen = openOn(sale, true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        MyText *number = nullptr;
        // The first half assigns and tests the pointer, so isVisibleTo() is not called on null.
        // Visibility is checked as well because the text may exist while its view is hidden.
        QTRY_VERIFY_WITH_TIMEOUT((number = screen->findChild<MyText *>(u"orderNumber"_s)) && number->isVisibleTo(screen),
                                 kelmtest::peerTimeout);
        QCOMPARE(number->text(), shown);
    }

    void paidViewShowsTheCitizenReceipt()
    {
        QJsonObject sale = saleJson(u"s1"_s, paid);
        // The receipt comes from the sale's own posapis list, so one sample entry is enough to
        // make its text appear.
        sale[u"posapis"_s] = QJsonArray{saleSamples::posApi()};
        QPointer<PaymentWidget> screen = openOn(sale, true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        MyText *lottery = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((lottery = screen->findChild<MyText *>(u"lottery"_s)), kelmtest::peerTimeout);
        QVERIFY(lottery->text().contains(u"AB 12345678"_s));
        // The registered amount in the money format, as every shown amount.
        QVERIFY2(lottery->text().contains(u"3,000₮"_s), qPrintable(lottery->text()));
    }

    void ebarimtChoiceSendsOnlyAChange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("sends");
        // The sample sale is a company's (2) with number 1234567.
        QTest::newRow("same") << 2 << u"1234567"_s << false;
        // The type is the same and only the number differs, which shows that the number takes part
        // in the comparison as well.
        QTest::newRow("other number") << 2 << u"7654321"_s << true;
        QTest::newRow("citizen") << 1 << u""_s << true;
    }

    void ebarimtChoiceSendsOnlyAChange()
    {
        QFETCH(int, type);
        QFETCH(QString, number);
        QFETCH(bool, sends);
        world->office.on("PUT", u"member/sale/update/ebarimt/info"_s, FakeResponse::envelope());
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment));
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        // applyEbarimtChoice() is given no type or number; it takes them from these shared
        // settings, so they have to be set before the call.
        Utils::setEbarimtBillType(static_cast<EbarimtType>(type));
        Utils::setEbarimtCustomerNo(number);
        Utils::setEbarimtCustomerName(u"ХХК"_s);
        QCoro::waitFor(screen->session().applyEbarimtChoice(false));
        const auto sent = world->office.requests("PUT", u"member/sale/update/ebarimt/info"_s);
        QCOMPARE(sent.size(), sends ? 1 : 0);
        if (sends) {
            QCOMPARE(sent.first().json().toObject().value(u"type"_s).toInt(), type);
            QCOMPARE(sent.first().json().toObject().value(u"no"_s).toString(), number);
            // After a successful update the local sale takes the new number too. For the citizen
            // row that is an empty string, not a missing value.
            QCOMPARE(world->provider->memberSale()->posApiCustomerNo, std::optional(number));
        }
        // The choice is kept outside the world and would otherwise be offered to the next test.
        Utils::forgetEbarimtCustomer();
    }

    void ebarimtTileSendsTheSheetsChoice_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("sent");
        QTest::newRow("closed without a choice") << false << 0;
        QTest::newRow("foreign receipt chosen") << true << 1;
    }

    void ebarimtTileSendsTheSheetsChoice()
    {
        QFETCH(bool, confirm);
        QFETCH(int, sent);
        // A waiter may give a foreign receipt: it needs no number to look up.
        Utils::setAppMode(AppMode::waiter);
        world->office.on("PUT", u"member/sale/update/ebarimt/info"_s, FakeResponse::envelope());
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment), true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(visibleButton(screen, Lang::get(u"ebarimtType"_s)), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(visibleButton(screen, Lang::get(u"ebarimtType"_s))));
        EbarimtContent *sheet = nullptr;
        // The cast gives null as long as another page is on top, so this waits for the sheet and
        // fetches it in one step.
        QTRY_VERIFY_WITH_TIMEOUT((sheet = qobject_cast<EbarimtContent *>(world->navigator->top())),
                                 kelmtest::peerTimeout);
        if (confirm) {
            // Segment 4 is the foreign receipt, as the type in the request body below confirms.
            QVERIFY(kelmtest::tap(sheet->segments()->segment(4)));
            QAbstractButton *next = visibleButton(sheet, Lang::get(u"done"_s));
            QVERIFY(next);
            QVERIFY(kelmtest::tap(next));
        } else {
            // Pops without a value, which is how a sheet closed without a choice looks to the
            // waiting screen.
            world->navigator->pop();
        }
        // The request is sent after the sheet has closed, so the screen has to be back on top
        // before the count is worth reading.
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->top(), screen.data(), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("PUT", u"member/sale/update/ebarimt/info"_s).size(), sent,
                                  kelmtest::peerTimeout);
        if (sent) {
            const QJsonObject body =
                world->office.requests("PUT", u"member/sale/update/ebarimt/info"_s).first().json().toObject();
            QCOMPARE(body.value(u"type"_s).toInt(), int(EbarimtType::foreign));
        }
        Utils::forgetEbarimtCustomer();
    }

    void paymentCheckAsksTheTerminalAfterACardTap_data()
    {
        QTest::addColumn<int>("lastType");
        QTest::addColumn<int>("asked");
        // The terminal is asked about its last transaction only if the last tapped method was the
        // bank card; after type 9 the check just reloads the sale.
        QTest::newRow("bank card") << 24 << 1;
        QTest::newRow("cash") << 9 << 0;
    }

    void paymentCheckAsksTheTerminalAfterACardTap()
    {
        QFETCH(int, lastType);
        QFETCH(int, asked);
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment), true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        // Stands in for a tap on the method, so the check can be tried without running a payment
        // first. It is set before the button is tapped because the check reads it then.
        setLastPaymentType(lastType);
        QTRY_VERIFY_WITH_TIMEOUT(visibleButton(screen, Lang::get(u"payment_check"_s)), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(visibleButton(screen, Lang::get(u"payment_check"_s))));
        // Whatever the terminal says, the sale is reloaded.
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 2, kelmtest::peerTimeout);
        QCOMPARE(world->localService.requests(kelmtest::LocalServiceOperation::lastTransactionKhaan).size(),
                 asked);
        setLastPaymentType(std::nullopt);
    }

    void failedTableUpdateRestoresTheNumber()
    {
        Utils::setAppMode(AppMode::kiosk);
        world->office.on("GET", u"member/sale/update/tableNo"_s, FakeResponse::error(u"Алдаа"_s));
        // The number before the change; it has to come back when the server refuses the new one.
        setCurrentTableNo(u"12"_s);
        QPointer<PaymentWidget> screen = openOn(saleJson(u"s1"_s, underPayment), true);
        QTRY_COMPARE_WITH_TIMEOUT(world->saleFetches(), 1, kelmtest::peerTimeout);
        // The sale's reload rebuilds the view after the fetch is counted.
        QTRY_VERIFY_WITH_TIMEOUT(visibleButton(screen, Lang::get(u"pager"_s)), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(visibleButton(screen, Lang::get(u"pager"_s))));
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 3, kelmtest::peerTimeout);
        // Plays what the table dialog does: it stores the new number first and then closes with
        // "success", upon which the screen sends the update.
        setCurrentTableNo(u"15"_s);
        world->navigator->pop(u"success"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("GET", u"member/sale/update/tableNo"_s).size(), 1,
                                  kelmtest::peerTimeout);
        // The request carries the new number, so the 12 seen afterwards is a real restore and not
        // a change that never happened.
        QCOMPARE(world->office.requests("GET", u"member/sale/update/tableNo"_s).first().query,
                 QByteArray("id=s1&tableNo=15"));
        QTRY_COMPARE_WITH_TIMEOUT(currentTableNo(), u"12"_s, kelmtest::peerTimeout);
        // The table number is shared state that init() does not clear.
        setCurrentTableNo(QString());
    }
};

// The include below is needed because a Q_OBJECT class defined in a .cpp file has its generated
// code compiled into that same file.
KELM_TEST(TestPaymentWidget)
#include "tst_paymentWidget.moc"
