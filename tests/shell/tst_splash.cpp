// The start-up sequence of the splash: the app mode it settles on, the kiosk's branch and order
// kind, and its length; and a new language reaching its status line at once.

#include "core/preferences.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "main.h"
#include "models/branch.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"
#include "shellFixture.h"
#include "support/testRegistry.h"
#include "widgets/splash/splashWidget.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

Q_DECLARE_METATYPE(OrderType)
Q_DECLARE_METATYPE(QList<BranchMemberType>)

namespace {

// The holders the splash works with, without the shell around it.
struct Holders {
    DataProvider data;
    DeviceHub hub;
    SplashProvider splash;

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
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        office = std::make_unique<kelmtest::FakeBackOffice>();
        QVERIFY(office->start());
        shelltest::prepare(*dir, *office);
    }

    void cleanup()
    {
        shelltest::forgetStore(*dir);
        office.reset();
        dir.reset();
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
        if (storedMode >= 0) {
            Preferences::instance().setInt(u"appMode"_s, storedMode);
        }
        office->on("POST", u"device/members"_s,
                   FakeResponse::envelope(shelltest::membersJson(members)));
        office->on("GET", u"branch"_s,
                   FakeResponse::envelope(shelltest::branchJson(u"b-1"_s, pickupBranch)));

        Holders holders;
        SplashWidget splash;
        QTRY_VERIFY(!holders.splash.isLoading());
        QCOMPARE(Utils::appMode, mode);
        QCOMPARE(holders.hub.appMode(), mode);
        QCOMPARE(Utils::selectedOrderType, orderType);
        QCOMPARE(Utils::branch().id, branchId);
        if (!branchId.isEmpty()) {
            QCOMPARE(office->requests("GET", u"branch"_s).last().query, "id=b-1");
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
        qint64 finishing = -1;
        qint64 finished = -1;
        connect(&holders.splash, &SplashProvider::changed, this, [&] {
            if (finishing < 0 && holders.splash.messageKey() == u"please_wait"_s) {
                clock.start();
                finishing = 0;
            }
            if (finished < 0 && !holders.splash.isLoading()) {
                finished = clock.elapsed();
            }
        });
        SplashWidget splash;
        QTRY_VERIFY_WITH_TIMEOUT(finished >= 0, 5000);
        // Two pauses of 150 ms; Qt's coarse timers may each fire up to 5 % early.
        QVERIFY2(finished >= 285, qPrintable(QString::number(finished)));
        QCOMPARE(Utils::appMode, AppMode::chef);
        // The logo has glided into the corner.
        QCOMPARE(holders.splash.logoSize(), 32.0);
    }

    void newLanguageShowsAtOnce()
    {
        SplashWidget::setFinishPause(std::chrono::milliseconds(5000));
        office->on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray()));
        Holders holders;
        SplashWidget splash;
        QTRY_COMPARE(holders.splash.messageKey(), u"please_wait"_s);
        setCurrentLanguageCode(u"mn"_s);
        QCOMPARE(splash.message(), u"Түр хүлээнэ үү"_s);
        Preferences::instance().setString(u"language"_s, u"en"_s);
        onChangeLanguage();
        QCOMPARE(splash.message(), u"Please wait"_s);
        setCurrentLanguageCode(u"mn"_s);
    }

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<kelmtest::FakeBackOffice> office;
};

KELM_TEST(TestSplash)
#include "tst_splash.moc"
