// This installation's record: what the reader takes, what is sent, the roles of each type, the
// machine's code and the window preferences.

#include "core/config.h"
#include "core/metrics.h"
#include "core/myResult.h"
#include "core/preferences.h"
#include "models/device.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// A device that reads without error, where platform 3 is Windows. It has no "branchMembers", so
// the tests that need roles add their own.
QJsonObject deviceJson()
{
    return {{u"id"_s, u"d-1"_s},          {u"name"_s, u"KITCHEN-PC"_s}, {u"userName"_s, u"Bold"_s},
            {u"branchName"_s, u"Center"_s}, {u"auth"_s, u"482193"_s},     {u"code"_s, u"machine-7"_s},
            {u"version"_s, u"1.4.8"_s},     {u"platform"_s, 3},           {u"hasSpeaker"_s, true},
            {u"useSearch"_s, false},        {u"newOrderSpeaker"_s, true}};
}

// The type goes into the id as well, as in bm-2 for type 2, so a test can tell which role it got.
// The type isn't checked here, which lets malformed_data() ask for an invalid 7.
QJsonObject roleJson(int type)
{
    return {{u"id"_s, u"bm-%1"_s.arg(type)}, {u"branchId"_s, u"br-1"_s}, {u"memberId"_s, u"m-1"_s},
            {u"deviceId"_s, u"d-1"_s},        {u"memberType"_s, type},    {u"lang"_s, u"mn"_s},
            {u"pin"_s, u"1111"_s}};
}

}  // namespace

// Tests the device record and the preferences behind the window's orientation and full-screen
// state. Both the preference store and the root window are shared by the process, so init() gives
// each test an empty store in a temporary directory and cleanup() takes the window away again.
class TestDevice : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    // The file is removed before the store is opened, because opening reads back what is there; in
    // the other order a test would see the preferences of the one before it.
    void init()
    {
        QFile::remove(QDir(dir.path()).filePath(u"preferences.json"_s));
        QVERIFY(Preferences::instance().open(QDir(dir.path()).filePath(u"preferences.json"_s)));
    }

    // The window tests register a widget that lives on their own stack. Clearing it here keeps the
    // next test from starting with a window that no longer exists.
    void cleanup() { utils::setRootWindow(nullptr); }

    // Moves the store off the temporary file, whose directory is deleted together with this
    // object.
    void cleanupTestCase() { Preferences::instance().open(); }

    void reader()
    {
        QJsonObject json = deviceJson();
        // Type 2 is put before type 0 on purpose: the first role read must be the kiosk, which
        // shows that the order sent is kept and not sorted.
        json.insert(u"branchMembers"_s, QJsonArray{roleJson(2), roleJson(0)});
        const Parsed<Device> device = Device::fromJson(json);
        QVERIFY(device);
        QCOMPARE(device->version, QString());  // never read, whatever was sent
        QCOMPARE(device->platform, DevicePlatform::windows);
        QCOMPARE(device->auth, u"482193"_s);
        QCOMPARE(device->hasSpeaker, true);
        QCOMPARE(device->newOrderSpeaker, true);
        QCOMPARE(device->branchMembers.size(), 2);
        QCOMPARE(device->branchMembers.at(0).memberType, BranchMemberType::kiosk);

        // A device without the list has no roles; this is not an error.
        json.remove(u"branchMembers"_s);
        QCOMPARE(Device::fromJson(json)->branchMembers, QList<BranchMember>());
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined: removed
        QTest::newRow("platform outside") << u"platform"_s << QJsonValue(6);
        QTest::newRow("platform a text") << u"platform"_s << QJsonValue(u"windows"_s);
        QTest::newRow("auth missing") << u"auth"_s << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("userName null") << u"userName"_s << QJsonValue(QJsonValue::Null);
        QTest::newRow("useSearch missing") << u"useSearch"_s << QJsonValue(QJsonValue::Undefined);
        // One role of type 7 after a good one fails the whole device, not just that role.
        QTest::newRow("a bad role") << u"branchMembers"_s << QJsonValue(QJsonArray{roleJson(0), roleJson(7)});
        QTest::newRow("roles not a list") << u"branchMembers"_s << QJsonValue(roleJson(0));
    }

    void malformed()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject json = deviceJson();
        value.isUndefined() ? void(json.remove(key)) : void(json.insert(key, value));
        MyResult result = MyResult::success();
        // The broken device is tried alone and then as the second item after a good one, so both
        // readers must refuse it.
        result.data = json;
        QVERIFY(!dataToDevice(result));
        result.data = QJsonArray{deviceJson(), json};
        QVERIFY(!dataToDevices(result));
    }

    void gettersWithoutData()
    {
        // Dereferenced without a check because success without data is expected to give a default
        // device, not an error.
        const Device empty = *dataToDevice(MyResult::success());
        QCOMPARE(empty, Device());
        QCOMPARE(empty.platform, DevicePlatform::other);
        QCOMPARE(*dataToDevices(MyResult::success()), QList<Device>());
        // Null stands for no roles, while a list that holds something other than role objects is
        // refused.
        QCOMPARE(*Device::branchMembersMapToJson(QJsonValue::Null), QList<BranchMember>());
        QVERIFY(!Device::branchMembersMapToJson(QJsonArray{1}));
    }

    void body()
    {
        Device device = *Device::fromJson(deviceJson());
        // The reader leaves the version empty, so it has to be set by hand to appear in the body.
        device.version = u"1.4.8"_s;
        // The role is added to show that it isn't sent. The branch name and the auth code, which
        // the reader does take, are left out of the body as well.
        device.branchMembers.append(BranchMember::onlyType(BranchMemberType::chef));
        QCOMPARE(device.toMap().toJson(),
                 QByteArray(R"({"id":"d-1","name":"KITCHEN-PC","userName":"Bold","code":"machine-7",)"
                            R"("version":"1.4.8","platform":3,"hasSpeaker":true,"useSearch":false,)"
                            R"("newOrderSpeaker":true})"));
    }

    // The QR text is the base64 of the code's UTF-8 bytes, so a Cyrillic code works too.
    void qr()
    {
        Device device;
        device.code = u"Код-1?"_s;
        QCOMPARE(device.qr(), QString::fromLatin1(u"Код-1?"_s.toUtf8().toBase64()));
        // The bytes 61 62 3E give the sextets 24, 22, 8 and 62, and 62 is the plus sign in the
        // standard alphabet. The URL-safe alphabet would give a minus here.
        device.code = u"ab>"_s;
        QCOMPARE(device.qr(), u"YWI+"_s);
    }

    // The accessors for a type return a reference to the role in the list and append a new one
    // when there is none. Asking for chef and kiosk, which exist, leaves the size at 2; waiter
    // makes it 3 and manager 4.
    void memberOfTypeAddsOnce()
    {
        Device device = *Device::fromJson(deviceJson());
        device.branchMembers = {*BranchMember::fromJson(roleJson(0)), *BranchMember::fromJson(roleJson(2))};

        QCOMPARE(device.chef().id, u"bm-0"_s);
        QCOMPARE(device.kioskMember().id, u"bm-2"_s);
        QCOMPARE(device.branchMembers.size(), 2);

        // The reference points into the list, and appending can move its items. It is therefore
        // not used again after manager() has added a role below.
        BranchMember &waiter = device.waiter();
        QVERIFY(!waiter.isAdded());
        QCOMPARE(waiter.memberType, BranchMemberType::waiter);
        device.waiter().pin = u"9999"_s;  // the same role, in the list
        QCOMPARE(device.branchMembers.size(), 3);
        QCOMPARE(device.branchMembers.last().pin, u"9999"_s);
        QCOMPARE(device.manager().memberType, BranchMemberType::manager);
        QCOMPARE(device.branchMembers.size(), 4);
    }

    void getInfo()
    {
        const Device device = QCoro::waitFor(Device::getInfo());
        QCOMPARE(device.platform, DevicePlatform::windows);
        QCOMPARE(device.name, QSysInfo::machineHostName());
        QVERIFY(!device.code.isEmpty());
        // A second call must give the same code, since the code is what identifies this machine.
        QCOMPARE(QCoro::waitFor(Device::getInfo()).code, device.code);
        QCOMPARE(device.id, QString());
        QCOMPARE(device.branchMembers, QList<BranchMember>());

        // Demo devices sharing one computer register with the code their settings give.
        const Config before = Config::current();
        Config shared = before;
        shared.deviceCode = u"sandbox-chef"_s;
        Config::install(shared);
        // The code is kept in a local and the earlier config is put back before the comparison,
        // because a failing QCOMPARE leaves the function at once and would skip the restore.
        const QString configured = QCoro::waitFor(Device::getInfo()).code;
        Config::install(before);
        QCOMPARE(configured, u"sandbox-chef"_s);
    }

    // A machine id that is given is used as it is and nothing is stored. Only an empty one makes a
    // new UUID, which is saved in the preferences and returned from then on.
    void machineCode()
    {
        QCOMPARE(Device::machineCode("0f1e2d3c"), u"0f1e2d3c"_s);
        QVERIFY(!Preferences::instance().contains(preferenceKeys::deviceCode));

        const QString made = Device::machineCode(QByteArray());
        QVERIFY(!QUuid::fromString(made).isNull());
        QCOMPARE(Device::machineCode(QByteArray()), made);
        // Kept across restarts: a store opened again still has it.
        QVERIFY(Preferences::instance().open(Preferences::instance().path()));
        QCOMPARE(Device::machineCode(QByteArray()), made);
    }

    // A stored choice wins over the window's shape. Without one the shape decides: 1080 by 1920 is
    // vertical, 1920 by 1080 is not, and a square such as 900 by 900 counts as vertical. With
    // neither a choice nor a window the answer is false.
    void vertical_data()
    {
        QTest::addColumn<QVariant>("stored");  // invalid: absent
        QTest::addColumn<QSize>("window");     // empty: no root window
        QTest::addColumn<bool>("vertical");
        QTest::newRow("absent, portrait") << QVariant() << QSize(1080, 1920) << true;
        QTest::newRow("absent, landscape") << QVariant() << QSize(1920, 1080) << false;
        QTest::newRow("absent, square") << QVariant() << QSize(900, 900) << true;
        QTest::newRow("absent, no window") << QVariant() << QSize() << false;
        QTest::newRow("stored false, portrait") << QVariant(false) << QSize(1080, 1920) << false;
        QTest::newRow("stored true, landscape") << QVariant(true) << QSize(1920, 1080) << true;
    }

    void vertical()
    {
        QFETCH(QVariant, stored);
        QFETCH(QSize, window);
        if (stored.isValid()) {
            Preferences::instance().setBool(preferenceKeys::isVertical, stored.toBool());
        }
        // Declared outside the condition so that the widget is still alive when the shape is read
        // below.
        QWidget root;
        // A default QSize is -1 by -1 and counts as empty, so that row runs with no root window
        // set.
        if (!window.isEmpty()) {
            root.resize(window);
            utils::setRootWindow(&root);
        }
        QTEST(Device::getVertical(), "vertical");
        // Asked after getVertical(), which has worked the value out, and must agree with it.
        QTEST(Device::isVertical(), "vertical");
    }

    // Saving sets the value in use and the stored one together. False is stored as false and not
    // removed, because an absent choice would let the window's shape decide again.
    void saveVertical()
    {
        Device::saveVertical(true);
        QCOMPARE(Device::isVertical(), true);
        QCOMPARE(Preferences::instance().getBool(preferenceKeys::isVertical), std::optional(true));
        Device::saveVertical(false);
        QCOMPARE(Device::isVertical(), false);
        QCOMPARE(Preferences::instance().getBool(preferenceKeys::isVertical), std::optional(false));
    }

    void fullScreen()
    {
        QWidget root;
        root.resize(700, 700);
        root.show();
        utils::setRootWindow(&root);

        // One call changes the window, the value in use and the stored preference, and the frame
        // goes away with it.
        Device::saveFullScreen(true);
        QVERIFY(root.isFullScreen());
        QVERIFY(root.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(Device::isFullScreen(), true);
        QCOMPARE(Preferences::instance().getBool(preferenceKeys::isFullScreen), std::optional(true));

        const QRect area = root.screen()->availableGeometry();
        // The window system may apply the new size later, so this polls until the sizes match or
        // the time is up.
        QTRY_COMPARE_WITH_TIMEOUT(root.size(), root.screen()->size(), kelmtest::peerTimeout);
        // Leaving full screen gives a centred square, 56 less than the shorter side of the area
        // free for windows. With 1920 by 1040 available, the side would be 984.
        const int side = std::min(area.width(), area.height()) - 56;
        Device::saveFullScreen(false);
        QVERIFY(!root.isFullScreen());
        QVERIFY(!root.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(Device::isFullScreen(), false);
        QCOMPARE(root.size(), QSize(side, side));
        QCOMPARE(root.geometry().center(), area.center());
    }

    void applyFullScreenAppliesTheStoredChoice()
    {
        QWidget root;
        root.resize(700, 700);
        root.show();

        // No window to ask: false, though the flag takes the stored choice.
        Preferences::instance().setBool(preferenceKeys::isFullScreen, true);
        QCOMPARE(Device::getFullScreen(), false);
        QCOMPARE(Device::isFullScreen(), true);

        // Reading the choice leaves the window as it is; applying it changes the window.
        utils::setRootWindow(&root);
        QCOMPARE(Device::getFullScreen(), true);
        QVERIFY(!root.isFullScreen());
        Device::applyFullScreen();
        QVERIFY(root.isFullScreen());

        // Without a stored choice the answer falls back to false, but the window stays in full
        // screen until applyFullScreen() runs.
        Preferences::instance().remove(preferenceKeys::isFullScreen);
        QCOMPARE(Device::getFullScreen(), false);
        QVERIFY(root.isFullScreen());
        Device::applyFullScreen();
        QVERIFY(!root.isFullScreen());
        QCOMPARE(Device::isFullScreen(), false);
    }
};

KELM_TEST(TestDevice)
#include "tst_device.moc"
