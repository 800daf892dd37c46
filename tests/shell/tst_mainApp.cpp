// The application's root: the preferences it applies at start, the kiosk's light theme, the
// device registration after the first frame, the screens deleted before the holders.

#include "components/widgets/myText.h"
#include "core/appSettings.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "main.h"
#include "models/member.h"
#include "my_app.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"
#include "providers/themeChanger.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QTest>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using Shell = kelmtest::ScreenFixture;

// Starts the whole application against a fake back office and checks what its root does from start
// to close. Each test makes its own Shell, may store preferences, and only then calls start(),
// which is when they are applied. Language, theme and cart animation are process-wide, so one
// test's values can reach the next.
class TestMainApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstRunDefaults()
    {
        Shell s;
        // Set to something other than the expected default, so finding "mn" afterwards proves that
        // the start applied it.
        setCurrentLanguageCode(u"en"_s);
        s.start();
        QCOMPARE(currentLanguageCode(), u"mn"_s);
        QVERIFY(s.app->themeChanger()->isDark());
        QVERIFY(!cartAnimationEnabled());
        QVERIFY(s.shell());
    }

    void storedPreferencesApply()
    {
        Shell s;
        Preferences &preferences = Preferences::instance();
        preferences.setString(u"language"_s, u"en"_s);
        preferences.setBool(u"isDark"_s, false);
        preferences.setBool(u"cartAnimation"_s, true);
        s.start();
        QCOMPARE(currentLanguageCode(), u"en"_s);
        QVERIFY(!s.app->themeChanger()->isDark());
        QVERIFY(cartAnimationEnabled());
        // Puts the process-wide values back, so the tests that follow do not inherit this one's.
        setCurrentLanguageCode(u"mn"_s);
        setCartAnimationEnabled(false);
    }

    // The stored choice is dark throughout. Kiosk mode overrides it without replacing it, so the
    // change to manager brings dark back.
    void kioskIsAlwaysLight()
    {
        Shell s;
        Preferences::instance().setBool(u"isDark"_s, true);
        s.start();
        DeviceHub *hub = DeviceHub::current();
        QCoro::waitFor(hub->changeAppMode(AppMode::kiosk));
        QVERIFY(!Theme::instance().isDark());
        QCoro::waitFor(hub->changeAppMode(AppMode::manager));
        QVERIFY(Theme::instance().isDark());
    }

    void registersTheDeviceAfterTheFirstFrame()
    {
        Shell s;
        s.start();
        // Registration comes after start() has returned, so it is polled for.
        QTRY_COMPARE_WITH_TIMEOUT(s.office.requests("POST", u"device"_s).size(), 1, kelmtest::peerTimeout);
        const QJsonObject body = s.office.requests("POST", u"device"_s).first().json().toObject();
        QCOMPARE(body.value(u"version"_s).toString(), u"1.4.8"_s);
        QCOMPARE(body.value(u"code"_s).toString(), DeviceHub::current()->device().code);
        QVERIFY(!DeviceHub::current()->device().code.isEmpty());
    }

    void memberStoreFailuresAreShown()
    {
        Shell s;
        s.start();
        const QString failure = u"Failed to write file after 3 attempts: disk full"_s;
        Q_EMIT Member::storeEvents()->failed(failure);
        // Looks up the top screen again on every poll, because the message may appear on one that
        // was not there at the first try.
        const auto shown = [&] {
            QWidget *top = Navigator::root()->top();
            const QList<MyText *> texts = top ? top->findChildren<MyText *>() : QList<MyText *>();
            return std::any_of(texts.begin(), texts.end(),
                               [&](const MyText *text) { return text->text() == failure; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), kelmtest::peerTimeout);
    }

    // The screens are handed the holders by reference: the window deletes every screen before
    // the holders.
    void screensGoBeforeTheirHolders()
    {
        Shell s;
        s.start();
        QVERIFY(s.shell() && s.shell()->screen());
        QStringList gone;
        // Records names because destroyed() comes from the QObject destructor, when the object is
        // no longer its derived type.
        const auto note = [&gone](QObject *object, const QString &name) {
            QObject::connect(object, &QObject::destroyed, [&gone, name] { gone.append(name); });
        };
        note(s.shell(), u"shell"_s);
        note(s.shell()->screen(), u"screen"_s);
        note(s.app->dataProvider(), u"provider"_s);
        note(s.app->deviceHub(), u"hub"_s);
        note(s.app->splashProvider(), u"splash"_s);
        s.closeWindow();
        // Must come before the order check: a name never recorded has index -1, which would pass
        // as less than 2.
        QCOMPARE(gone.size(), 5);
        // The shell and its screen must hold places 0 and 1, in either order, which leaves the
        // three holders 2 to 4.
        QVERIFY2(std::max(gone.indexOf(u"shell"_s), gone.indexOf(u"screen"_s)) < 2, qPrintable(gone.join(u", "_s)));
    }
};

KELM_TEST(TestMainApp)
#include "tst_mainApp.moc"
