// A change of a sale whose answer was lost is settled for itself only: a later instalment of the
// same amount, another gift card, a later round or a second card's record of the same sale goes
// to the back office and is on the sale, never taken for the lost one. Right after the loss the
// sale is read and the lost change found; when that read fails, the next different change
// settles it first and still goes, while the same tap again is answered by the look-up. A lost
// order is its own sale: exactly its lines, numbers and e-receipt choice, read whole.

#include "requestTestSupport.h"

#include "core/creatingRoutes.h"
#include "localize/lang.h"
#include "models/dataBank.h"
#include "models/giftcard.h"
#include "models/memberSale.h"
#include "sale/saleSamples.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace {

const QString saleId = u"sale-1"_s;
const QString branchId = u"branch-1"_s;

// The changes of the sequences.
enum class Change { cash10000, giftCardA, giftCardB, beerTwo, beerTwoFriesOne, friesOne, cardA, cardB };

// One sale at the office, as its changes leave it: each payment "<type>:<amount>" and each line
// "<product>×<qty>", in the order they came.
class OfficeSale {
public:
    explicit OfficeSale(FakeBackOffice &office) : m_office(office)
    {
        office.on("GET", u"member/sale/get"_s, [this](const RecordedRequest &) {
            return m_readsFail ? FakeResponse::raw(500) : FakeResponse::envelope(json());
        });
        office.on("POST", u"member/sale/pay"_s, [this](const RecordedRequest &request) {
            return pay(request.json()[u"paymentType"_s].toInt(), request.json()[u"price"_s].toDouble());
        });
        office.on("GET", u"member/sale/giftcard/use"_s, [this](const RecordedRequest &request) {
            const QString code = request.queryValue(u"promoCode"_s);
            if (m_cardsUsed.contains(code)) {
                return FakeResponse::error(u"Бэлгийн карт ашиглагдсан"_s);
            }
            m_cardsUsed.append(code);
            return pay(paymentTypes::giftCard, 5000);
        });
        office.on("POST", u"databank/bt"_s, [this](const RecordedRequest &request) {
            return pay(request.json()[u"paymentType"_s].toInt(), request.json()[u"amount"_s].toString().toDouble());
        });
        office.on("POST", u"member/sale/add/items"_s, [this](const RecordedRequest &request) {
            for (const QJsonValue &line : request.json().toArray()) {
                addLine(line[u"productId"_s].toString(), line[u"qty"_s].toDouble());
            }
            return FakeResponse::envelope(json());
        });
    }

    // The next answer of `method` `path` is lost once the change is applied; the sale's reads
    // fail from then on while `readsFail`.
    void loseNextAnswer(const QByteArray &method, const QString &path, bool readsFail)
    {
        const kelmtest::FakeHandler applies = m_office.route(method, path);
        auto lost = std::make_shared<bool>(false);
        m_office.on(method, path, [this, applies, lost, readsFail](const RecordedRequest &request) {
            const FakeResponse answer = applies(request);
            if (*lost) {
                return answer;
            }
            *lost = true;
            m_readsFail = readsFail;
            return FakeResponse::noAnswer();
        });
    }

    void readAgain() { m_readsFail = false; }
    QStringList held() const { return m_held; }

    QJsonObject json() const
    {
        QJsonObject sale = saleSamples::sale();
        sale[u"id"_s] = saleId;
        sale[u"branchId"_s] = branchId;
        sale[u"payments"_s] = m_payments;
        sale[u"items"_s] = m_lines;
        return sale;
    }

private:
    FakeResponse pay(int type, double amount)
    {
        QJsonObject payment = saleSamples::payment(type, amount);
        payment[u"id"_s] = u"payment-%1"_s.arg(m_payments.size() + 1);
        payment[u"memberSaleId"_s] = saleId;
        m_payments.append(payment);
        m_held.append(u"%1:%2"_s.arg(type).arg(amount));
        return FakeResponse::envelope(json());
    }

    void addLine(const QString &productId, double qty)
    {
        QJsonObject line = saleSamples::line();
        line[u"id"_s] = u"line-%1"_s.arg(m_lines.size() + 1);
        line[u"memberSaleId"_s] = saleId;
        line[u"productId"_s] = productId;
        line[u"qty"_s] = qty;
        m_lines.append(line);
        m_held.append(u"%1×%2"_s.arg(productId).arg(qty));
    }

    FakeBackOffice &m_office;
    QJsonArray m_payments;
    QJsonArray m_lines;
    QStringList m_cardsUsed;
    QStringList m_held;
    bool m_readsFail = false;
};

MemberSaleItem cartLine(const QString &productId, double qty)
{
    MemberSaleItem line;
    line.id = productId + u"-row"_s;
    line.productId = productId;
    line.itemName = productId;
    line.qty = qty;
    return line;
}

DatabankPosSale cardRecord(const QString &trace)
{
    return {.dbRefNo = u"000000000012"_s,
            .traceNo = trace,
            .amount = u"20000"_s,
            .responseCode = u"000"_s,
            .pan = u"4000********0002"_s,
            .authCode = trace,
            .terminalId = u"10000001"_s,
            .rrn = trace + u"0001"_s,
            .time = u"101500"_s,
            .date = u"0501"_s,
            .termAppName = u"pos"_s,
            .merchantId = u"TB0001"_s,
            .responseMsg = u"Гүйлгээ зөвшөөрөгдсөн."_s};
}

QCoro::Task<MyResult> send(Change change)
{
    switch (change) {
    case Change::cash10000:
        return MemberSale::requestPay(MemberSale::toMapPay(saleId, branchId, paymentTypes::cash, 10000));
    case Change::giftCardA:
        return Giftcard::requestUse(u"AAAAAA"_s, saleId);
    case Change::giftCardB:
        return Giftcard::requestUse(u"BBBBBB"_s, saleId);
    case Change::beerTwo:
        return MemberSale::requestAddSaleItems(saleId, {cartLine(u"beer"_s, 2)});
    case Change::beerTwoFriesOne:
        return MemberSale::requestAddSaleItems(saleId, {cartLine(u"beer"_s, 2), cartLine(u"fries"_s, 1)});
    case Change::friesOne:
        return MemberSale::requestAddSaleItems(saleId, {cartLine(u"fries"_s, 1)});
    case Change::cardA:
        return DatabankPosSale::requestDtbPos(cardRecord(u"111111"_s), saleId);
    case Change::cardB:
        return DatabankPosSale::requestDtbPos(cardRecord(u"222222"_s), saleId);
    }
    Q_UNREACHABLE();
}

// The route and method a change goes to.
std::pair<QByteArray, QString> routeOf(Change change)
{
    switch (change) {
    case Change::cash10000:
        return {"POST", u"member/sale/pay"_s};
    case Change::giftCardA:
    case Change::giftCardB:
        return {"GET", u"member/sale/giftcard/use"_s};
    case Change::beerTwo:
    case Change::beerTwoFriesOne:
    case Change::friesOne:
        return {"POST", u"member/sale/add/items"_s};
    case Change::cardA:
    case Change::cardB:
        return {"POST", u"databank/bt"_s};
    }
    Q_UNREACHABLE();
}

}  // namespace

Q_DECLARE_METATYPE(Change)

class TestLostSaleChanges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        requesttest::useOwnStore(storeFolder.path());
    }

    void init()
    {
        office = requesttest::startSignedIn();
        QVERIFY(office);
    }

    void cleanup() { office.reset(); }

    void cleanupTestCase() { requesttest::forgetStore(storeFolder.path()); }

    // The first change lands and its answer is lost; the ones after it (all of one route) are
    // sent as a cashier or a waiter makes them. `held`: what the sale holds at the end.
    void laterChangeIsNotTakenForTheLostOne_data()
    {
        QTest::addColumn<QList<Change>>("changes");
        QTest::addColumn<bool>("readFailsAtOnce");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<qsizetype>("sent");
        const QStringList twoInstalments{u"10:10000"_s, u"10:10000"_s};
        const QStringList twoCards{u"14:5000"_s, u"14:5000"_s};
        const QStringList rounds{u"beer×2"_s, u"beer×2"_s, u"fries×1"_s, u"fries×1"_s};
        const QStringList twoRecords{u"24:20000"_s, u"24:20000"_s};
        for (const bool fails : {false, true}) {
            const char *read = fails ? ", the sale unread at once" : "";
            // Unread at once, the same tap again is the lost one's resend: its look-up answers it.
            QTest::addRow("an equal cash instalment%s", read)
                << QList<Change>{Change::cash10000, Change::cash10000} << fails
                << (fails ? QStringList{u"10:10000"_s} : twoInstalments) << qsizetype(fails ? 1 : 2);
            QTest::addRow("another gift card%s", read)
                << QList<Change>{Change::giftCardA, Change::giftCardB} << fails << twoCards << qsizetype(2);
            QTest::addRow("later rounds%s", read) << QList<Change>{Change::beerTwo, Change::beerTwoFriesOne, Change::friesOne}
                                                  << fails << rounds << qsizetype(3);
            QTest::addRow("a second card's record%s", read)
                << QList<Change>{Change::cardA, Change::cardB} << fails << twoRecords << qsizetype(2);
        }
    }

    void laterChangeIsNotTakenForTheLostOne()
    {
        QFETCH(QList<Change>, changes);
        QFETCH(bool, readFailsAtOnce);
        QFETCH(QStringList, held);
        QFETCH(qsizetype, sent);
        OfficeSale sale(*office);
        const auto [method, path] = routeOf(changes.first());
        sale.loseNextAnswer(method, path, readFailsAtOnce);
        {
            const kelmtest::ShortReceiveTimeout quick;
            const MyResult lost = QCoro::waitFor(send(changes.first()));
            // Found at once, it answers as it would have; unread, it may have been saved.
            QCOMPARE(lost.status, !readFailsAtOnce);
            QCOMPARE(lost.mayHaveLanded, readFailsAtOnce);
        }
        sale.readAgain();

        for (const Change change : changes.mid(1)) {
            const MyResult result = QCoro::waitFor(send(change));
            QVERIFY2(result.status, qPrintable(result.messageWS()));
        }

        QVERIFY(office->settle());
        QCOMPARE(sale.held(), held);
        QCOMPARE(office->requests(method, path).size(), sent);
    }

    // A kiosk's order lands and its answer is lost; the day's sales read right after list the
    // sale below. Only the order's own sale is taken, and read whole as the create answers it.
    void lostOrderIsFoundAsItsOwnSale_data()
    {
        QTest::addColumn<QString>("key");  // of the listed sale
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("found");
        QJsonArray more = saleSamples::sale()[u"items"_s].toArray();
        QJsonObject cola = saleSamples::line();
        cola[u"id"_s] = u"line-2"_s;
        cola[u"productId"_s] = u"product-2"_s;
        more.append(cola);
        QTest::newRow("the same order") << u"id"_s << QJsonValue(u"sale-1"_s) << true;
        QTest::newRow("a line more") << u"items"_s << QJsonValue(more) << false;
        QTest::newRow("another customer number") << u"customerNo"_s << QJsonValue(43) << false;
        QTest::newRow("no customer number") << u"customerNo"_s << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("another e-receipt choice") << u"posApiBillType"_s << QJsonValue(enumIndex(EbarimtType::person)) << false;
        QTest::newRow("paid") << u"orderStatus"_s << QJsonValue(enumIndex(OrderStatus::paid)) << false;
    }

    void lostOrderIsFoundAsItsOwnSale()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, found);
        const QJsonObject whole = saleSamples::sale();
        QJsonObject listed = whole;
        listed.remove(u"paymentMethods"_s);
        listed[key] = value;
        office->on("GET", u"member/sales/paging"_s, FakeResponse::envelope(QJsonObject{{u"items"_s, QJsonArray{listed}}}));
        office->on("GET", u"member/sale/get"_s, FakeResponse::envelope(whole));
        office->on("POST", u"member/sale/create"_s, FakeResponse::hangUp());
        MemberSale order;
        order.branchId = whole[u"branchId"_s].toString();
        order.orderType = OrderType::restaurant;
        order.tableNo = whole[u"tableNo"_s].toString();
        order.customerNo = whole[u"customerNo"_s].toInt();
        order.posApiBillType = EbarimtType::company;
        order.posApiCustomerNo = whole[u"posApiCustomerNo"_s].toString();
        order.items = {cartLine(u"product-1"_s, 2)};

        const MyResult result = QCoro::waitFor(MemberSale::requestCreate(order));

        QCOMPARE(result.status, found);
        QVERIFY(office->settle());
        QCOMPARE(office->requests("POST", u"member/sale/create"_s).size(), 1);
        QCOMPARE(office->requests("GET", u"member/sale/get"_s).size(), found ? 1 : 0);
        if (found) {
            QCOMPARE(result.data[u"paymentMethods"_s], whole[u"paymentMethods"_s]);
        }
    }

private:
    QTemporaryDir storeFolder;
    std::unique_ptr<FakeBackOffice> office;
};

KELM_TEST(TestLostSaleChanges)
#include "tst_lostSaleChanges.moc"
