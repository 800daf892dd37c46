// The pairing screen against the fake back office and its device hub: the QR code and the
// pairing code it shows, a failed pairing request repeated by pulling the screen down, and the
// one new root shell it opens once the device is paired.

#include "components/pin/pinCodeFields.h"
#include "components/widgets/pullToRefresh.h"
#include "components/widgets/qrCodeView.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "models/device.h"
#include "my_app.h"
#include "providers/deviceHub.h"
#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"
#include "support/onlyRequest.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"
#include "widgets/qrScreen/qrScreen.h"

#include "navigatorWindow.h"

#include <QCoroTask>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeHub;
using kelmtest::FakeResponse;

// Lets a whole fake answer be a column of a data-driven test.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)

namespace {

// One window with the root navigator and the device hub, and nothing else of the application:
// the pairing screen alone decides whether a new root shell opens.
class PairingBed {
public:
    // The office has to run before the screens are prepared against it. The device hub comes last,
    // once the answers and the app mode are in place, and is then made current for code that looks
    // it up globally.
    PairingBed()
    {
        if (!office.start()) {
            qFatal("the fake back office did not start");
        }
        // A shell that opens signs its role in; a refused sign-in would drop the role from the
        // device while the test still counts its roles.
        office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"role-token"_s}}));
        office.on("GET", u"member"_s, FakeResponse::envelope(kelmtest::accountJson(u"m-role"_s)));
        kelmtest::prepareScreens(dir, office);
        // The kiosk mode is what later makes a kiosk role fit this device, while chef and waiter
        // roles do not.
        Utils::setAppMode(AppMode::kiosk);
        deviceHub = std::make_unique<DeviceHub>();
        DeviceHub::setCurrent(deviceHub.get());
    }
    // The screens go first (the last member), then the hub.
    ~PairingBed()
    {
        // The destructor body runs while every member is still alive, so the global pointer is
        // cleared before the hub it points to is destroyed.
        DeviceHub::setCurrent(nullptr);
        Utils::setAppMode(AppMode::user);
        kelmtest::forgetStore(dir);
    }

    // Pushes the screen without waiting for the route to end, so a test can watch it while its
    // request is still open. The returned pointer is for looking only; a test that must notice a
    // deletion wraps it in a QPointer.
    QrScreen *open()
    {
        auto *screen = new QrScreen(*deviceHub);
        detached(Navigator::root()->push(screen), &routes.window);
        return screen;
    }
    // Runs the event loop until the coroutine has its result, so queued work of the screen may
    // proceed during this call.
    QString deviceCode() const { return QCoro::waitFor(Device::getInfo()).code; }
    // Counts the shells that exist under the window now, not the pushes ever made.
    qsizetype shellsPushed() const { return routes.window.findChildren<MyApp *>().size(); }
    void sendMembers(const QList<BranchMemberType> &types)
    {
        // The event is addressed to the group named by the device's code. A test has to see the
        // device in that group first, or the event has nobody to reach.
        hub.sendToGroup(u"deviceHub"_s, deviceCode(), u"OnDeviceChanged"_s,
                        QJsonArray{FakeHub::eventData(kelmtest::membersJson(types))});
    }

    // Members are destroyed in reverse order: the window with its screens, the device hub, the
    // fake hub, the office it refers to, then the directory. Reordering these declarations changes
    // the teardown.
    QTemporaryDir dir;
    kelmtest::FakeBackOffice office;
    FakeHub hub{office};
    std::unique_ptr<DeviceHub> deviceHub;
    NavigatorWindow routes;
};

// The device as the back office answers the pairing request.
QJsonObject pairedDevice(const QString &auth)
{
    // Only the pairing code in "auth" varies. The member list is empty, so the answer itself
    // brings no role and any shell must come from a later hub event.
    return {{u"id"_s, u"d-1"_s},          {u"name"_s, u"Kelm"_s},
            {u"userName"_s, QString()},   {u"branchName"_s, QString()},
            {u"auth"_s, auth},            {u"code"_s, u"code-1"_s},
            {u"platform"_s, 3},           {u"hasSpeaker"_s, false},
            {u"useSearch"_s, false},      {u"newOrderSpeaker"_s, false},
            {u"branchMembers"_s, QJsonArray()}};
}

// Sets nothing but the code, so the expected QR text depends on the device code alone.
QString qrOfCode(const QString &code)
{
    Device device;
    device.code = code;
    return device.qr();
}

}  // namespace

// Each test builds its own PairingBed, so requests, group members and shells are counted from
// zero.
class TestQrScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestQrEncodesTheBase64()
    {
        PairingBed bed;
        bed.office.on("GET", u"device"_s, FakeResponse::envelope(pairedDevice(u"123456"_s)));
        // Seven bytes chosen so that their Base64 holds all three characters a query must escape:
        // 3E 3E 3E gives "Pj4+", 3E 3E 3F gives "Pj4/", and the last 3E gives "Pg==".
        const QString qr = qrOfCode(u">>>>>?>"_s);
        QCOMPARE(qr, u"Pj4+Pj4/Pg=="_s);
        const MyResult answer = QCoro::waitFor(Device::requestQr(qr));
        QVERIFY(answer.status);
        // The plus has to arrive as %2B, since a form decoder reads a bare plus as a space; the
        // slash and the equals signs are escaped too.
        kelmtest::verifyOnlyRequest(bed.office, "GET", u"device"_s, "qr=Pj4%2BPj4%2FPg%3D%3D", QByteArray());
    }

    void blankUntilTheAnswer()
    {
        PairingBed bed;
        // The request stays open, which holds the screen in its waiting state for the checks
        // below.
        bed.office.on("GET", u"device"_s, FakeResponse::noAnswer());
        QrScreen *screen = bed.open();
        QTRY_COMPARE(bed.office.requests("GET", u"device"_s).size(), 1);
        // The expected query is built from the device's own code, so this also ties the request to
        // the text the QR code will carry.
        QCOMPARE(bed.office.requests("GET", u"device"_s).first().query,
                 QByteArray("qr=") + QUrl::toPercentEncoding(qrOfCode(bed.deviceCode())));
        QVERIFY(!screen->qrView()->hasCode());
        QCOMPARE(screen->codeFields()->shownCells(), QStringList(6, QString()));
        QVERIFY(screen->pull()->isRefreshing());  // the first request runs through the pull
    }

    void showsTheCodeAndItsQr_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QStringList>("cells");
        // Six empty strings stand for the six blank cells.
        const QStringList empty(6, QString());
        const auto withAuth = [](const QString &auth) {
            return FakeResponse::envelope(pairedDevice(auth));
        };
        QTest::newRow("six characters") << withAuth(u"482913"_s) << u"4 8 2 9 1 3"_s.split(u' ');
        QTest::newRow("five leave the last cell blank")
            << withAuth(u"A1B2C"_s) << QStringList{u"A"_s, u"1"_s, u"B"_s, u"2"_s, u"C"_s, QString()};
        // A code longer than the six cells is not cut to fit: "1234567" leaves every cell blank,
        // whereas the five characters above fill from the left.
        QTest::newRow("seven clear the cells") << withAuth(u"1234567"_s) << empty;
        QTest::newRow("failed") << FakeResponse::error(u"Төхөөрөмж олдсонгүй"_s) << empty;
        QTest::newRow("no data") << FakeResponse::envelope() << empty;
        QTest::newRow("not JSON") << FakeResponse::garbage() << empty;
    }
    void showsTheCodeAndItsQr()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QStringList, cells);
        PairingBed bed;
        bed.office.on("GET", u"device"_s, answer);
        QrScreen *screen = bed.open();
        // This holds for the failing rows too: the QR code comes from the device's code and
        // appears once the request has ended, whatever the answer was.
        QTRY_VERIFY(screen->qrView()->hasCode());
        QCOMPARE(screen->qrView()->text(), qrOfCode(bed.deviceCode()));
        // Compared once, without retrying, so the cells have to be settled by the time the QR code
        // is seen.
        QCOMPARE(screen->codeFields()->shownCells(), cells);
    }

    // A pull repeats a request that failed.
    void pullRepeatsAFailedRequest()
    {
        PairingBed bed;
        bed.office.on("GET", u"device"_s, FakeResponse::error(u"Төхөөрөмж олдсонгүй"_s));
        QrScreen *screen = bed.open();
        QTRY_COMPARE(bed.office.requests("GET", u"device"_s).size(), 1);
        // The first refresh must be over before the pull below, so that the gesture starts a
        // request of its own.
        QTRY_VERIFY(!screen->pull()->isRefreshing());
        QCOMPARE(screen->codeFields()->shownCells(), QStringList(6, QString()));

        // Takes the place of the error answer, so only a second request can bring the code.
        bed.office.on("GET", u"device"_s, FakeResponse::envelope(pairedDevice(u"482913"_s)));
        QWidget *page = screen->pull()->widget();
        // The press is at y = 20 and the release 5 pixels beyond the pull distance, just enough to
        // count as a pull.
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(20, 20 + PullToRefresh::pullDistance + 5));
        QTRY_COMPARE(screen->codeFields()->shownCells(), u"4 8 2 9 1 3"_s.split(u' '));
        // One request failed and one came from the pull; a third would mean the gesture fired
        // twice.
        QCOMPARE(bed.office.requests("GET", u"device"_s).size(), 2);
    }

    void pushesOneShellOnceARoleFits()
    {
        PairingBed bed;
        bed.office.on("GET", u"device"_s, FakeResponse::envelope(pairedDevice(u"482913"_s)));
        // The pointer turns null if the screen is deleted, so the last check proves that the
        // pairing screen stays alive under the shell.
        QPointer<QrScreen> screen = bed.open();
        // Waits for the device to join its group, because the events below go to group members
        // only.
        QTRY_COMPARE(bed.hub.groupMembers(u"deviceHub"_s, bed.deviceCode()).size(), 1);

        bed.sendMembers({BranchMemberType::chef, BranchMemberType::waiter});
        QTRY_COMPARE(bed.deviceHub->branchMembers().size(), 2);
        // The roles have arrived by now; the extra 50 ms give a wrongly opened shell time to
        // appear before the count of zero is taken.
        QTest::qWait(50);
        QCOMPARE(bed.shellsPushed(), 0);

        bed.sendMembers({BranchMemberType::chef, BranchMemberType::kiosk});
        QTRY_COMPARE(bed.shellsPushed(), 1);
        // The pairing screen and the shell on top of it make two routes.
        QCOMPARE(Navigator::root()->depth(), 2);
        QVERIFY(qobject_cast<MyApp *>(Navigator::root()->top()));

        // A fitting role arrives again after the shell has opened. The list shrinks from two
        // members to one, which shows that the event was handled, and the shell count must stay at
        // one.
        bed.sendMembers({BranchMemberType::kiosk});
        QTRY_COMPARE(bed.deviceHub->branchMembers().size(), 1);
        QTest::qWait(50);
        QCOMPARE(bed.shellsPushed(), 1);
        QVERIFY(screen);
    }
};

KELM_TEST(TestQrScreen)
#include "tst_qrScreen.moc"
