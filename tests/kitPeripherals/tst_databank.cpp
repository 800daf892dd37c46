// The card-terminal settings of the kiosk: each complete entry is saved by itself, a refused
// save leaves the device's kiosk as the server keeps it, and the payment switch shows what the
// server accepted.

#include "components/buttons/nextButton.h"
#include "components/dialogs/databankDialog.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/mySwitch.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "kit/kitTestSupport.h"
#include "my_app.h"
#include "providers/deviceHub.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QJsonObject>

using kelmtest::FakeResponse;
using kittest::watch;
using namespace Qt::StringLiterals;

namespace {

// The kiosk as the fake server hands it out. Both card-terminal fields are filled, so the dialog
// starts from a complete entry; "k-1" comes back as kioskId in the payment request, and "b-1" is
// the branch that initTestCase answers for.
QJsonObject databankKioskJson()
{
    return {{u"id"_s, u"k-1"_s},          {u"branchId"_s, u"b-1"_s},   {u"branchMemberId"_s, u"bm-kiosk"_s},
            {u"floorNo"_s, 0},            {u"terminalId"_s, u"11111111"_s}, {u"devport"_s, u"COM1"_s},
            {u"isPrint"_s, false},        {u"isNoVat"_s, false},       {u"printerName"_s, u""_s}};
}

// Requests are read by method and path: the kiosk screens behind the dialog have requests of
// their own.
void verifySent(const kelmtest::RecordedRequest &request, const QByteArray &query, const QJsonValue &body)
{
    // A failed QCOMPARE returns from this helper and not from the test that called it, so the
    // caller runs on with the failure recorded.
    QCOMPARE(request.query, query);
    QCOMPARE(request.json(), body);
}

// Reads the hub anew at each call, so an assertion sees what the hub holds at that moment and not
// a copy taken before a save.
Kiosk hubKiosk()
{
    return DeviceHub::current()->currentDeviceMember().kiosk;
}

// The whole kiosk as the dialog sends it after `change`.
template <typename Change>
QJsonValue kioskBodyWith(Change change)
{
    // A copy: building the expected body must not alter the hub, whose own change is what the
    // tests check.
    Kiosk kiosk = hubKiosk();
    change(kiosk);
    return kiosk.toMap().toJsonValue();
}

}  // namespace

// One fixture is started for the whole class, because starting the application is slow. init opens
// a new dialog over the shell for each test and cleanup takes it down again, while the hub and the
// routes of the fake server live on between tests.
class TestDatabank : public QObject {
    Q_OBJECT

    std::unique_ptr<kelmtest::ScreenFixture> s;
    // Not owned here. It is the navigator's top page after init, and cleanup pops that page, so
    // the pointer holds within a single test.
    DatabankContent *dialog = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // The routes and the application mode are set before start(), so that they are in place at
        // the application's first request.
        s = std::make_unique<kelmtest::ScreenFixture>();
        QJsonObject member = kelmtest::memberJson(BranchMemberType::kiosk);
        // insert replaces a "kiosk" entry that memberJson may have written, so the tests know its
        // values exactly.
        member.insert(u"kiosk"_s, databankKioskJson());
        s->office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray{member}));
        s->office.on("GET", u"branch"_s, FakeResponse::envelope(kelmtest::branchJson(u"b-1"_s, false)));
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::kiosk));
        s->start();
        // Starting up gets a minute; the later waits concern single requests or pages and use the
        // shorter-lived peerTimeout constant.
        QTRY_COMPARE_WITH_TIMEOUT(s->showing(), MyApp::Showing::pages, 60000);
        // With the duration scale at zero the tests need not sit through page transitions.
        Navigator::root()->setDurationScale(0);
    }

    // Takes the application down while the test run is still going, not when the test object is
    // destroyed.
    void cleanupTestCase() { s.reset(); }

    void init()
    {
        // The hub outlives a test, and a saved entry such as 12345678 or COM3 stays in it. Both
        // fields go back to their first values here, before the dialog opens and reads them.
        Kiosk kiosk = hubKiosk();
        kiosk.terminalId = u"11111111"_s;
        kiosk.devport = u"COM1"_s;
        DeviceHub::current()->setCurrentDeviceKiosk(kiosk);
        // The dialog's answer is not kept, as these tests look at the dialog itself;
        // backAnswersFalse opens one of its own to see the answer.
        watch(showDatabankDialog(*DeviceHub::current()));
        // The cast gives null if another page is on top; the check below then fails init, and Qt
        // Test skips the test function.
        dialog = qobject_cast<DatabankContent *>(Navigator::root()->top());
        QVERIFY(dialog);
        // The device's roles and the hub keep their routes: a reconnect reads them again.
        s->office.forgetRequests();
    }

    void cleanup()
    {
        // A test may leave more than the dialog open, for example the page that appears after a
        // refused payment method, so pages are popped until the shell is on top. The depth test
        // ends the loop if the shell is not found.
        while (Navigator::root()->depth() > 1 && Navigator::root()->top() != s->shell()) {
            Navigator::root()->pop();
        }
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::root()->top() == s->shell(), kelmtest::peerTimeout);
    }

    void opensWithTheKioskValues()
    {
        // The fields are complete, yet "save" is not active: it waits for an entry accepted since
        // the dialog opened.
        QCOMPARE(dialog->terminalField()->text(), u"11111111"_s);
        QCOMPARE(dialog->comportField()->text(), u"COM1"_s);
        QVERIFY(!dialog->saveButton()->isActive());
        QVERIFY(!dialog->paymentSwitch()->value());
        // Settling comes before the count, so a request sent late by the opening would still be
        // seen.
        QVERIFY(s->office.settle());
        QVERIFY(s->office.requests("PUT", u"kiosk"_s).isEmpty());
    }

    void terminalEntry_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("saved") << true;
        QTest::newRow("refused") << false;
    }

    // The eighth digit sends the whole kiosk once; a refusal puts the old id back (the payment
    // screen would pass what is in memory to the terminal).
    void terminalEntry()
    {
        QFETCH(bool, accepted);
        // The answer is set in each data row, because the routes of the shared server outlive the
        // row before.
        s->office.on("PUT", u"kiosk"_s,
                     accepted ? FakeResponse::envelope() : FakeResponse::error(u"Хадгалж чадсангүй"_s));
        MyTextField *field = dialog->terminalField();
        field->setFocus();
        // Without the selection the digits would be typed into the eight that are already there
        // instead of replacing them.
        field->selectAll();
        QTest::keyClicks(field, u"1234567"_s);
        QCOMPARE(field->text(), u"1234567"_s);
        // Seven digits are not yet a terminal id, so nothing may have been sent.
        QVERIFY(s->office.settle());
        QVERIFY(s->office.requests("PUT", u"kiosk"_s).isEmpty());
        // Built before the eighth digit, from the kiosk the hub holds then: one new value, with
        // the devport and the other fields unchanged.
        const QJsonValue body = kioskBodyWith([](Kiosk &k) { k.terminalId = u"12345678"_s; });
        QTest::keyClicks(field, u"8"_s);
        QTRY_COMPARE_WITH_TIMEOUT(s->office.requests("PUT", u"kiosk"_s).size(), 1, kelmtest::peerTimeout);
        verifySent(s->office.requests("PUT", u"kiosk"_s).first(), "field=terminalId", body);
        // The accepted row needs this wait, as the button becomes active with the answer; in the
        // refused row it stays as it was on opening.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->saveButton()->isActive(), accepted, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(hubKiosk().terminalId, accepted ? u"12345678"_s : u"11111111"_s,
                                  kelmtest::peerTimeout);
        // The field keeps the typed 12345678 in both rows. A refusal puts back the hub's id, not
        // the text.
        QCOMPARE(field->text(), u"12345678"_s);
        if (!accepted) {
            return;
        }
        // One digit less: not a terminal id, so nothing is sent and "save" waits.
        QTest::keyClick(field, Qt::Key_Backspace);
        // Checked without a wait: the button must go inactive while the key is being handled.
        QVERIFY(!dialog->saveButton()->isActive());
        QVERIFY(s->office.settle());
        // Still the one request of the eighth digit.
        QCOMPARE(s->office.requests("PUT", u"kiosk"_s).size(), 1);
    }

    void comPortTakesOneDigit()
    {
        s->office.on("PUT", u"kiosk"_s, FakeResponse::envelope());
        MyTextField *field = dialog->comportField();
        field->setFocus();
        // After clear() the single key "3" gives "COM3", so the field supplies the prefix itself.
        field->clear();
        QTest::keyClicks(field, u"3"_s);
        QCOMPARE(field->text(), u"COM3"_s);
        // The digit is already typed here, but the lambda sets devport in any case, so the body
        // comes out the same whether or not the hub has taken COM3.
        const QJsonValue body = kioskBodyWith([](Kiosk &k) { k.devport = u"COM3"_s; });
        QTRY_COMPARE_WITH_TIMEOUT(s->office.requests("PUT", u"kiosk"_s).size(), 1, kelmtest::peerTimeout);
        verifySent(s->office.requests("PUT", u"kiosk"_s).first(), "field=devport", body);
        // A second digit is refused: the text stays COM3 and does not become COM34.
        QTest::keyClicks(field, u"4"_s);
        QCOMPARE(field->text(), u"COM3"_s);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->saveButton()->isActive(), kelmtest::peerTimeout);
        QCOMPARE(hubKiosk().devport, u"COM3"_s);
    }

    void paymentSwitch_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("added") << true;
        QTest::newRow("refused") << false;
    }

    // The switch says on only when the server took the method.
    void paymentSwitch()
    {
        QFETCH(bool, accepted);
        s->office.on("POST", u"kiosk/paymentMethod"_s,
                     accepted ? FakeResponse::envelope() : FakeResponse::error(u"Төлбөрийн төрөл олдсонгүй"_s));
        QVERIFY(kelmtest::tap(dialog->paymentSwitch()));
        QTRY_COMPARE_WITH_TIMEOUT(s->office.requests("POST", u"kiosk/paymentMethod"_s).size(), 1,
                                  kelmtest::peerTimeout);
        // Unlike the field saves, this request has no query and carries two ids instead of the
        // whole kiosk.
        verifySent(s->office.requests("POST", u"kiosk/paymentMethod"_s).first(), "",
                   QJsonObject{{u"id"_s, u"A0515DA1-427A-4337-BB00-D8EAA7A7A768"_s}, {u"kioskId"_s, u"k-1"_s}});
        if (accepted) {
            QTRY_VERIFY_WITH_TIMEOUT(dialog->paymentSwitch()->value(), kelmtest::peerTimeout);
            QVERIFY(dialog->saveButton()->isActive());
        } else {
            // Another page over the dialog shows that the refusal has arrived; checking the switch
            // earlier could pass merely because it starts off.
            QTRY_VERIFY_WITH_TIMEOUT(Navigator::root()->top() != dialog, kelmtest::peerTimeout);
            QVERIFY(!dialog->paymentSwitch()->value());
            QVERIFY(!dialog->saveButton()->isActive());
        }
    }

    void twoTogglesSendTwice()
    {
        s->office.on("POST", u"kiosk/paymentMethod"_s, FakeResponse::envelope());
        QVERIFY(kelmtest::tap(dialog->paymentSwitch()));
        // The second tap has to start from a switch that is on, so the first answer is awaited.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->paymentSwitch()->value(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(dialog->paymentSwitch()));
        // Switching off posts to the same path as switching on.
        QTRY_COMPARE_WITH_TIMEOUT(s->office.requests("POST", u"kiosk/paymentMethod"_s).size(), 2,
                                  kelmtest::peerTimeout);
    }

    void backAnswersFalse()
    {
        // A second dialog over the one from init, this time with its answer watched. The member
        // `dialog` still points to the one below.
        auto answer = watch(showDatabankDialog(*DeviceHub::current()));
        auto *second = qobject_cast<DatabankContent *>(Navigator::root()->top());
        QVERIFY(second);
        QVERIFY(kelmtest::tap(second->backButton()));
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QVERIFY(!answer->value);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is declared in a source
// file.
KELM_TEST(TestDatabank)
#include "tst_databank.moc"
