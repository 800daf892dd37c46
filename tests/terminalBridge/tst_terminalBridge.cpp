// The card terminal bridge and its developer screen, against an in-process terminal.

#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "kit/kitTestSupport.h"
#include "services/terminalBridge/androidTerminalBridge.h"
#include "support/accessibleLookup.h"
#include "support/fakeTerminal.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/testRegistry.h"
#include "widgets/settings/dtbAndroidEx.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelmtest::FakeTerminal;

namespace {

// The terminal's answer is JSON inside a text. The list shows it as "ok : 000 / 15000", taken from
// status_code, response_code and amount, and trace_no is what VOID sends back, so transactions()
// depends on these exact values.
const QString approvedSale =
    u"{\"status_code\":\"ok\",\"ret\":{\"response_code\":\"000\",\"amount\":\"15000\",\"operation\":\"SALE\",\"trace_no\":\"000123\"}}"_s;

// Waits for the button to be shown (a new row's buttons show with the next layout pass).
void pressButton(QWidget *root, const QString &name)
{
    // QTRY evaluates the whole expression again on each try, so the pointer ends up holding the
    // latest lookup. A timeout records the failure and by default returns from this helper only;
    // the calling test goes on to its next line.
    QAccessibleInterface *button = nullptr;
    QTRY_VERIFY2_WITH_TIMEOUT((button = kelmtest::findAccessible(root, QAccessible::Button, name)), qPrintable(name),
                              kelmtest::peerTimeout);
    kelmtest::pressAccessible(button);
}

// The top dialog's field named `name`, typed anew.
void typeInDialog(QWidget *window, const QString &name, const QString &text)
{
    MyTextField *found = nullptr;
    // There is no break, so when several visible fields share the name, the last one in
    // findChildren order is typed into. Hidden fields are passed over.
    for (MyTextField *field : window->findChildren<MyTextField *>()) {
        if (field->accessibleName() == name && field->isVisible()) {
            found = field;
        }
    }
    QVERIFY2(found, qPrintable(name));
    // Selecting first lets one Backspace clear the old text. Without it, typing "00" after an
    // earlier "0" would leave "000" in the field.
    found->selectAll();
    QTest::keyClick(found, Qt::Key_Backspace);
    QTest::keyClicks(found, text);
}

// One "title / subtitle" entry for each DefaultTile under the screen, in findChildren order, and
// an empty list when there is none. The tests compare the whole list, so an extra tile or a
// changed order fails them too.
QStringList transactionTitles(QWidget *screen)
{
    QStringList rows;
    for (DefaultTile *tile : screen->findChildren<DefaultTile *>()) {
        rows.append(tile->titleText()->text() + u" / "_s + tile->subTitleText()->text());
    }
    return rows;
}

// Matches the whole text of a MyText exactly. It does not look at visibility, so a hidden label
// counts as well.
bool showsText(QWidget *root, const QString &text)
{
    const QList<MyText *> texts = root->findChildren<MyText *>();
    return std::any_of(texts.begin(), texts.end(), [&](MyText *shown) { return shown->text() == text; });
}

// Counts by accessible name, the same name pressButton looks for. A button without an accessible
// interface is left out, and a hidden one is counted.
qsizetype buttonsNamed(QWidget *root, const QString &name)
{
    const QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    return std::count_if(buttons.begin(), buttons.end(),
                         [&](QAbstractButton *button) {
                             QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(button);
                             return shown && shown->text(QAccessible::Name) == name;
                         });
}

}  // namespace

// The tests climb from the request's JSON through the bridge to the developer screen. A
// FakeTerminal is never passed to the bridge or the screen: it answers their channel calls simply
// by being alive, so it must exist before the first call. Answers are set per operation with on(),
// and calls() keeps growing for as long as the terminal lives, which is why later counts include
// earlier calls.
class TestTerminalBridge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestForms_data()
    {
        QTest::addColumn<AndroidTerminalRequest>("request");
        QTest::addColumn<QString>("json");
        // A field that is not set leaves out its key altogether, so an empty request is "{}" and
        // has no empty values in it.
        QTest::newRow("nothing") << AndroidTerminalRequest{} << u"{}"_s;
        QTest::newRow("amount") << AndroidTerminalRequest{.amount = u"15000"_s} << u"{\"amount\":\"15000\"}"_s;
        QTest::newRow("trace number") << AndroidTerminalRequest{.traceNo = u"000123"_s} << u"{\"trace_no\":\"000123\"}"_s;
        QTest::newRow("all three") << AndroidTerminalRequest{.amount = u"5"_s, .traceNo = u"7"_s, .paymentToken = u"tok"_s}
                                   << u"{\"amount\":\"5\",\"trace_no\":\"7\",\"payment_token\":\"tok\"}"_s;
    }
    void requestForms()
    {
        QFETCH(AndroidTerminalRequest, request);
        QFETCH(QString, json);
        // The JSON is compared as text, not parsed, so key order and the absence of spaces are
        // part of what is checked: amount, then trace_no, then payment_token.
        QCOMPARE(request.toRawJson(), json);
    }

    // Each operation is one call of its own method, with its argument or none.
    void operationsReachTheChannel()
    {
        FakeTerminal terminal;
        terminal.on(u"PING"_s, FakeTerminal::text(u"pong"_s));
        AndroidTerminalBridge bridge;
        QCOMPARE(QCoro::waitFor(bridge.ping()).text, std::optional<QString>(u"pong"_s));
        // No answer was set for SETTLEMENT. The call still completes, with no text in its answer.
        QVERIFY(!QCoro::waitFor(bridge.settlement()).text.has_value());
        QCoro::waitFor(bridge.sale(u"{\"amount\":\"15000\"}"_s));
        const QList<FakeTerminal::Call> calls = terminal.calls();
        QCOMPARE(calls.size(), 3);
        // The expected name is built by methodName() too, so these lines check which operation was
        // called, not how the full channel name is spelled.
        QCOMPARE(calls.at(0).method, AndroidTerminalBridge::methodName(u"PING"_s));
        QVERIFY(!calls.at(0).argument);
        QCOMPARE(calls.at(1).method, AndroidTerminalBridge::methodName(u"SETTLEMENT"_s));
        QCOMPARE(calls.at(2).method, AndroidTerminalBridge::methodName(u"SALE"_s));
        QCOMPARE(calls.at(2).argument, std::optional<QString>(u"{\"amount\":\"15000\"}"_s));
    }

    // This PC has no native side: every call reports the missing handler.
    void desktopChannelHasNoHandler()
    {
        // The temporary bridge lives until the end of this full expression, so it outlasts the
        // wait. No FakeTerminal exists here, which leaves the channel without a handler.
        const TerminalAnswer answer = QCoro::waitFor(AndroidTerminalBridge().ping());
        QVERIFY(answer.error);
        QCOMPARE(answer.error->kind, TerminalChannelError::Kind::missingHandler);
    }

    // `suffix` is the operation the fake terminal answers for, and `shown` is the response text
    // the screen must end with once `answer` has come.
    void buttonTexts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<TerminalAnswer>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ping null") << u"Ping"_s << u"PING"_s << FakeTerminal::null() << u"Unkown ping result"_s;
        QTest::newRow("ping error") << u"Ping"_s << u"PING"_s << FakeTerminal::platformError() << u"Failed to ping."_s;
        QTest::newRow("settlement null") << u"Settlement"_s << u"SETTLEMENT"_s << FakeTerminal::null()
                                         << u"Unkown settlement result"_s;
        QTest::newRow("last transaction error") << u"Last Transaction"_s << u"LAST_TRANS"_s
                                                << FakeTerminal::platformError() << u"Failed to lastTransaction."_s;
        QTest::newRow("an answer as it came") << u"Ping"_s << u"PING"_s << FakeTerminal::text(u"not json"_s)
                                              << u"not json"_s;
        QTest::newRow("no terminal on this PC") << u"Ping"_s << u"PING"_s << FakeTerminal::missingHandler()
                                                << u"Картын терминал холбогдоогүй байна"_s;
        QTest::newRow("not a text: nothing changes") << u"Ping"_s << u"PING"_s << FakeTerminal::notText() << u"Unknown"_s;
    }
    void buttonTexts()
    {
        QFETCH(QString, button);
        QFETCH(QString, suffix);
        QFETCH(TerminalAnswer, answer);
        QFETCH(QString, shown);
        kittest::Window window(QSize(1000, 700));
        FakeTerminal terminal;
        terminal.on(suffix, answer);
        auto *screen = new DTBAndroidEx;
        kittest::watch(window.navigator->push(screen));
        pressButton(screen, button);
        // The call is waited for before the text. In the row whose text stays "Unknown" the text
        // alone would not show that the press had reached the terminal.
        QTRY_COMPARE_WITH_TIMEOUT(terminal.calls().size(), 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen->responseText(), shown, kelmtest::peerTimeout);
    }

    // "0" sends nothing, "00" does; a Pass Cpm sale needs its token too.
    void amountDialogs()
    {
        kittest::Window window(QSize(1000, 700));
        FakeTerminal terminal;
        auto *screen = new DTBAndroidEx;
        kittest::watch(window.navigator->push(screen));
        pressButton(screen, u"Sale"_s);
        QTRY_VERIFY_WITH_TIMEOUT(window.navigator->top() != screen, kelmtest::peerTimeout);
        // The screen and its dialog both have a button named "Sale". Searching under the dialog
        // keeps the later presses off the screen's own button.
        QWidget *dialog = window.navigator->top();
        typeInDialog(window.window.get(), u"Amount"_s, u"0"_s);
        pressButton(dialog, u"Sale"_s);
        // That nothing is sent cannot be waited for as a condition, so the event loop gets time to
        // deliver a wrong call before the list is checked.
        kelmtest::settle();
        QVERIFY(terminal.calls().isEmpty());
        typeInDialog(window.window.get(), u"Amount"_s, u"00"_s);
        pressButton(dialog, u"Sale"_s);
        QTRY_COMPARE_WITH_TIMEOUT(terminal.calls().size(), 1, kelmtest::peerTimeout);
        // The amount travels as the text that was typed: "00" arrives as "00", not as the number
        // 0.
        QCOMPARE(terminal.calls().first().argument, std::optional<QString>(u"{\"amount\":\"00\"}"_s));
        QCOMPARE(window.navigator->top(), dialog);  // still open
        window.tapBarrier();
        // The screen has to be on top again before the next dialog is opened, because the wait
        // below takes any other top page for the new dialog.
        QTRY_COMPARE_WITH_TIMEOUT(window.navigator->top(), screen, kelmtest::peerTimeout);

        pressButton(screen, u"Pass Cpm Sale"_s);
        QTRY_VERIFY_WITH_TIMEOUT(window.navigator->top() != screen, kelmtest::peerTimeout);
        dialog = window.navigator->top();
        typeInDialog(window.window.get(), u"Amount"_s, u"15000"_s);
        pressButton(dialog, u"Sale"_s);
        kelmtest::settle();
        // Still the one call from the first dialog. The amount typed above stays in its field, so
        // adding the token is enough for the next press to send both.
        QCOMPARE(terminal.calls().size(), 1);
        typeInDialog(window.window.get(), u"Payment token"_s, u"tok-1"_s);
        pressButton(dialog, u"Sale"_s);
        QTRY_COMPARE_WITH_TIMEOUT(terminal.calls().size(), 2, kelmtest::peerTimeout);
        QCOMPARE(terminal.calls().last().method, AndroidTerminalBridge::methodName(u"PASS_CPM"_s));
        QCOMPARE(terminal.calls().last().argument,
                 std::optional<QString>(u"{\"amount\":\"15000\",\"payment_token\":\"tok-1\"}"_s));
    }

    // Answers that are records join the list; an approved one offers VOID with its trace number.
    void transactions()
    {
        kittest::Window window(QSize(1000, 700));
        FakeTerminal terminal;
        auto *screen = new DTBAndroidEx;
        kittest::watch(window.navigator->push(screen));
        QVERIFY(transactionTitles(screen).isEmpty());
        QVERIFY(showsText(screen, u"No transaction"_s));

        terminal.on(u"LAST_TRANS"_s, FakeTerminal::text(approvedSale));
        pressButton(screen, u"Last Transaction"_s);
        QTRY_COMPARE_WITH_TIMEOUT(transactionTitles(screen), QStringList({u"ok : 000 / 15000"_s}),
                                  kelmtest::peerTimeout);
        // An empty object is still a record: it joins after the first one, with "Failed" and
        // "None" standing in for the values it lacks.
        terminal.on(u"PING"_s, FakeTerminal::text(u"{}"_s));
        pressButton(screen, u"Ping"_s);
        QTRY_COMPARE_WITH_TIMEOUT(transactionTitles(screen), QStringList({u"ok : 000 / 15000"_s, u"Failed : None / None"_s}),
                                  kelmtest::peerTimeout);
        // Only the approved record can be voided.
        QCOMPARE(buttonsNamed(screen, u"VOID"_s), 1);
        terminal.on(u"VOID"_s, FakeTerminal::platformError());
        pressButton(screen, u"VOID"_s);
        QTRY_COMPARE_WITH_TIMEOUT(screen->responseText(), u"Failed to void."_s, kelmtest::peerTimeout);
        // The trace number comes from the approved record and keeps its leading zeros, "000123".
        QCOMPARE(terminal.calls().last().argument, std::optional<QString>(u"{\"trace_no\":\"000123\"}"_s));
    }

    // Leaving while a call runs: its answer changes nothing.
    void leavingMidCall()
    {
        kittest::Window window(QSize(1000, 700));
        FakeTerminal terminal;
        // QPointer turns null when the screen is deleted, which lets the end of the test wait for
        // the deletion without touching a dangling pointer.
        QPointer<DTBAndroidEx> screen = new DTBAndroidEx;
        kittest::watch(window.navigator->push(screen));
        terminal.on(u"TB_LOYALTY_INIT"_s, FakeTerminal::text(approvedSale));
        pressButton(screen, u"TBLP INIT"_s);
        QTRY_COMPARE_WITH_TIMEOUT(terminal.calls().size(), 1, kelmtest::peerTimeout);
        const std::optional<QString> argument = terminal.calls().first().argument;
        QVERIFY(argument);
        // The check stops at the opening quote of merchant_id, so its value is left open. The
        // fields that follow are compared as one unbroken piece of text.
        QVERIFY(argument->startsWith(u"{\"merchant_id\":\""_s));
        QVERIFY(argument->contains(u"\"user_id\":\"12333\",\"total_amount\":\"20000\",\"items\":[{\"name\":\"test\",\"barcode\":\"123123123\""_s));
        // PING is made to hang before the press, so its call is still open when pop() leaves the
        // screen.
        terminal.hang(u"PING"_s);
        pressButton(screen, u"Ping"_s);
        window.navigator->pop();
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kelmtest::peerTimeout);
    }
};

KELM_TEST(TestTerminalBridge)
#include "tst_terminalBridge.moc"
