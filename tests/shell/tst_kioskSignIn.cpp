// A kiosk's start signs the device in once, as its role's account, however many of its screens
// open at once; a device the back office does not know yet signs in as nobody until it is
// paired.

#include "core/utils.h"
#include "my_app.h"
#include "providers/deviceHub.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using Shell = kelmtest::ScreenFixture;

namespace {

QJsonObject keyedKiosk()
{
    return kelmtest::withLoginKey(kelmtest::memberJson(BranchMemberType::kiosk));
}

const QByteArray kioskSignIn = "grant_type=password&username=m-kiosk&password=secret";

// The role's account, and the dine-in or pickup branch of the role.
void serveKioskAccount(Shell &s, bool pickup)
{
    s.office.on("GET", u"member"_s, FakeResponse::envelope(kelmtest::accountJson(u"m-kiosk"_s)));
    s.office.on("GET", u"branch"_s, FakeResponse::envelope(kelmtest::branchJson(u"b-1"_s, pickup)));
}

// The loads of a route that the role's account made: a screen of the role loads once it has
// signed in.
qsizetype loadsAsRole(const Shell &s, const QString &path)
{
    const QList<RecordedRequest> loads = s.office.requests("GET", path);
    return std::count_if(loads.cbegin(), loads.cend(), [](const RecordedRequest &load) {
        return load.header("Authorization") == "Bearer role-token";
    });
}

}  // namespace

class TestKioskSignIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pairedKioskSignsInOnce_data()
    {
        QTest::addColumn<bool>("pickup");
        QTest::newRow("dine-in: the ordering screen") << false;
        QTest::newRow("pickup: the home tab") << true;
    }

    void pairedKioskSignsInOnce()
    {
        QFETCH(bool, pickup);
        Shell s;
        s.office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray{keyedKiosk()}));
        serveKioskAccount(s, pickup);
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.shell()->showing(), MyApp::Showing::pages, 10000);
        // The start-up signs the role in before it reads the kiosk's branch; the kiosk's page
        // (the ordering screen, or the home tab of a pickup branch) takes that sign-in and loads
        // as the role.
        QTRY_VERIFY_WITH_TIMEOUT(loadsAsRole(s, pickup ? u"banners"_s : u"branch/menu"_s) >= 1, 10000);
        const QList<RecordedRequest> signIns = s.office.requests("POST", u"token"_s);
        QCOMPARE(signIns.size(), 1);
        QCOMPARE(signIns.first().body, kioskSignIn);
        QCOMPARE(Utils::token(), u"role-token"_s);
    }

    void unpairedDeviceSignsInOncePaired()
    {
        Shell s;
        serveKioskAccount(s, false);
        s.start();
        QTRY_COMPARE_WITH_TIMEOUT(s.shell()->showing(), MyApp::Showing::qrScreen, 10000);
        // No page of the kiosk is made behind the pairing screen: nothing signs in or loads.
        QVERIFY(s.office.settle());
        QVERIFY(s.office.requests("GET", u"banners"_s).isEmpty());
        QVERIFY(s.office.requests("POST", u"token"_s).isEmpty());
        QVERIFY(Utils::tokenIsEmpty());

        // The owner pairs the device as a kiosk: the home tab opens and signs in as the role.
        s.office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray{keyedKiosk()}));
        QCoro::waitFor(DeviceHub::current()->reqMembers());
        QTRY_VERIFY_WITH_TIMEOUT(loadsAsRole(s, u"banners"_s) >= 1, 10000);
        const QList<RecordedRequest> signIns = s.office.requests("POST", u"token"_s);
        QCOMPARE(signIns.size(), 1);
        QCOMPARE(signIns.first().body, kioskSignIn);
    }
};

KELM_TEST(TestKioskSignIn)
#include "tst_kioskSignIn.moc"
