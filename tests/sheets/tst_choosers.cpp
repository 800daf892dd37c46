// The three choosers people meet early: the interface language, the device's role and the
// business.

#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/modals/deviceMembersModal.h"
#include "components/modals/languageModal.h"
#include "components/modals/listSheet.h"
#include "components/modals/masterModal.h"
#include "components/screen.h"
#include "components/tiles/tileLeading.h"
#include "components/widgets/svgIcon.h"
#include "components/widgets/myText.h"
#include "components/widgets/radioIcon.h"
#include "core/appSettings.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "my_app.h"
#include "localize/lang.h"
#include "main.h"
#include "providers/deviceHub.h"
#include "sheetsTestSupport.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

using kittest::watch;
using kelmtest::FakeHub;
using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;

namespace {

// The tile must hold a RadioIcon: the first one found anywhere below it is used directly, with no
// null check.
bool isMarked(DefaultTile *tile)
{
    return tile->findChild<RadioIcon *>()->isSelected();
}

// Only the id and the name are set; the other fields keep their defaults. The chooser test marks
// by the id and finds rows by the name.
Master masterNamed(const QString &id, const QString &name)
{
    Master master;
    master.id = id;
    master.name = name;
    return master;
}

// Answers the question on top with its "yes" button.
void answerYes(Navigator *navigator)
{
    // The cast gives null for any other kind of page on top, and the dialog does not come up at
    // once, so a caller first waits until it is there.
    auto *dialog = qobject_cast<MyAlertDialog *>(navigator->top());
    // A failing check here returns from this helper only: the test is marked as failed, but the
    // caller runs on.
    QVERIFY(dialog);
    const QList<DialogButton *> buttons = dialog->findChildren<DialogButton *>();
    // With exactly two buttons, index 1 is the second one, the "yes" button. Another count would
    // leave that index without a sure meaning.
    QCOMPARE(buttons.size(), 2);
    QVERIFY(kelmtest::tap(buttons.at(1)));
}

// The program on a kiosk whose device has these roles, at its pages.
void startKiosk(kelmtest::ScreenFixture &s, const QList<BranchMemberType> &roles)
{
    // Both answers have to be in place before start() below, because the requests made during
    // start-up already ask for them.
    s.office.on("POST", u"device/members"_s, FakeResponse::envelope(kelmtest::membersJson(roles)));
    s.office.on("GET", u"branch"_s, FakeResponse::envelope(kelmtest::branchJson(u"b-1"_s, false)));
    // The mode is stored as its enum index, and before the start, so that the program comes up as
    // a kiosk. roleChooser checks this before it opens the sheet.
    Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::kiosk));
    s.start();
    // Start-up runs the splash's requests and opens the key store first; with every test area
    // running at once the keyring alone can take many seconds.
    QTRY_COMPARE_WITH_TIMEOUT(s.showing(), MyApp::Showing::pages, 60000);
}

}  // namespace

// The tests share process-wide state: the preferences store, the current language and the language
// callback. Each test therefore sets up what it needs, and what would leak into the next one is
// put back, either in the test itself or in cleanup().
class TestChoosers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void languageRows()
    {
        QTemporaryDir dir;
        // A store file in a new folder holds no language yet, so the marked row below is the
        // default, Mongolian.
        Preferences::instance().open(QDir(dir.path()).filePath(u"prefs.json"_s));
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        // The answer is not kept, because this test only reads the rows and never closes the
        // sheet.
        watch(languageModal());
        QWidget *sheet = window->navigator->top();
        const QList<DefaultTile *> rows = sheetstest::tilesOf(sheet);
        QCOMPARE(rows.size(), 6);
        DefaultTile *mongolian = sheetstest::tileTitled(sheet, u"Монгол хэл"_s);
        DefaultTile *english = sheetstest::tileTitled(sheet, u"English"_s);
        QVERIFY(mongolian && english);
        QVERIFY(isMarked(mongolian));
        QVERIFY(!isMarked(english));
        // The row of the language in force still has its subtitle widget, only hidden, which is
        // why it can be asked here.
        QVERIFY(mongolian->subTitleText()->isHidden());
        // "english" in Mongolian.
        QCOMPARE(english->subTitleText()->text(), Lang::get(u"english"_s));
        // The comparison above would also pass if both sides fell back to the same wrong text. The
        // literal rules that out.
        QCOMPARE(english->subTitleText()->text(), u"Англи хэл"_s);
    }

    void languageChoice_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("stored") << true;
        QTest::newRow("the store cannot be written") << false;
    }

    // A choice is stored and every visible text changes; a choice that cannot be stored
    // changes nothing and leaves the sheet open.
    void languageChoice()
    {
        QFETCH(bool, writable);
        QTemporaryDir dir;
        // A folder where the store's file should be: nothing can be written there.
        const QString path = QDir(dir.path()).filePath(u"prefs.json"_s);
        if (!writable) {
            QVERIFY(QDir().mkpath(path));
            // Announced before open(), which gives the warning. An announced message that never
            // comes fails the test, so this also checks that the store does warn.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^preferences: "_s));
        }
        Preferences::instance().open(path);
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        auto *page = new MyText(QString());
        // The page starts with an empty text and gets its label only through this function, so its
        // text tells whether a language change reached a page that was already open.
        screen::translated(page, [page] { page->setText(Lang::get(u"change_language"_s)); });
        watch(window->navigator->push(page));
        const QString mongolianText = page->text();
        // As the root view sets it at start.
        setLanguageChangeCallback(onChangeLanguage);

        const auto closed = watch(languageModal());
        DefaultTile *english = sheetstest::tileTitled(window->navigator->top(), u"English"_s);
        QVERIFY(english);
        if (!writable) {
            // Announced only now, so it stands for the failed write of the choice and not for the
            // opening of the store.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^preferences: cannot write"_s));
        }
        sheetstest::tap(english);
        if (!writable) {
            // That something does not happen cannot be waited for. Settling gives a wrong close or
            // language change the time to show before the checks.
            kelmtest::settle();
            QVERIFY(!closed->done);
            QCOMPARE(currentLanguageCode(), u"mn"_s);
            QCOMPARE(page->text(), mongolianText);
            return;
        }
        // The sheet closes some time after the tap. Once it has, the store, the language in force
        // and the open page must already agree, so those are checked without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        QCOMPARE(Preferences::instance().getString(u"language"_s), std::optional(u"en"_s));
        QCOMPARE(currentLanguageCode(), u"en"_s);
        QCOMPARE(page->text(), u"Change language"_s);
        QCOMPARE(window->navigator->top(), page);
    }

    // Qt Test runs this after every test function and every data row, also after a failed one, so
    // the callback set in languageChoice() does not outlive it.
    void cleanup() { setLanguageChangeCallback({}); }

    // Marked by id, also when the current business is another object with that id.
    void masterChoice()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        QVERIFY(window->exposed);
        const QList<Master> masters = {masterNamed(u"ms-1"_s, u"Хангай"_s),
                                       masterNamed(u"ms-2"_s, u"Говь кафе"_s),
                                       masterNamed(u"ms-3"_s, u"Тэрэлж"_s)};
        // No row is called "old name": a match by name would mark nothing, while the id ms-2 finds
        // "Говь кафе".
        const auto chosen = watch(masterModal(masterNamed(u"ms-2"_s, u"old name"_s), masters));
        QWidget *sheet = window->navigator->top();
        QStringList marked;
        // All marked titles are collected, so the comparison also fails if a second row is marked.
        for (DefaultTile *tile : sheetstest::tilesOf(sheet)) {
            if (isMarked(tile)) {
                marked.append(tile->text());
            }
        }
        QCOMPARE(marked, QStringList{u"Говь кафе"_s});
        sheetstest::tap(sheetstest::tileTitled(sheet, u"Тэрэлж"_s));
        QTRY_VERIFY_WITH_TIMEOUT(chosen->done, kelmtest::peerTimeout);
        QVERIFY(chosen->value);
        QCOMPARE(chosen->value->id, u"ms-3"_s);
    }

    void roleChooser()
    {
        kelmtest::ScreenFixture s;
        startKiosk(s, {BranchMemberType::kiosk, BranchMemberType::manager});
        QCOMPARE(Utils::appMode(), AppMode::kiosk);
        Navigator *navigator = Navigator::root();
        // Kept only to be compared with the later shell. It is not dereferenced after the switch,
        // when that object may be gone.
        MyApp *home = s.shell();

        const auto closed = watch(deviceMembersModal(*DeviceHub::current()));
        QWidget *sheet = navigator->top();
        QVERIFY(qobject_cast<ListSheet *>(sheet));
        DefaultTile *kiosk = sheetstest::tileTitled(sheet, Lang::get(u"kiosk_app"_s));
        DefaultTile *manager = sheetstest::tileTitled(sheet, Lang::get(u"manager_app"_s));
        QVERIFY(kiosk && manager);
        QVERIFY(isMarked(kiosk));
        QVERIFY(!isMarked(manager));

        // The role the device runs as asks nothing.
        sheetstest::tap(kiosk);
        // Gives a question that should not come the time to appear; the sheet must still be on top
        // afterwards.
        kelmtest::settle();
        QCOMPARE(navigator->top(), sheet);

        sheetstest::tap(manager);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(navigator->top()), kelmtest::peerTimeout);
        answerYes(navigator);
        QTRY_COMPARE_WITH_TIMEOUT(Utils::appMode(), AppMode::manager, kelmtest::peerTimeout);
        // The sheet's own task has to end as well, although the pages below it are replaced;
        // otherwise its caller would wait forever.
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        // Home again: the whole stack was replaced.
        QTRY_COMPARE_WITH_TIMEOUT(navigator->depth(), 1, kelmtest::peerTimeout);
        QVERIFY(s.shell() && s.shell() != home);
    }

    // The back office changes a role: its tile is redrawn where it is; a new language re-labels
    // the same tiles.
    void roleChooserFollowsTheHub()
    {
        kelmtest::ScreenFixture s;
        startKiosk(s, {BranchMemberType::kiosk, BranchMemberType::manager});
        DeviceHub *hub = DeviceHub::current();
        const QString code = hub->device().code;
        QCoro::waitFor(hub->start());
        // The fake hub sends to the members of a group. Until the device has joined under its
        // code, the event below would reach nobody.
        QTRY_VERIFY_WITH_TIMEOUT(!s.fakeHub->groupMembers(u"deviceHub"_s, code).isEmpty(), kelmtest::peerTimeout);

        const auto closed = watch(deviceMembersModal(*DeviceHub::current()));
        QWidget *sheet = Navigator::root()->top();
        // A QPointer turns null when its tile is deleted. If the sheet built new tiles instead of
        // updating these, the comparisons below would fail even where a new tile reused an old
        // address.
        const QPointer<DefaultTile> kiosk = sheetstest::tileTitled(sheet, Lang::get(u"kiosk_app"_s));
        const QPointer<DefaultTile> role = sheetstest::tileTitled(sheet, Lang::get(u"manager_app"_s));
        QVERIFY(kiosk && role);

        QJsonArray members = kelmtest::membersJson({BranchMemberType::kiosk, BranchMemberType::manager});
        // Reading from a QJsonArray gives a copy, so the changed object has to be written back at
        // index 1 before the array is sent.
        QJsonObject waiter = members.at(1).toObject();
        waiter[u"memberType"_s] = enumIndex(BranchMemberType::waiter);
        members[1] = waiter;
        s.fakeHub->sendToGroup(u"deviceHub"_s, code, u"OnDeviceChanged"_s,
                          QJsonArray{FakeHub::eventData(members)});
        QTRY_VERIFY_WITH_TIMEOUT(sheetstest::tileTitled(sheet, Lang::get(u"waiter_app"_s)), kelmtest::peerTimeout);
        // The same two objects in the same order: the manager tile became the waiter tile without
        // moving.
        QCOMPARE(sheetstest::tilesOf(sheet), (QList<DefaultTile *>{kiosk.data(), role.data()}));
        QCOMPARE(role->text(), Lang::get(u"waiter_app"_s));
        QCOMPARE(role->leading()->findChild<SvgIcon *>()->path(), u"assets/icons/role-waiter.svg"_s);
        QVERIFY(isMarked(kiosk));
        QVERIFY(!isMarked(role));

        const QString language = currentLanguageCode();
        setCurrentLanguageCode(u"en"_s);
        const QStringList english{kiosk->text(), role->text()};
        // The language is put back before anything is compared. A failed comparison leaves the
        // function at once and would otherwise leave English in force for the tests that follow.
        setCurrentLanguageCode(language);
        QCOMPARE(english, (QStringList{u"Kiosk app"_s, u"Waiter app"_s}));
        QCOMPARE(role->text(), Lang::get(u"waiter_app"_s));
        QCOMPARE(sheetstest::tilesOf(sheet), (QList<DefaultTile *>{kiosk.data(), role.data()}));
        QVERIFY(!closed->done);
    }

    void roleChooserClosesWithTheLastRole()
    {
        kelmtest::ScreenFixture s;
        startKiosk(s, {BranchMemberType::kiosk});
        DeviceHub *hub = DeviceHub::current();
        const QString code = hub->device().code;
        // Nothing in the shell connects the hub yet; the ordering screen will.
        QCoro::waitFor(hub->start());
        QTRY_VERIFY_WITH_TIMEOUT(!s.fakeHub->groupMembers(u"deviceHub"_s, code).isEmpty(), kelmtest::peerTimeout);

        const auto closed = watch(deviceMembersModal(*DeviceHub::current()));
        QCOMPARE(sheetstest::tilesOf(Navigator::root()->top()).size(), 1);
        // An empty member list takes away the only role. The sheet then has nothing to offer and
        // must close by itself, without a tap.
        s.fakeHub->sendToGroup(u"deviceHub"_s, code, u"OnDeviceChanged"_s,
                          QJsonArray{FakeHub::eventData(QJsonArray())});
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        QVERIFY(!qobject_cast<ListSheet *>(Navigator::root()->top()));
    }
};

// The class with Q_OBJECT stands in a source file, so its generated code has to be included below.
KELM_TEST(TestChoosers)
#include "tst_choosers.moc"
