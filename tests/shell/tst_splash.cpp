// The start-up sequence of the splash: the app mode it settles on, the kiosk's branch and order
// kind, and its length; a system keyring that keeps it waiting or stops it; how the logo and
// the words are drawn; and a new language reaching its texts at once.

#include "components/buttons/button.h"
#include "components/widgets/linearProgress.h"
#include "components/widgets/myText.h"
#include "core/keyStoreActivity.h"
#include "core/metrics.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "main.h"
#include "models/branch.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/splash/splashWidget.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using kelmtest::FakeResponse;
using KeyringAnswer = std::optional<KeyStoreAnswer::Kind>;

// Runs the splash and its providers without the shell, against a fake back office and a test
// keyring, and checks the state they end in. Each test first sets preferences, answers and
// timings, then builds the Holders and a SplashWidget on them; building the widget is enough to
// set the start-up going, and the test waits on the provider's state. The fixture is made anew for
// each run by init and dropped by cleanup. One test uses a bare SplashProvider to check its
// signals alone. The declarations here let these types travel through test data columns.
Q_DECLARE_METATYPE(OrderType)
Q_DECLARE_METATYPE(QList<BranchMemberType>)
Q_DECLARE_METATYPE(KeyringAnswer)

namespace {

// The holders the splash works with, without the shell around it.
struct Holders {
    // Members are destroyed in reverse order, so the data provider outlives the hub and the splash
    // provider. The tests declare their Holders before the SplashWidget built on them, so the
    // widget goes first.
    DataProvider data;
    DeviceHub hub;
    SplashProvider splash;

    // Makes these three the current ones, for code that looks them up through the classes instead
    // of being handed them.
    Holders()
    {
        DataProvider::setCurrent(&data);
        DeviceHub::setCurrent(&hub);
        SplashProvider::setCurrent(&splash);
    }
};

}  // namespace

class TestSplash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so no row sees the
    // requests or answers of another.
    void init()
    {
        screens = std::make_unique<kelmtest::ScreenFixture>();
        QVERIFY(screens->ready());
        office = &screens->office;
    }

    // Puts back the keyring timings that one test shortens, since they are static and would carry
    // over. The plain office pointer is cleared before the fixture holding its target is
    // destroyed.
    void cleanup()
    {
        KeyStoreActivity::setTimings(400ms, 60s);
        office = nullptr;
        screens.reset();
    }

    void settlesTheAppMode_data()
    {
        QTest::addColumn<int>("storedMode");  // -1: nothing stored
        QTest::addColumn<QList<BranchMemberType>>("members");
        QTest::addColumn<bool>("pickupBranch");
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<OrderType>("orderType");
        QTest::addColumn<QString>("branchId");

        using T = BranchMemberType;
        const int business = enumIndex(AppMode::business);
        QTest::newRow("first start: user becomes kiosk")
            << -1 << QList<T>{} << false << AppMode::kiosk << OrderType::none << QString();
        QTest::newRow("business becomes user")
            << business << QList<T>{T::kiosk, T::chef} << false << AppMode::user << OrderType::none
            << QString();
        // The single paired role wins over the stored mode: manager is stored, the role is chef,
        // and the start ends in chef. With two roles, as in the waiter row below, the stored mode
        // stays.
        QTest::newRow("one role decides")
            << enumIndex(AppMode::manager) << QList<T>{T::chef} << false << AppMode::chef
            << OrderType::none << QString();
        QTest::newRow("a role of no type is the user")
            << enumIndex(AppMode::chef) << QList<T>{T::none} << false << AppMode::user
            << OrderType::none << QString();
        QTest::newRow("two roles leave the mode")
            << enumIndex(AppMode::waiter) << QList<T>{T::chef, T::kiosk} << false << AppMode::waiter
            << OrderType::none << QString();
        QTest::newRow("kiosk of a dine-in branch")
            << enumIndex(AppMode::manager) << QList<T>{T::kiosk} << false << AppMode::kiosk
            << OrderType::restaurant << u"b-1"_s;
        QTest::newRow("kiosk of a pickup branch")
            << enumIndex(AppMode::kiosk) << QList<T>{T::kiosk} << true << AppMode::kiosk
            << OrderType::none << u"b-1"_s;
    }

    void settlesTheAppMode()
    {
        QFETCH(int, storedMode);
        QFETCH(QList<BranchMemberType>, members);
        QFETCH(bool, pickupBranch);
        QFETCH(AppMode, mode);
        QFETCH(OrderType, orderType);
        QFETCH(QString, branchId);
        // A row with -1 leaves the preference unwritten, which is how a first start looks.
        if (storedMode >= 0) {
            Preferences::instance().setInt(u"appMode"_s, storedMode);
        }
        // Paired roles, with their login keys: a kiosk reads its branch as its role.
        QJsonArray roles;
        for (BranchMemberType type : members) {
            roles.append(kelmtest::withLoginKey(kelmtest::memberJson(type)));
        }
        office->on("POST", u"device/members"_s, FakeResponse::envelope(roles));
        office->on("GET", u"branch"_s,
                   FakeResponse::envelope(kelmtest::branchJson(u"b-1"_s, pickupBranch)));

        // The stored mode and the office's answers must be in place by now, because the widget on
        // the next line starts the sequence that reads them.
        Holders holders;
        SplashWidget splash(holders.splash, holders.hub);
        QTRY_VERIFY_WITH_TIMEOUT(!holders.splash.isLoading(), kelmtest::peerTimeout);
        QCOMPARE(Utils::appMode(), mode);
        // The mode is held both by Utils and by the hub, and the two must agree once loading ends.
        QCOMPARE(holders.hub.appMode(), mode);
        QCOMPARE(Utils::selectedOrderType(), orderType);
        QCOMPARE(Branch::current().id, branchId);
        // Only rows with a paired kiosk role name a branch. The first-start kiosk has no role, so
        // its current branch must stay without an id, and there is no branch request to look at.
        if (!branchId.isEmpty()) {
            QCOMPARE(office->requests("GET", u"branch"_s).last().query, "id=b-1");
            QCOMPARE(office->requests("GET", u"branch"_s).last().header("Authorization"), "Bearer role-token");
        }
    }

    // The two closing pauses run even when every request fails.
    void lastsTwoPausesEvenOnErrors()
    {
        SplashWidget::setFinishPause(std::chrono::milliseconds(150));
        office->on("POST", u"device/members"_s, FakeResponse::raw(500));
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::chef));
        Holders holders;
        QElapsedTimer clock;
        // For both values -1 means not seen yet. The first then only serves as a flag that the
        // clock is running, while the second takes the measured milliseconds.
        qint64 finishing = -1;
        qint64 finished = -1;
        // Connected before the widget exists, so that no change of the sequence is missed. The
        // signal comes for other changes too, hence the guards: the clock starts at the first
        // "please_wait" and is read at the first change after loading has ended.
        connect(&holders.splash, &SplashProvider::changed, this, [&] {
            if (finishing < 0 && holders.splash.messageKey() == u"please_wait"_s) {
                clock.start();
                finishing = 0;
            }
            if (finished < 0 && !holders.splash.isLoading()) {
                finished = clock.elapsed();
            }
        });
        SplashWidget splash(holders.splash, holders.hub);
        QTRY_VERIFY_WITH_TIMEOUT(finished >= 0, kelmtest::peerTimeout);
        // Two pauses of 150 ms; Qt's coarse timers may each fire up to 5 % early.
        QVERIFY2(finished >= 285, qPrintable(QString::number(finished)));
        QCOMPARE(Utils::appMode(), AppMode::chef);
        // The logo has glided into the corner.
        QCOMPARE(holders.splash.logoSize(), 32.0);
    }

    void keyringStopsTheStartUpUntilRetry_data()
    {
        using Kind = KeyStoreAnswer::Kind;
        // An empty optional is a case of its own here, silence, which differs from an answer that
        // reports a failure.
        QTest::addColumn<KeyringAnswer>("answer");  // none: the keyring never answers
        QTest::addColumn<QString>("problemKey");
        QTest::newRow("left locked") << KeyringAnswer(Kind::refused) << u"keyring_refused"_s;
        QTest::newRow("no answer") << KeyringAnswer() << u"keyring_timed_out"_s;
        QTest::newRow("no keyring") << KeyringAnswer(Kind::unavailable) << u"keyring_unavailable"_s;
        QTest::newRow("keyring broken") << KeyringAnswer(Kind::failed) << u"keyring_failed"_s;
    }

    void keyringStopsTheStartUpUntilRetry()
    {
        QFETCH(KeyringAnswer, answer);
        QFETCH(QString, problemKey);
        setCurrentLanguageCode(u"mn"_s);
        SplashWidget::setFinishPause(10ms);
        // The numbers have to keep their order. The keyring answers after 150 ms, later than the
        // 20 ms after which the waiting message is due, and sooner than the 400 ms at which the
        // wait is given up. Only the row without an answer gets as far as the time-out.
        KeyStoreActivity::setTimings(20ms, 400ms);
        kelmtest::TestKeyring &keyring = *screens->keyring;
        keyring.answer(answer, 150ms);
        office->on("POST", u"device/members"_s,
                   FakeResponse::envelope(kelmtest::membersJson({BranchMemberType::chef})));
        Holders holders;
        SplashWidget splash(holders.splash, holders.hub);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));

        QTRY_COMPARE_WITH_TIMEOUT(splash.message(), Lang::get(u"waiting_for_keyring"_s), kelmtest::peerTimeout);
        QVERIFY(splash.retryButton()->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(splash.message(), Lang::get(problemKey), kelmtest::peerTimeout);
        QVERIFY(!splash.retryButton()->isHidden());
        QCOMPARE(splash.retryButton()->text(), Lang::get(u"keyring_retry"_s));
        // Lets requests already on their way arrive before they are counted. The zero below then
        // shows that the roles are not asked for while the keyring problem stands.
        QVERIFY(office->settle());
        QVERIFY(holders.splash.isLoading());
        QCOMPARE(office->requests("POST", u"device/members"_s).size(), 0);

        // The keyring has to be able to answer before the tap, because the tap makes the start-up
        // try it again.
        keyring.answer(KeyStoreAnswer::Kind::done);
        QVERIFY(kelmtest::tap(splash.retryButton()));
        QVERIFY(splash.retryButton()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!holders.splash.isLoading(), kelmtest::peerTimeout);
        QCOMPARE(Utils::appMode(), AppMode::chef);
        // One request in all: the stopped attempt sent none and the retry sent one.
        QCOMPARE(office->requests("POST", u"device/members"_s).size(), 1);
    }

    // The logo is as high as the provider's size and starts at its left; the words and the
    // progress bar follow the window's size.
    void drawnToTheWindow()
    {
        // A long pause holds the sequence at "please_wait", before the logo moves to the corner,
        // while the sizes are measured.
        SplashWidget::setFinishPause(5000ms);
        office->on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray()));
        Holders holders;
        SplashWidget splash(holders.splash, holders.hub);
        splash.resize(800, 720);
        utils::setRootWindow(&splash);
        splash.show();
        QTRY_COMPARE_WITH_TIMEOUT(holders.splash.messageKey(), u"please_wait"_s, kelmtest::peerTimeout);
        // The logo size is a fifth of the window's height, 720 / 5 = 144. The width expected below
        // keeps the logo's proportions, 144 × 224 / 80 = 403.2, cut to 403, and the left edge is
        // that of a centred square of this size, (800 − 144) / 2 = 328.
        QCOMPARE(holders.splash.logoSize(), 144.0);
        // The 224 × 80 logo, 144 high.
        QTRY_COMPARE_WITH_TIMEOUT(splash.logoGeometry(), QRect(328, 120, 403, 144), kelmtest::peerTimeout);

        // Finds the label by its text and gives the height it asks for, which stands for its font
        // size; -1 means that no label has that text.
        const auto wordMark = [&splash] {
            for (const MyText *text : splash.findChildren<MyText *>()) {
                if (text->text() == u"kelm"_s) {
                    return text->sizeHint().height();
                }
            }
            return -1;
        };
        const auto *progress = splash.findChild<LinearProgress *>();
        // The shorter side of the window counts, and the result is rounded up: 720 / 2.2 is 327.3
        // and gives 328, while the narrow window's 390 / 2.2 is 177.3 and gives 178.
        QTRY_COMPARE_WITH_TIMEOUT(progress->width(), 328, kelmtest::peerTimeout);  // 720 / 2.2
        const int wideWords = wordMark();
        splash.resize(390, 720);
        // Waiting for the bar also makes sure that the new size has been taken up before the words
        // are measured again.
        QTRY_COMPARE_WITH_TIMEOUT(progress->width(), 178, kelmtest::peerTimeout);  // 390 / 2.2
        QVERIFY(wordMark() < wideWords);
    }

    // Each change says what kind of thing changed, then `changed` follows once.
    void saysWhatChanged_data()
    {
        QTest::addColumn<QString>("operation");
        // Holds the kinds in the order their signals come, joined by blanks, so a row fails on a
        // wrong order or a repeated signal as well as on a missing one.
        QTest::addColumn<QString>("told");
        QTest::newRow("a status line") << u"message"_s << u"message"_s;
        QTest::newRow("a problem") << u"problem"_s << u"message"_s;
        QTest::newRow("the logo to the corner") << u"logo"_s << u"logo"_s;
        QTest::newRow("the sequence ends") << u"done"_s << u"loading"_s;
        QTest::newRow("going home re-arms it") << u"init"_s << u"loading message logo"_s;
    }

    void saysWhatChanged()
    {
        QFETCH(QString, operation);
        SplashProvider splash;
        QStringList told;
        int changed = 0;
        connect(&splash, &SplashProvider::loadingChanged, this, [&] { told.append(u"loading"_s); });
        connect(&splash, &SplashProvider::messageChanged, this, [&] { told.append(u"message"_s); });
        connect(&splash, &SplashProvider::logoMoved, this, [&] { told.append(u"logo"_s); });
        connect(&splash, &SplashProvider::changed, this, [&] { ++changed; });
        if (operation == u"message"_s) {
            splash.setMessage(u"please_wait"_s);
        } else if (operation == u"problem"_s) {
            splash.setProblem(u"keyring_refused"_s);
        } else if (operation == u"logo"_s) {
            splash.setData();
        } else if (operation == u"done"_s) {
            splash.setIsLoading();
        } else {
            splash.init();
        }
        // Going home reports three kinds of change and still has to give a single `changed`, so
        // the count is 1 in every row.
        QTRY_COMPARE_WITH_TIMEOUT(changed, 1, kelmtest::peerTimeout);
        QTEST(told.join(u' '), "told");
    }

    void newLanguageShowsAtOnce()
    {
        // Keeps the splash at "please_wait" while the language is switched under it.
        SplashWidget::setFinishPause(std::chrono::milliseconds(5000));
        office->on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray()));
        Holders holders;
        SplashWidget splash(holders.splash, holders.hub);
        QTRY_COMPARE_WITH_TIMEOUT(holders.splash.messageKey(), u"please_wait"_s, kelmtest::peerTimeout);
        setCurrentLanguageCode(u"mn"_s);
        // Compared without waiting, so the texts must already be new when the language call
        // returns. The same holds after onChangeLanguage, which takes the language from the stored
        // preference.
        QCOMPARE(splash.message(), u"Түр хүлээнэ үү"_s);
        QCOMPARE(splash.tagline(), u"Захиал. Хоол хий. Үйлчил."_s);
        Preferences::instance().setString(u"language"_s, u"en"_s);
        onChangeLanguage();
        QCOMPARE(splash.message(), u"Please wait"_s);
        QCOMPARE(splash.tagline(), u"Order. Cook. Serve."_s);
        // The language is shared by the whole program, so it is set back for the tests that
        // follow.
        setCurrentLanguageCode(u"mn"_s);
    }

private:
    std::unique_ptr<kelmtest::ScreenFixture> screens;
    // Points into the fixture above and owns nothing; it is valid only between init and cleanup.
    kelmtest::FakeBackOffice *office = nullptr;
};

KELM_TEST(TestSplash)
#include "tst_splash.moc"
