// What screens derive from a sale: the cash and non-cash sums of the receipt, the kiosk's
// printing decision, the e-receipt decisions, the VIP table check and the line return rule.

#include "core/theme.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/memberSale.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Sets just the two fields the sums are tested on; the rest of the payment keeps its defaults.
MemberSalePayment paid(int type, double price)
{
    MemberSalePayment payment;
    payment.paymentType = type;
    payment.price = price;
    return payment;
}

// "10:500" → a cash payment of 500.
QList<MemberSalePayment> paymentsOf(const QStringList &list)
{
    QList<MemberSalePayment> payments;
    for (const QString &entry : list) {
        payments.append(paid(entry.section(u':', 0, 0).toInt(), entry.section(u':', 1).toDouble()));
    }
    return payments;
}

// "ok" / "failed" / "returned" per receipt.
QList<MemberSalePosApi> receiptsOf(const QStringList &list)
{
    QList<MemberSalePosApi> receipts;
    for (const QString &entry : list) {
        MemberSalePosApi receipt;
        // Every text but "failed" counts as accepted, so a row can use names such as "A" and "B"
        // and recognise the receipt by its bill id afterwards.
        receipt.success = entry != u"failed";
        receipt.billId = entry;
        receipts.append(receipt);
    }
    return receipts;
}

// Restores the process-wide values a test row changes.
struct ProcessValues {
    // The members copy the current values when the object is created, so a test has to declare it
    // before it calls a setter.
    AppMode appMode = Utils::appMode();
    OrderType orderType = Utils::orderType();
    QString tableNo = currentTableNo();
    // Running in the destructor, the restore also happens when a failing QCOMPARE returns from the
    // test early, so the next row does not inherit the changed mode, order type or table.
    ~ProcessValues()
    {
        Utils::setAppMode(appMode);
        Utils::setOrderType(orderType);
        setCurrentTableNo(tableNo);
    }
};

}  // namespace

// Each test fills a fresh object with just the fields its rule reads. Values kept per process,
// such as the app mode, are set through their setters under a ProcessValues guard.
class TestSaleDerived : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amounts_data()
    {
        QTest::addColumn<QStringList>("payments");  // "type:price"
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("nonCash");
        QTest::addColumn<double>("discounted");

        QTest::newRow("no payments") << QStringList() << 0.0 << 0.0 << 0.0;
        // Non-cash takes in the employee code: 300 + 200 = 500. The discounted price leaves it
        // out: 500 + 200 = 700.
        QTest::newRow("cash, employee code and QPay")
            << QStringList{u"10:500"_s, u"20:300"_s, u"12:200"_s} << 500.0 << 500.0 << 700.0;
        QTest::newRow("two cash payments")
            << QStringList{u"10:1000"_s, u"10:250.5"_s} << 1250.5 << 0.0 << 1250.5;
        // The same 300 counts as non-cash but adds nothing to the discounted price.
        QTest::newRow("only the employee code") << QStringList{u"20:300"_s} << 0.0 << 300.0 << 0.0;
        QTest::newRow("card and gift card")
            << QStringList{u"9:1500"_s, u"14:500"_s} << 0.0 << 2000.0 << 2000.0;
    }

    void amounts()
    {
        QFETCH(QStringList, payments);
        QFETCH(double, cash);
        QFETCH(double, nonCash);
        QFETCH(double, discounted);

        MemberSale sale;
        sale.payments = paymentsOf(payments);
        // QCOMPARE allows doubles a tiny relative difference, but an expected 0.0 is matched by
        // zero alone.
        QCOMPARE(sale.cashAmount(), cash);
        QCOMPARE(sale.nonCashAmount(), nonCash);
        QCOMPARE(sale.getDiscountedPrice(), discounted);
    }

    void pricePaidByMethod_data()
    {
        QTest::addColumn<int>("methodType");
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<double>("expected");

        // The two payments of type 12 add up to 150; the 30 of type 10 is passed over.
        QTest::newRow("two QPay payments among others")
            << 12 << QStringList{u"12:100"_s, u"12:50"_s, u"10:30"_s} << 150.0;
        QTest::newRow("nothing paid with it") << 13 << QStringList{u"12:100"_s} << 0.0;
        QTest::newRow("no payments") << 10 << QStringList() << 0.0;
    }

    void pricePaidByMethod()
    {
        QFETCH(int, methodType);
        QFETCH(QStringList, payments);
        QFETCH(double, expected);

        // The method carries nothing but its type, so the type alone has to pick out the payments.
        MemberSalePaymentMethod method;
        method.paymentType = methodType;
        QCOMPARE(method.pricePaid(paymentsOf(payments)), expected);
    }

    void receipts_data()
    {
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<QStringList>("receipts");
        QTest::addColumn<bool>("buildVat");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("first");  // bill id of the first accepted receipt

        // With no receipt at all, a paid sale still has one to build.
        QTest::newRow("paid without receipts")
            << OrderStatus::paid << QStringList() << true << false << "";
        // Unlike an empty list, a list holding only refused receipts gives false for building, and
        // it does not count as completed either.
        QTest::newRow("paid with only refused receipts")
            << OrderStatus::paid << QStringList{u"failed"_s, u"failed"_s} << false << false << "";
        // The refused receipt in front is skipped and the list order kept, so the first accepted
        // one is A and not B.
        QTest::newRow("ready with a refused then accepted receipts")
            << OrderStatus::ready << QStringList{u"failed"_s, u"A"_s, u"B"_s} << true << true
            << "A";
        QTest::newRow("completed with an accepted receipt")
            << OrderStatus::completed << QStringList{u"A"_s} << true << true << "A";
        QTest::newRow("pending without receipts")
            << OrderStatus::pending << QStringList() << false << false << "";
        // The accepted receipt makes the e-receipt completed although the sale is not paid;
        // building one stays false because of the status.
        QTest::newRow("under payment with an accepted receipt")
            << OrderStatus::under_payment << QStringList{u"A"_s} << false << true << "A";
        QTest::newRow("returned") << OrderStatus::returned << QStringList() << false << false << "";
    }

    void receipts()
    {
        QFETCH(OrderStatus, status);
        QFETCH(QStringList, receipts);
        QFETCH(bool, buildVat);
        QFETCH(bool, completed);
        QFETCH(QString, first);

        MemberSale sale;
        sale.orderStatus = status;
        sale.posapis = receiptsOf(receipts);
        QCOMPARE(sale.isBuildVat(), buildVat);
        QCOMPARE(sale.isEbarimtCompleted(), completed);
        // An empty text stands for no accepted receipt. It cannot be mistaken for a found one,
        // since the receipts in the rows have non-empty bill ids.
        QCOMPARE(sale.firstPosApi() ? sale.firstPosApi()->billId : QString(), first);
    }

    void isCanPrint_data()
    {
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<bool>("isPrint");
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("expected");

        // This row meets all the conditions; each false row below breaks one of them: the print
        // flag, the status or the mode.
        QTest::newRow("paid on a kiosk") << OrderStatus::paid << true << AppMode::kiosk << true;
        QTest::newRow("completed on a kiosk")
            << OrderStatus::completed << true << AppMode::kiosk << true;
        QTest::newRow("not to be printed") << OrderStatus::paid << false << AppMode::kiosk << false;
        QTest::newRow("not paid yet")
            << OrderStatus::under_payment << true << AppMode::kiosk << false;
        QTest::newRow("paid on a waiter's device")
            << OrderStatus::paid << true << AppMode::waiter << false;
    }

    void isCanPrint()
    {
        QFETCH(OrderStatus, status);
        QFETCH(bool, isPrint);
        QFETCH(AppMode, mode);
        QFETCH(bool, expected);

        const ProcessValues saved;
        Utils::setAppMode(mode);
        MemberSale sale;
        sale.orderStatus = status;
        sale.isPrint = isPrint;
        QCOMPARE(sale.isCanPrint(), expected);
    }

    void isVipTableUsed_data()
    {
        QTest::addColumn<QString>("vipTable");
        QTest::addColumn<bool>("roomCharge");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("expected");

        // Blanks are ignored on both sides: the entry " 2 " has to match the table "2 ".
        QTest::newRow("entry padded with blanks, table with a trailing blank")
            << "1, 2 ,3" << true << "2 " << true;
        QTest::newRow("first entry") << "1, 2 ,3" << true << "1" << true;
        QTest::newRow("not a VIP table") << "1, 2 ,3" << true << "4" << false;
        // Entries are compared whole. A plain substring search would find "1" inside "12,13".
        QTest::newRow("part of an entry only") << "12,13" << true << "1" << false;
        // Splitting an empty text yields one empty entry, which would equal the empty table
        // number, so this case needs its own answer of false.
        QTest::newRow("no VIP tables") << "" << true << "" << false;
        QTest::newRow("empty VIP tables, any table") << "" << true << "2" << false;
        // Table 2 is in the list, so the missing room charge alone makes this false.
        QTest::newRow("no room charge") << "1, 2 ,3" << false << "2" << false;
    }

    void isVipTableUsed()
    {
        QFETCH(QString, vipTable);
        QFETCH(bool, roomCharge);
        QFETCH(QString, table);
        QFETCH(bool, expected);

        const ProcessValues saved;
        // The table is not an argument of isVipTableUsed; it is read from the process-wide current
        // table.
        setCurrentTableNo(table);
        QCOMPARE(MemberSale::isVipTableUsed(vipTable, roomCharge), expected);
    }

    void isNewVip_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<OrderType>("orderType");
        QTest::addColumn<bool>("expected");

        // An empty id marks an order that has not been created.
        QTest::newRow("VIP order not yet created") << "" << OrderType::vip << true;
        QTest::newRow("VIP order created") << "sale-1" << OrderType::vip << false;
        QTest::newRow("restaurant order") << "" << OrderType::restaurant << false;
    }

    void isNewVip()
    {
        QFETCH(QString, id);
        QFETCH(OrderType, orderType);
        QFETCH(bool, expected);

        const ProcessValues saved;
        // The order type is set for the process and not on the sale, because isNewVip goes by the
        // current order type.
        Utils::setOrderType(orderType);
        MemberSale sale;
        sale.id = id;
        QCOMPARE(sale.isNewVip(), expected);
    }

    void isCanReturn_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("returnedQty");
        QTest::addColumn<bool>("expected");

        // Returned quantities are negative, so what is left is the sum: 1 + (-1) = 0 here, and 2 +
        // (-1) = 1 in the next row.
        QTest::newRow("all returned already")
            << AppMode::manager << OrderStatus::paid << 1.0 << -1.0 << false;
        QTest::newRow("one of two left")
            << AppMode::manager << OrderStatus::paid << 2.0 << -1.0 << true;
        // Same quantities as the row above; the kiosk mode alone forbids the return.
        QTest::newRow("one of two left, kiosk")
            << AppMode::kiosk << OrderStatus::paid << 2.0 << -1.0 << false;
        // Both pieces are still there by count, so it is the line's status that forbids the
        // return.
        QTest::newRow("line returned")
            << AppMode::manager << OrderStatus::returned << 2.0 << 0.0 << false;
    }

    void isCanReturn()
    {
        QFETCH(AppMode, mode);
        QFETCH(OrderStatus, status);
        QFETCH(double, qty);
        QFETCH(double, returnedQty);
        QFETCH(bool, expected);

        const ProcessValues saved;
        Utils::setAppMode(mode);
        MemberSaleItem line;
        line.orderStatus = status;
        line.qty = qty;
        line.returnedQty = returnedQty;
        QCOMPARE(line.isCanReturn(), expected);
    }

    void texts_data()
    {
        QTest::addColumn<OrderType>("type");
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("statusName");

        // The expected names are the texts that texts() installs. The type names come from keys
        // that need not match the enum: restaurant uses "eat_here".
        QTest::newRow("restaurant, pending")
            << OrderType::restaurant << OrderStatus::pending << "Eat here"
            << "Pending";
        QTest::newRow("vip, under payment")
            << OrderType::vip << OrderStatus::under_payment << "VIP sale"
            << "Awaiting payment";
        QTest::newRow("pickup, completed")
            << OrderType::pickup << OrderStatus::completed << "Take away"
            << "Completed";
        QTest::newRow("none, none") << OrderType::none << OrderStatus::none << "None"
                                    << "None";
    }

    void texts()
    {
        QFETCH(OrderType, type);
        QFETCH(OrderStatus, status);
        QFETCH(QString, typeName);
        QFETCH(QString, statusName);

        // Texts are stored per language code and then per key. "Awaiting payment" cannot be
        // derived from "under_payment", so a match proves that the name was looked up in this
        // table.
        Lang::install({{u"en"_s,
                        {{u"none"_s, u"None"_s},
                         {u"pending"_s, u"Pending"_s},
                         {u"under_payment"_s, u"Awaiting payment"_s},
                         {u"completed"_s, u"Completed"_s},
                         {u"eat_here"_s, u"Eat here"_s},
                         {u"pickup"_s, u"Take away"_s},
                         {u"vip_sale"_s, u"VIP sale"_s}}}});
        setCurrentLanguageCode(u"en"_s);
        MemberSale sale;
        sale.orderType = type;
        sale.orderStatus = status;
        // A line has a status of its own and must give the same text for it as the sale does.
        MemberSaleItem line;
        line.orderStatus = status;
        QCOMPARE(sale.typeName(), typeName);
        QCOMPARE(sale.statusName(), statusName);
        QCOMPARE(line.statusName(), statusName);
    }

    void statusColor_data()
    {
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<QString>("role");

        QTest::newRow("cancelled") << OrderStatus::cancelled << "error";
        QTest::newRow("returned") << OrderStatus::returned << "error";
        QTest::newRow("under payment") << OrderStatus::under_payment << "secondary";
        // Statuses without a colour of their own, such as paid and none, share the outline colour.
        QTest::newRow("paid") << OrderStatus::paid << "outline";
        QTest::newRow("none") << OrderStatus::none << "outline";
    }

    void statusColor()
    {
        QFETCH(OrderStatus, status);
        QFETCH(QString, role);

        // The rows name a role and the colour is taken from the theme here, so a changed palette
        // does not break the test.
        const ColorScheme &colors = Theme::colors();
        // A role other than "error" or "secondary" falls through to outline, so a misspelt one
        // would be tested as outline.
        const QColor expected = role == u"error" ? colors.error
            : role == u"secondary"               ? colors.secondary
                                                 : colors.outline;
        MemberSale sale;
        sale.orderStatus = status;
        QCOMPARE(sale.statusColor(), expected);
    }
};

KELM_TEST(TestSaleDerived)
#include "tst_saleDerived.moc"
