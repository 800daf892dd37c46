// Registering the e-receipt in the customer's account: the 8-digit keypad's rules, the lookup
// it starts at the eighth digit, and the attach of the confirmation.

#include "paymentWorld.h"
#include "components/buttons/button.h"
#include "components/dialogs/myAlertDialog.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/menu/payment/ebarimtAttach.h"

#include <QCoroTask>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using paymentTest::PaymentWorld;

// Drives the keypad on a window of its own against the fake back office, first alone and then as
// one step of the whole attach. init() gives each test a new PaymentWorld whose profile lookup
// answers with an error, so a test that needs an account must set another answer before the eighth
// digit is typed. Keys go in through type(), and the outcome is read from three places: the
// keypad's text, the requests the office recorded and the navigator's stack of dialogs.
class TestEbarimtAttach : public QObject {
    Q_OBJECT

    std::unique_ptr<PaymentWorld> world;

    // The dialog is pushed without waiting for its result, so the test can press keys while it is
    // open. The QPointer turns null if the keypad is deleted, which eighthDigitLooksUp() checks
    // after closing the page above it.
    QPointer<EbarimtLookupKeypad> openKeypad()
    {
        auto *keypad = new EbarimtLookupKeypad;
        detached(world->navigator->pushDialog(keypad), world->window.get());
        return keypad;
    }

    // '<' stands for backspace, so a whole sequence fits in one string: "789<" presses 7, 8, 9 and
    // backspace, which leaves 78.
    static void type(EbarimtLookupKeypad *keypad, const QString &keys)
    {
        for (const QChar key : keys) {
            keypad->press(key == u'<' ? u"backspace"_s : QString(key));
        }
    }

private Q_SLOTS:
    void init()
    {
        world = std::make_unique<PaymentWorld>();
        QVERIFY(world->ready());
        world->office.on("GET", u"ebarimt/getprofile"_s, FakeResponse::error(u"Бүртгэлгүй"_s));
    }

    void cleanup() { world.reset(); }

    void keys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << u"123"_s << u"123"_s;
        QTest::newRow("dot ignored") << u"1.2"_s << u"12"_s;
        // Eight asterisks are the text of an empty field. A backspace with nothing typed keeps
        // them, and erasing the single digit of the next row brings them back.
        QTest::newRow("erase on empty") << u"<"_s << u"********"_s;
        QTest::newRow("erase last digit") << u"7<"_s << u"********"_s;
        QTest::newRow("erase one") << u"789<"_s << u"78"_s;
        QTest::newRow("no ninth digit") << u"123456789"_s << u"12345678"_s;
    }

    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QPointer<EbarimtLookupKeypad> keypad = openKeypad();
        type(keypad, keys);
        QCOMPARE(keypad->lookupText(), shown);
    }

    void switchingModeClears()
    {
        QPointer<EbarimtLookupKeypad> keypad = openKeypad();
        type(keypad, u"123"_s);
        // The digits mean a phone number in mode 0 and a login number in mode 1, so what was typed
        // for one must not be left to be sent as the other.
        keypad->setLookupMode(1);
        QCOMPARE(keypad->lookupText(), u"********"_s);
    }

    void eighthDigitLooksUp_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("query");
        // Both parameters are sent in either mode; the mode decides which one carries the digits,
        // and the other stays empty.
        QTest::newRow("phone") << 0 << QByteArray("customerNo=&phoneNum=99112233");
        QTest::newRow("login number") << 1 << QByteArray("customerNo=99112233&phoneNum=");
    }

    // A failed lookup keeps the digits; another digit asks again with the same eight.
    void eighthDigitLooksUp()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, query);
        QPointer<EbarimtLookupKeypad> keypad = openKeypad();
        keypad->setLookupMode(mode);
        type(keypad, u"9911223"_s);
        QCOMPARE(world->office.requests("GET", u"ebarimt/getprofile"_s).size(), 0);
        type(keypad, u"3"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("GET", u"ebarimt/getprofile"_s).size(), 1,
                                  kelmtest::peerTimeout);
        QCOMPARE(world->office.requests("GET", u"ebarimt/getprofile"_s).first().query, query);
        // Depth 1 is the bare window and 2 the keypad, so 3 means that a page has opened over the
        // keypad. Popping that page must leave the keypad alive with its digits.
        QTRY_VERIFY_WITH_TIMEOUT(world->navigator->depth() >= 3, kelmtest::peerTimeout);
        world->navigator->pop();
        QVERIFY(keypad);
        QCOMPARE(keypad->lookupText(), u"99112233"_s);
        type(keypad, u"5"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("GET", u"ebarimt/getprofile"_s).size(), 2,
                                  kelmtest::peerTimeout);
        QCOMPARE(world->office.requests("GET", u"ebarimt/getprofile"_s).last().query, query);
    }

    void foundAccountIsAttached()
    {
        world->office.on("GET", u"ebarimt/getprofile"_s,
                         FakeResponse::envelope(QJsonObject{{u"loginName"_s, u"AA12345678"_s}, {u"email"_s, u"a@b.mn"_s}}));
        world->office.on("POST", u"ebarimt/approveQr"_s, FakeResponse::envelope());
        detached(attachEbarimtAccount(u"QR-1"_s), world->window.get());
        EbarimtLookupKeypad *keypad = nullptr;
        // The cast is repeated on each poll, because the dialog appears some time after the call;
        // once the check passes, the pointer holds it.
        QTRY_VERIFY_WITH_TIMEOUT((keypad = qobject_cast<EbarimtLookupKeypad *>(world->navigator->top())),
                                 kelmtest::peerTimeout);
        type(keypad, u"99112233"_s);
        EbarimtValidation *validation = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((validation = qobject_cast<EbarimtValidation *>(world->navigator->top())),
                                 kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(validation->agreeButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("POST", u"ebarimt/approveQr"_s).size(), 1,
                                  kelmtest::peerTimeout);
        // The customer number is the loginName from the lookup's answer, not the 99112233 typed on
        // the keypad. The QR text is the one attachEbarimtAccount() was given.
        QCOMPARE(world->office.requests("POST", u"ebarimt/approveQr"_s).first().json().toObject(),
                 (QJsonObject{{u"customerNo"_s, u"AA12345678"_s}, {u"qrData"_s, u"QR-1"_s}}));
        // The customer is told, and the attach ends with the message's button.
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world->navigator), kelmtest::peerTimeout);
        QCOMPARE(kelmtest::topQuestion(*world->navigator)->note(), u"И-баримт таны бүртгэлд нэмэгдлээ"_s);
        QVERIFY(kelmtest::tap(kelmtest::topQuestion(*world->navigator)->findChild<Button *>()));
        QTRY_COMPARE_WITH_TIMEOUT(world->navigator->depth(), 1, kelmtest::peerTimeout);
    }
};

KELM_TEST(TestEbarimtAttach)
#include "tst_ebarimtAttach.moc"
