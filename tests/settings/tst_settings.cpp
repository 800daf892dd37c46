// The settings page: which rows and actions show in each situation, what the long presses do
// where they must do nothing, the kiosk's way back, and the card terminal's settlement against
// the fake local service.

#include "settingsWorld.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/config.h"
#include "core/navigator.h"
#include "core/serviceProcess.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/localServices.h"
#include "support/languageScope.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/androidPrinter/androidPrinter.h"
#include "widgets/settings/remoteSupport.h"
#include "widgets/settings/settings.h"
#include "widgets/settings/settlement.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLayout>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using kelmtest::FakeResponse;
using kelmtest::LocalServiceOperation;
using settingsTest::SettingsWorld;

// Puts a SettingsWorld into a sign-in state and a mode, opens the page in it and checks the
// widgets, the navigator and the requests the fake back office recorded. Answers and sign-in are
// set up before the step that needs them, and requests are counted after the work has settled. The
// settlement and remote support tests call their functions directly, without a page, and run small
// shell scripts from one temporary folder shared by the whole class. Language, time limits and
// program paths are set through free or static functions and outlive a test's world, so the tests
// put them back.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)
Q_DECLARE_METATYPE(SettingsRow)

namespace {

// Rows are compared as names, so the tables can be written as plain strings and a failed
// comparison prints words instead of numbers.
QStringList names(const QList<SettingsRow> &rows)
{
    QStringList list;
    for (const SettingsRow row : rows) {
        list << enumName(row);
    }
    return list;
}

// The same for the actions, as an overload, so both halves of a layout are compared in the same
// way.
QStringList names(const QList<SettingsAction> &actions)
{
    QStringList list;
    for (const SettingsAction action : actions) {
        list << enumName(action);
    }
    return list;
}

// The rows' widgets stand in the column in the order the page lists them.
bool inOrder(const Settings *page)
{
    // Starting at -1 lets the first row stand at index 0. It also rejects a row that is not in the
    // layout, since indexOf answers -1 for it.
    int last = -1;
    for (const SettingsRow row : page->shown().rows) {
        // Each row the page lists must have a widget here, as the pointer is used without a check.
        QWidget *widget = page->rowWidget(row);
        const int at = widget->parentWidget()->layout()->indexOf(widget);
        // Indexes must rise but may leave gaps for other widgets: 0, 2, 5 passes, while 0, 5, 2
        // does not.
        if (at <= last) {
            return false;
        }
        last = at;
    }
    return true;
}

}  // namespace

// The scripts folder is a member, so the service program written once in initTestCase is still
// there when settlement() runs, and it is removed with the test object.
class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir scripts;

    // A service program that notes each start in "<program>.started".
    QString program() const { return scripts.filePath(u"Kelm.Local.Client"_s); }
    // The script appends one line per start, so the newlines are the number of starts. A file that
    // does not exist means that the program never ran, which counts as 0.
    int starts() const
    {
        QFile file(program() + u".started"_s);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

private Q_SLOTS:
    // Qt Test calls this after every test function and data row, also after a failed one, so a
    // test that switches to English cannot affect the next.
    void cleanup() { setCurrentLanguageCode(u"mn"_s); }

    void initTestCase()
    {
        QFile script(program());
        QVERIFY(script.open(QIODevice::WriteOnly));
        // $0 is the path the script was started with, so the note lands beside the program, where
        // starts() looks for it. Appending keeps the earlier starts countable.
        script.write("#!/bin/sh\necho started >> \"$0.started\"\n");
        // Closing writes the buffered text out before anything can start the script.
        script.close();
        // Without the owner's execute permission the program could not be started.
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void rowsAndActionsFollowTheSituation_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("hasMaster");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("actions");
        const QStringList three{u"downloadReport"_s, u"settlement"_s, u"switchMode"_s};
        // The remote support action stands in front of the other three; the tables use this longer
        // list for the business and kiosk modes.
        const QStringList four = QStringList{u"anyDesk"_s} + three;
        QTest::newRow("user") << true << AppMode::user << false
                              << QStringList{u"member"_s, u"orderHistory"_s, u"wallet"_s, u"vatConnect"_s,
                                             u"changeLanguage"_s, u"darkMode"_s, u"terms"_s, u"support"_s,
                                             u"contact"_s, u"createRestaurant"_s, u"logout"_s, u"footer"_s}
                              << three;
        // A user with a master differs from the row above in one place: createRestaurant is gone.
        QTest::newRow("owner") << true << AppMode::user << true
                               << QStringList{u"member"_s, u"orderHistory"_s, u"wallet"_s, u"vatConnect"_s,
                                              u"changeLanguage"_s, u"darkMode"_s, u"terms"_s, u"support"_s,
                                              u"contact"_s, u"logout"_s, u"footer"_s}
                               << three;
        // Business mode drops wallet, vatConnect and createRestaurant and gains the fourth action.
        QTest::newRow("business") << true << AppMode::business << false
                                  << QStringList{u"member"_s, u"orderHistory"_s, u"changeLanguage"_s, u"darkMode"_s,
                                                 u"terms"_s, u"support"_s, u"contact"_s, u"logout"_s, u"footer"_s}
                                  << four;
        // Compared with business mode, the kiosk replaces darkMode, terms, support and contact
        // with animation, terminalSettings, menuOrientation and unlink.
        QTest::newRow("kiosk") << true << AppMode::kiosk << false
                               << QStringList{u"member"_s, u"orderHistory"_s, u"changeLanguage"_s, u"animation"_s,
                                              u"terminalSettings"_s, u"menuOrientation"_s, u"unlink"_s,
                                              u"logout"_s, u"footer"_s}
                               << four;
        // Having a master changes nothing in kiosk mode: rows and actions equal those of the kiosk
        // case above.
        QTest::newRow("owner in kiosk mode") << true << AppMode::kiosk << true
                                             << QStringList{u"member"_s, u"orderHistory"_s, u"changeLanguage"_s,
                                                            u"animation"_s, u"terminalSettings"_s,
                                                            u"menuOrientation"_s, u"unlink"_s, u"logout"_s,
                                                            u"footer"_s}
                                             << four;
        // Signed out, login takes the place of member and orderHistory, and wallet, vatConnect,
        // createRestaurant and logout are missing.
        QTest::newRow("signed out, user") << false << AppMode::user << false
                                          << QStringList{u"login"_s, u"changeLanguage"_s, u"darkMode"_s, u"terms"_s,
                                                         u"support"_s, u"contact"_s, u"footer"_s}
                                          << three;
        // The unlink row stays visible on a signed-out kiosk; longPressesThatDoNothing covers what
        // pressing it does there.
        QTest::newRow("signed out, kiosk") << false << AppMode::kiosk << false
                                           << QStringList{u"login"_s, u"changeLanguage"_s, u"animation"_s,
                                                          u"terminalSettings"_s, u"menuOrientation"_s,
                                                          u"unlink"_s, u"footer"_s}
                                           << four;
    }

    // The page shows what the one function answers, row by row and action by action.
    void rowsAndActionsFollowTheSituation()
    {
        QFETCH(bool, signedIn);
        QFETCH(AppMode, mode);
        QFETCH(bool, hasMaster);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, actions);
        // The function is checked on its own first, so a wrong rule is told apart from a page that
        // does not follow the rule.
        const SettingsLayout layout = settingsLayout(signedIn, mode, hasMaster);
        QCOMPARE(names(layout.rows), rows);
        QCOMPARE(names(layout.actions), actions);

        SettingsWorld world;
        QVERIFY(world.ready());
        if (signedIn) {
            world.signIn(mode, hasMaster);
        } else {
            world.signOut(mode);
        }
        Settings *page = world.open();
        QCOMPARE(page->shown(), layout);
        // The loop walks all rows of the enum and not just the expected ones, so a widget that
        // should be absent is caught too.
        for (const SettingsRow row : enumValues<SettingsRow>()) {
            QCOMPARE(page->rowWidget(row) != nullptr, layout.rows.contains(row));
        }
        for (const SettingsAction action : enumValues<SettingsAction>()) {
            QCOMPARE(page->actionWidget(action) != nullptr, layout.actions.contains(action));
        }
        // The title depends on the mode alone, signed in or not, and is shown in capitals.
        QCOMPARE(page->appBar()->titleText()->text(),
                 Lang::get(mode == AppMode::kiosk ? u"settings"_s : u"user"_s).toUpper());
    }

    // A sign-out on another screen takes the member's rows away, and a mode change its rows.
    void rowsFollowTheHolders()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        // With an empty string as the third argument, the member row is titled with the phone
        // number.
        world.signIn(AppMode::user, false, QString());
        Settings *page = world.open();
        auto *member = qobject_cast<DefaultTile *>(page->rowWidget(SettingsRow::member));
        QVERIFY(member);
        QCOMPARE(member->titleText()->text(), u"(+976) 99001122"_s);
        // The pointer is kept to compare at the end, after two changes of sign-in and mode. The
        // row is part of both layouts, so it has to survive them.
        QWidget *language = page->rowWidget(SettingsRow::changeLanguage);
        // One call changes both the sign-in and the mode, and the open page has to follow without
        // being opened again.
        world.signOut(AppMode::kiosk);
        QCOMPARE(page->shown(), settingsLayout(false, AppMode::kiosk, false));
        QVERIFY(inOrder(page));
        world.signIn(AppMode::user);
        // Going back must restore the member's rows at their proper places, not append them at the
        // end, which is what inOrder checks.
        QCOMPARE(page->shown(), settingsLayout(true, AppMode::user, false));
        QVERIFY(inOrder(page));
        // A row that stays is the same widget: nothing was built again.
        QCOMPARE(page->rowWidget(SettingsRow::changeLanguage), language);
    }

    void longPressesThatDoNothing_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<SettingsRow>("row");
        QTest::newRow("unlink while signed out") << AppMode::kiosk << false << SettingsRow::unlink;
        // The same press opens the printer test outside the user mode, so this row guards the
        // condition on the mode.
        QTest::newRow("language of a customer") << AppMode::user << true << SettingsRow::changeLanguage;
    }

    void longPressesThatDoNothing()
    {
        QFETCH(AppMode, mode);
        QFETCH(bool, signedIn);
        QFETCH(SettingsRow, row);
        SettingsWorld world;
        QVERIFY(world.ready());
        if (signedIn) {
            world.signIn(mode);
        } else {
            world.signOut(mode);
        }
        Settings *page = world.open();
        const int depth = world.navigator->depth();
        // The hold is as long as the one that opens the printer test below, so the lack of an
        // effect is not due to too short a press.
        QVERIFY(kelmtest::longPress(page->rowWidget(row), 700));
        // The back office is settled before the checks, so that a request set off by the press is
        // not missed.
        QVERIFY(world.office.settle());
        QCOMPARE(world.navigator->depth(), depth);
        QVERIFY(world.office.requests("PUT", u"branch/member"_s).isEmpty());
    }

    void languageLongPressOpensThePrinterTestOutsideTheUserMode()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::kiosk);
        Settings *page = world.open();
        QVERIFY(kelmtest::longPress(page->rowWidget(SettingsRow::changeLanguage), 700));
        // qobject_cast gives null for any other page and for no page, so the wait goes on until
        // the printer test itself is on top.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AndroidPrinter *>(world.navigator->top()), kelmtest::peerTimeout);
    }

    // The order history is the member's own sales list, without a branch.
    void orderHistoryOpensTheMemberSales()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::user);
        Settings *page = world.open();
        QVERIFY(kelmtest::tap(page->rowWidget(SettingsRow::orderHistory)));
        // The top page is checked for null first because the condition is polled while the
        // navigator is still changing.
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() && world.navigator->top()->objectName() == u"managerMemberSales"_s,
                                 kelmtest::peerTimeout);
    }

    void kioskBackAsksForARefresh()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::kiosk);
        // The page is built by hand here because the test has to push it itself to receive the
        // value it closes with.
        auto *page = new Settings(true, u"b-1"_s, *world.provider, world.deviceHub, *world.theme);
        QVariant closedWith;
        bool closed = false;
        // The lambda has a name because a coroutine reads its captures from the lambda object,
        // which must outlive the suspension at co_await. A temporary would be gone by then. The
        // separate closed flag tells a page that closed without a value from one that is still
        // open.
        const auto watch = [&]() -> QCoro::Task<void> {
            closedWith = co_await world.navigator->push(page);
            closed = true;
        };
        detached(watch(), world.window.get());
        QVERIFY(page->appBar()->backButton());
        QVERIFY(kelmtest::tap(page->appBar()->backButton()));
        QTRY_VERIFY_WITH_TIMEOUT(closed, kelmtest::peerTimeout);
        // The value is what the code that pushed the page receives, so it can tell that a refresh
        // is wanted.
        QCOMPARE(closedWith, QVariant(u"refresh"_s));
    }

    void switchesFlipWhatTheyShow()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::user);
        Settings *page = world.open();
        auto *dark = page->rowWidget(SettingsRow::darkMode)->findChild<MySwitch *>();
        QVERIFY(dark);
        // The theme must start light; otherwise the dark state after one tap would prove nothing.
        QVERIFY(!world.theme->isDark());
        QVERIFY(kelmtest::tap(dark));
        QVERIFY(world.theme->isDark());
        // Another theme makes the rows anew (their colours are read when made): the switch
        // tapped is on its way out, the one shown now is the new row's.
        dark = page->rowWidget(SettingsRow::darkMode)->findChild<MySwitch *>();
        QVERIFY(dark);
        // The remade row has to read its state from the theme: a switch starting at off would
        // contradict the dark theme it belongs to.
        QVERIFY(dark->value());
    }

    // The rows the system names itself read in the interface language, again when it changes.
    void ownRowsInTheInterfaceLanguage_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<SettingsRow>("row");
        QTest::addColumn<QString>("mongolian");
        QTest::addColumn<QString>("english");
        QTest::newRow("dark mode") << AppMode::user << SettingsRow::darkMode << u"Харанхуй горим"_s
                                   << u"Dark mode"_s;
        QTest::newRow("animation") << AppMode::kiosk << SettingsRow::animation << u"Хөдөлгөөнт эффект"_s
                                   << u"Animation"_s;
        QTest::newRow("terminal") << AppMode::kiosk << SettingsRow::terminalSettings
                                  << u"Дата Банк IPPos Тохиргоо"_s << u"Data Bank IPPos settings"_s;
        QTest::newRow("unlink") << AppMode::kiosk << SettingsRow::unlink << u"Төхөөрөмжийг салгах"_s
                                << u"Unlink the device"_s;
    }

    void ownRowsInTheInterfaceLanguage()
    {
        QFETCH(AppMode, mode);
        QFETCH(SettingsRow, row);
        QFETCH(QString, mongolian);
        QFETCH(QString, english);
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(mode);
        Settings *page = world.open();
        // The row is looked up anew on each call, so the title is right even if a language change
        // replaces the widget. A missing row gives a readable text instead of a crash.
        const auto title = [page, row] {
            auto *tile = qobject_cast<DefaultTile *>(page->rowWidget(row));
            return tile ? tile->titleText()->text() : u"(no row)"_s;
        };
        QCOMPARE(title(), mongolian);
        // The language changes while the page is open, so the titles must update in place.
        // cleanup() sets it back.
        setCurrentLanguageCode(u"en"_s);
        QCOMPARE(title(), english);
        // The app bar's text buttons too.
        auto *report = qobject_cast<Button *>(page->actionWidget(SettingsAction::downloadReport));
        QVERIFY(report);
        QCOMPARE(report->text(), u"Download report"_s);
    }

    // refused is a zero-based index into the answers. With 1, the first update is accepted and the
    // second refused; the third must not be sent, so two updates are expected. With -1 all three
    // go out.
    void unlink_data()
    {
        QTest::addColumn<int>("refused");  // which update the back office refuses; -1 none
        QTest::addColumn<int>("updates");
        QTest::newRow("all accepted") << -1 << 3;
        QTest::newRow("second refused") << 1 << 2;
    }

    // A long press asks first; every role is cleared one answer after the other with the
    // device's sign-in, and only then does it sign out, without signing in again.
    void unlink()
    {
        QFETCH(int, refused);
        QFETCH(int, updates);
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::kiosk);
        // Three roles sit on this device, so a full unlink takes three updates, one for each.
        world.setMembers(kelmtest::membersJson(
            {BranchMemberType::kiosk, BranchMemberType::manager, BranchMemberType::waiter}));
        Utils::setAppMode(AppMode::kiosk);
        QList<FakeResponse> answers(3, FakeResponse::envelope());
        if (refused >= 0) {
            // One of the three accepted answers is swapped for an error, and sequence() gives them
            // to the updates in turn.
            answers[refused] = FakeResponse::error(u"Эрх олдсонгүй"_s);
        }
        world.office.on("PUT", u"branch/member"_s, kelmtest::sequence(answers));
        Settings *page = world.open(true);
        QWidget *row = page->rowWidget(SettingsRow::unlink);
        // A short tap must not open the question, since unlinking is reserved for the long press.
        QVERIFY(kelmtest::tap(row));
        QVERIFY(!kelmtest::topQuestion(*world.navigator));
        QVERIFY(kelmtest::longPress(row, [&] { return kelmtest::topQuestion(*world.navigator) != nullptr; }));
        QVERIFY(world.topTexts().contains(u"АНХААР"_s));
        // After a full unlink the device has no roles left, so its member list is answered as
        // empty; the wait below then sees the hub drop to 0.
        if (refused < 0) {
            world.office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray()));
        }
        const QList<DialogButton *> buttons = kelmtest::topQuestion(*world.navigator)->findChildren<DialogButton *>();
        // The second button of the question is the one that goes ahead with the unlinking.
        QVERIFY(kelmtest::tap(buttons.at(1)));
        if (refused >= 0) {
            QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Эрх олдсонгүй"_s), kelmtest::peerTimeout);
            // After a refusal the device keeps its token: it stays signed in, and the error text
            // is shown.
            QCOMPARE(Utils::token(), u"token-1"_s);
        } else {
            // The token is cleared once all updates are accepted, and the member list empties
            // after that.
            QTRY_VERIFY_WITH_TIMEOUT(Utils::tokenIsEmpty(), kelmtest::peerTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(world.deviceHub->branchMembers().size(), 0, kelmtest::peerTimeout);
        }
        // The back office is settled before counting, so an update sent after a refusal would
        // still be found.
        QVERIFY(world.office.settle());
        const QList<kelmtest::RecordedRequest> puts = world.office.requests("PUT", u"branch/member"_s);
        QCOMPARE(puts.size(), updates);
        for (const kelmtest::RecordedRequest &put : puts) {
            QCOMPARE(put.query, "field=deviceId");
            // The default text appears when the key is missing or not a string, so just an empty
            // string sent in the body passes. That is how a role is told to let go of its device.
            QCOMPARE(put.json().toObject().value(u"deviceId"_s).toString(u"absent"_s), QString());
            // The updates still carry the device's token, which shows that they were sent before
            // the sign-out.
            QCOMPARE(put.header("Authorization"), "Bearer token-1");
        }
        // No token request may follow, or the device would be signed in again right after being
        // unlinked.
        QVERIFY(world.office.requests("POST", u"token"_s).isEmpty());
    }

    // Each row scripts three answers, for the version query, the settlement and the back office,
    // and then states the result together with how many restarts, settlements and back office
    // requests it takes.
    void settlement_data()
    {
        QTest::addColumn<QString>("terminalId");
        QTest::addColumn<FakeResponse>("version");
        QTest::addColumn<FakeResponse>("settlement");
        QTest::addColumn<FakeResponse>("raises");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("restarts");
        QTest::addColumn<int>("settlements");
        QTest::addColumn<int>("raisesSent");
        QTest::addColumn<QString>("language");
        const QString mn = u"mn"_s;
        const FakeResponse ok = FakeResponse::envelope();
        const FakeResponse version = FakeResponse::envelope(u"2.4.1"_s);
        const QString done = u"Өндөрлөгөө амжилттай хийгдлээ"_s;
        QTest::newRow("running") << u"12345678"_s << version << ok << ok << true << done << 0 << 1 << 1 << mn;
        // As before printing: the failed version query restarts in the background, and the
        // restart the settlement asks for joins it: one copy starts.
        QTest::newRow("restarted first") << u"12345678"_s << FakeResponse::raw(500) << ok << ok << true << done
                                         << 1 << 1 << 1 << mn;
        // The settlement is sent once and not repeated, and the back office is not told, as
        // nothing is known to have been settled.
        QTest::newRow("no answer") << u"12345678"_s << version << FakeResponse::noAnswer() << ok << false
                                   << u"Хариу ирсэнгүй."_s << 0 << 1 << 0 << mn;
        // The text of the refusal reaches the user unchanged, and the back office is not asked.
        QTest::newRow("refused") << u"12345678"_s << version << FakeResponse::error(u"Терминал унтарсан"_s) << ok
                                 << false << u"Терминал унтарсан"_s << 0 << 1 << 0 << mn;
        // The terminal has already settled here, so the message must say so and add the server's
        // own reason. A plain failure would suggest that the settlement did not happen.
        QTest::newRow("back office refused")
            << u"12345678"_s << version << ok << FakeResponse::error(u"Сервер завгүй"_s) << false
            << u"Терминалын өндөрлөгөө хийгдсэн ч серверт бүртгэгдсэнгүй: Сервер завгүй"_s << 0 << 1 << 1 << mn;
        // Without a terminal number the work stops before anything is sent, so all three counts
        // are 0.
        QTest::newRow("no terminal") << QString() << version << ok << ok << false
                                     << u"Картын терминалын дугаар тохируулаагүй байна."_s << 0 << 0 << 0 << mn;
        // The sentence around the error follows the interface language, while the server's own
        // text stays as it came.
        QTest::newRow("back office refused, in English")
            << u"12345678"_s << version << ok << FakeResponse::error(u"Сервер завгүй"_s) << false
            << u"The terminal was settled but the server did not record it: Сервер завгүй"_s << 0 << 1 << 1 << u"en"_s;
        QTest::newRow("no terminal, in English") << QString() << version << ok << ok << false
                                                 << u"The card terminal's number is not set."_s << 0 << 0 << 0 << u"en"_s;
    }

    void settlement()
    {
        QFETCH(QString, terminalId);
        QFETCH(FakeResponse, version);
        QFETCH(FakeResponse, settlement);
        QFETCH(FakeResponse, raises);
        QFETCH(bool, status);
        QFETCH(QString, message);
        QFETCH(int, restarts);
        QFETCH(int, settlements);
        QFETCH(int, raisesSent);
        QFETCH(QString, language);
        SettingsWorld world;
        QVERIFY(world.ready());
        const kelmtest::LanguageScope inLanguage(language);
        // The service program is pointed at the script from initTestCase, so a restart is noted in
        // a file instead of starting a real service.
        world.configure([this](Config &config) { config.localServiceProgram = program(); });
        // The notes of earlier rows are removed; otherwise starts() would add them to this row's
        // count.
        QFile::remove(program() + u".started"_s);
        ServiceProcess::setStartDelay(1ms);
        const LocalService::Timeouts timeouts = LocalService::timeouts();
        // The short answer limit keeps the row without an answer quick: it gives up after half a
        // second.
        LocalService::setTimeouts({.connect = 2000ms, .version = 2000ms, .answer = 500ms});
        world.localService.on(LocalServiceOperation::version, version);
        world.localService.on(LocalServiceOperation::settlementGolomt, settlement);
        world.office.on("GET", u"pos/raises"_s, raises);

        // waitFor runs the event loop until the coroutine ends, which lets the fake services
        // answer meanwhile.
        const MyResult result = QCoro::waitFor(settleTerminal(terminalId, u"b-1"_s));
        // The limits and the start delay are put back before the checks, because a failed QCOMPARE
        // returns at once and would leave them changed for later tests.
        LocalService::setTimeouts(timeouts);
        ServiceProcess::setStartDelay(700ms);
        QCOMPARE(result.status, status);
        QCOMPARE(result.messageWS(), message);
        QCOMPARE(starts(), restarts);
        const QList<kelmtest::RecordedRequest> settled =
            world.localService.requests(LocalServiceOperation::settlementGolomt);
        QCOMPARE(settled.size(), settlements);
        // The loop has nothing to visit when no settlement was expected; the size check above
        // covers that case.
        for (const kelmtest::RecordedRequest &request : settled) {
            QCOMPARE(request.header("terminalId"), terminalId.toUtf8());
        }
        const QList<kelmtest::RecordedRequest> raised = world.office.requests("GET", u"pos/raises"_s);
        QCOMPARE(raised.size(), raisesSent);
        for (const kelmtest::RecordedRequest &request : raised) {
            // The fixed number is enough, since the rows with an empty terminal number send no
            // such request.
            QCOMPARE(request.query, "terminalId=12345678&branchId=b-1");
        }
    }

    // A handler counts as installed when the program succeeds and prints a name. Success with no
    // output and a failing exit code both mean that there is none.
    void remoteSupportAsksForTheSchemesHandler_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("installed");
        QTest::newRow("handler") << QByteArray("echo anydesk.desktop") << true;
        QTest::newRow("none") << QByteArray("exit 0") << false;
        QTest::newRow("failed") << QByteArray("exit 3") << false;
    }

    void remoteSupportAsksForTheSchemesHandler()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, installed);
        const QString fake = scripts.filePath(u"xdg-mime"_s);
        QFile script(fake);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The script first notes its arguments beside itself and then runs the row's answer. The
        // single > overwrites the note, so each row sees its own call alone.
        script.write("#!/bin/sh\necho \"$@\" > \"$0.asked\"\n" + answer + "\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        setSchemeHandlerProgram(fake);
        const bool found = QCoro::waitFor(schemeHasHandler(u"anydesk"_s));
        // The usual program name is set again before the checks, so a failed one does not leave
        // the fake in use.
        setSchemeHandlerProgram(u"xdg-mime"_s);
        QCOMPARE(found, installed);
        QFile asked(fake + u".asked"_s);
        QVERIFY(asked.open(QIODevice::ReadOnly));
        // The handler is asked for by the scheme's MIME type, so anydesk becomes
        // x-scheme-handler/anydesk. trimmed() removes the newline that echo adds.
        QCOMPARE(asked.readAll().trimmed(), QByteArray("query default x-scheme-handler/anydesk"));
    }
};

KELM_TEST(TestSettings)
#include "tst_settings.moc"
