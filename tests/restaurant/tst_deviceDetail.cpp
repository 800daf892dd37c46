// A device's page as its owner uses it: which branch is chosen before and after the first
// load, the first load by the pairing value and every later one by the id, a role turned on
// (the member created in the chosen branch with the default PIN) and off (unbound by PUT), and
// the roles moved only when one is on and another branch is picked.

#include "branchSteps.h"
#include "components/buttons/myBackButton.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/lists/cardDelegate.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/utils.h"
#include "deviceWorld.h"
#include "localize/lang.h"
#include "models/branchMember.h"
#include "my_app.h"
#include "providers/dataProvider.h"
#include "support/fakeHub.h"
#include "support/questionAnswers.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/common/scanDevice.h"
#include "widgets/qrScreen/qrScreen.h"
#include "widgets/restaurant/device/deviceDetail.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using restauranttest::DevicesWorld;
using restauranttest::storedBranch;
using restauranttest::storedDevice;
using restauranttest::storedMember;

namespace {

// The numbers that travel as memberType: members are seeded with 0, and the POST that turns the
// kiosk role on must carry 2. Being plain numbers, they do not follow a change in the app, so a
// renumbered kiosk role fails roleOnAndOff.
constexpr int chef = 0;
constexpr int kiosk = 2;

// Adds one opened page to the shared world, with helpers to reach and tap its switches. The
// helpers read page without a check, so open() must have succeeded before roleSwitch() or flip()
// is called.
class DetailWorld : public DevicesWorld {
public:
    using DevicesWorld::DevicesWorld;

    // Pushes the page and spins the event loop until the device has an id and the refresh has
    // ended. Gives null on a timeout, or when the page was destroyed meanwhile, so callers can
    // wrap it in QVERIFY.
    DeviceDetail *open(const DeviceDetailArgs &args)
    {
        page = new DeviceDetail(args, *provider);
        kittest::watch(navigator->push(page));
        // Both conditions count: the id shows that a device was found, the end of the refresh that
        // the load is over. A page whose device is never found runs into the timeout here, so
        // tests of such pages push the page themselves.
        const bool loaded = QTest::qWaitFor(
            [this] { return page && !page->device()->id.isEmpty() && !page->pull()->isRefreshing(); },
            kelmtest::peerTimeout);
        return loaded && page ? page.data() : nullptr;
    }
    // Finds the tile by object name, so "kiosk_app" looks for "device-kiosk_app". The speaker rows
    // are found the same way. It searches anew on each call and gives null when the tile or its
    // switch is missing.
    MySwitch *roleSwitch(const QString &key) const
    {
        auto *tile = page->findChild<DefaultTile *>(u"device-"_s + key);
        return tile ? tile->findChild<MySwitch *>() : nullptr;
    }
    // Taps the switch and waits for the reload that follows.
    bool flip(const QString &key)
    {
        MySwitch *toggle = roleSwitch(key);
        // A disabled switch fails at once instead of waiting out the timeout for a load that would
        // not come.
        if (!toggle || !toggle->isEnabled()) {
            return false;
        }
        // Counted before the tap, so the reload can be told from earlier ones: with one load so
        // far, the wait below needs a second.
        const qsizetype loads = sent("GET", u"device"_s).size();
        if (!kelmtest::tap(toggle)) {
            return false;
        }
        // The count grows when the request is recorded, which can be before its answer is shown,
        // hence the second condition. Callers still poll the switch's value afterwards.
        return QTest::qWaitFor([&] { return sent("GET", u"device"_s).size() > loads && !page->pull()->isRefreshing(); },
                               kelmtest::peerTimeout);
    }

    // Does not own the page. It turns null when the page is destroyed, which open() relies on
    // while the event loop runs.
    QPointer<DeviceDetail> page;
};

// Works on its own copy of the device, so the caller's object stays as it was. A list already
// stored under the key is replaced.
QJsonObject withMembers(QJsonObject device, const QJsonArray &members)
{
    device.insert(u"branchMembers"_s, members);
    return device;
}

}  // namespace

// Each test slot builds its own world, so no stored device or recorded request passes from one to
// the next. A slot with a _data partner runs once per row.
class TestDeviceDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void branchPreselection_data()
    {
        QTest::addColumn<bool>("oneBranch");
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<QString>("memberBranch");  // the device's first role; empty: none
        QTest::addColumn<QString>("chosen");
        // The given b-9 is not in the list, whose single branch b-1 wins.
        QTest::newRow("only branch over branchId") << true << u"b-9"_s << false << QString() << u"b-1"_s;
        // Two candidates compete here: the asked b-2 must beat b-3, where the device's first role
        // is.
        QTest::newRow("branchId") << false << u"b-2"_s << false << u"b-3"_s << u"b-2"_s;
        QTest::newRow("selectFirstBranch") << false << QString() << true << QString() << u"b-1"_s;
        QTest::newRow("first role's branch") << false << QString() << false << u"b-3"_s << u"b-3"_s;
        QTest::newRow("nothing") << false << QString() << false << QString() << QString();
    }
    void branchPreselection()
    {
        QFETCH(bool, oneBranch);
        QFETCH(QString, branchId);
        QFETCH(bool, selectFirst);
        QFETCH(QString, memberBranch);
        QFETCH(QString, chosen);
        QJsonArray members;
        if (!memberBranch.isEmpty()) {
            members.append(storedMember(u"r-1"_s, memberBranch, chef));
        }
        const QJsonArray branches = oneBranch ? QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)}
                                              : restauranttest::threeBranches();
        // The device itself names no branch, so a choice can come only from the arguments, the
        // list or the role.
        DetailWorld world({withMembers(storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, QString()), members)}, branches);
        QVERIFY(world.open({.deviceId = u"d-1"_s, .masterId = u"m-1"_s, .branchId = branchId,
                            .selectFirstBranch = selectFirst}));
        QCOMPARE(world.page->branch().id, chosen);
        // A role needs a branch to be made in.
        QCOMPARE(world.roleSwitch(u"kiosk_app"_s)->isEnabled(), !chosen.isEmpty());
        // The branch tile's subtitle asks for a branch while none is chosen and is empty
        // otherwise, so it must change together with the switch checked above.
        const QString why = world.page->findChild<DefaultTile *>(u"device-branch"_s)->subTitleText()->text();
        QCOMPARE(why, chosen.isEmpty() ? Lang::get(u"device_choose_branch_first"_s) : QString());
    }

    // Opened by the pairing value: the first load asks by it, a pull by the loaded id.
    void firstLoadByQrThenById()
    {
        DetailWorld world({storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, QString())});
        // The fake back office resolves the base64 of "auth-d-1" to device d-1, as the id check
        // below confirms.
        const QString qr = QString::fromLatin1(QByteArray("auth-d-1").toBase64());
        QVERIFY(world.open({.qr = qr, .masterId = u"m-1"_s, .selectFirstBranch = true}));
        QCOMPARE(world.lastQuery("GET", u"device"_s, u"qr"_s), qr);
        QCOMPARE(world.page->device()->id, u"d-1"_s);
        QCOMPARE(world.page->findChild<TileTrailingText *>(u"businessValue"_s)->text(),
                 world.provider->defaultMaster()->name);
        world.page->pull()->refresh();
        // Opening made one request and the pull makes the second. Waiting for the count first
        // makes lastQuery read the pull's request and not the opening one.
        QTRY_COMPARE_WITH_TIMEOUT(world.sent("GET", u"device"_s).size(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery("GET", u"device"_s, u"id"_s), u"d-1"_s);
        // The pairing value must be gone from the second request, not sent along with the id.
        QCOMPARE(world.lastQuery("GET", u"device"_s, u"qr"_s), QString());
    }

    // Before anything is bound, the page says where the device works now; the pairing value
    // itself is never shown.
    void whereTheDeviceWorksNow_data()
    {
        QTest::addColumn<QString>("memberBranch");  // its role's branch; empty: no role
        QTest::addColumn<QString>("deviceBranch");  // the branch it names; empty: none
        QTest::addColumn<QString>("shown");         // a translation key, or the text itself
        QTest::newRow("nowhere") << QString() << QString() << u"device_in_no_branch"_s;
        QTest::newRow("this business") << u"b-2"_s << u"b-2"_s << u"· Зүүн"_s;
        // x-9 is not among this business's branches, so the page can only say that the device
        // works elsewhere.
        QTest::newRow("another business") << u"x-9"_s << u"x-9"_s << u"device_other_business"_s;
        // Without a role the expected text is "Салбар b-2", not the "Зүүн" that the row for this
        // business expects for the same b-2.
        QTest::newRow("named branch, no role") << QString() << u"b-2"_s << u"Салбар b-2"_s;
    }
    void whereTheDeviceWorksNow()
    {
        QFETCH(QString, memberBranch);
        QFETCH(QString, deviceBranch);
        QFETCH(QString, shown);
        QJsonArray members;
        if (!memberBranch.isEmpty()) {
            members.append(storedMember(u"r-1"_s, memberBranch, chef));
        }
        DetailWorld world({withMembers(storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, deviceBranch), members)});
        const QString qr = QString::fromLatin1(QByteArray("auth-d-1").toBase64());
        QVERIFY(world.open({.qr = qr, .masterId = u"m-1"_s}));
        auto *now = world.page->findChild<DefaultTile *>(u"device-now"_s);
        QVERIFY(now && now->isVisibleTo(world.page));
        const QString text = now->subTitleText()->text();
        // The form of the expected text picks the check. A leading "·" means the business name
        // goes in front, so "· Зүүн" becomes the default master's name, a space and "· Зүүн". An
        // underscore means a translation key, so a literal text in the table must not contain one.
        if (shown.startsWith(u"·")) {
            QCOMPARE(text, world.provider->defaultMaster()->name + u" "_s + shown);
        } else if (shown.contains(u'_')) {
            QCOMPARE(text, Lang::get(shown));
        } else {
            QCOMPARE(text, shown);
        }
        // Looks through every label on the page for both the encoded value and the plain one, and
        // a failure prints the label's text.
        for (const MyText *label : world.page->findChildren<MyText *>()) {
            QVERIFY2(!label->text().contains(qr) && !label->text().contains(u"auth-d-1"), qPrintable(label->text()));
        }
    }

    // No device for the value: the page closes itself and says why.
    void unknownValueClosesThePage()
    {
        DetailWorld world({storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, QString())});
        // Pushed directly, because world.open() waits for a device id that never arrives here.
        auto *page = new DeviceDetail({.qr = u"bm9uZQ=="_s, .masterId = u"m-1"_s}, *world.provider);
        const auto closed = kittest::watch(world.navigator->push(page));
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        // Closing without a result sets this apart from the back button, which answers "refresh".
        QVERIFY(!closed->value.isValid());
    }

    // On: POST of the member in the chosen branch with the default PIN; off: PUT without a device.
    void roleOnAndOff()
    {
        DetailWorld world({storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, QString())});
        // b-2 is not the first branch in the list, so finding it in the POST shows that the chosen
        // branch was used and not a fallback to the first.
        QVERIFY(world.open({.deviceId = u"d-1"_s, .masterId = u"m-1"_s, .branchId = u"b-2"_s}));
        QVERIFY(!world.roleSwitch(u"kiosk_app"_s)->value());
        QVERIFY(world.flip(u"kiosk_app"_s));
        const QList<kelmtest::RecordedRequest> created = world.sent("POST", u"branch/member"_s);
        QCOMPARE(created.size(), 1);
        const QJsonObject body = created.first().json().toObject();
        // An empty id marks the member as new. The PUT further down must carry a real one.
        QCOMPARE(body[u"id"_s].toString(), QString());
        QCOMPARE(body[u"branchId"_s].toString(), u"b-2"_s);
        QCOMPARE(body[u"deviceId"_s].toString(), u"d-1"_s);
        QCOMPARE(body[u"memberType"_s].toInt(), kiosk);
        QCOMPARE(body[u"pin"_s].toString(), BranchMember::defaultPin());
        // The default PIN is sent while hasPin stays false, so the two fields must not be derived
        // from each other.
        QCOMPARE(body[u"hasPin"_s].toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(world.roleSwitch(u"kiosk_app"_s)->value(), kelmtest::peerTimeout);
        // isVisibleTo asks whether the widget would show if the page did, so the result does not
        // depend on the window being on screen.
        QVERIFY(world.page->findChild<QWidget *>(u"kiosk_settings"_s)->isVisibleTo(world.page));

        QVERIFY(world.flip(u"kiosk_app"_s));
        const QList<kelmtest::RecordedRequest> unbound = world.sent("PUT", u"branch/member"_s);
        QCOMPARE(unbound.size(), 1);
        // The field parameter names deviceId as the one value being saved, so unbinding is a save
        // of that field alone and the member itself is kept.
        QCOMPARE(world.lastQuery("PUT", u"branch/member"_s, u"field"_s), u"deviceId"_s);
        const QJsonObject off = unbound.first().json().toObject();
        QVERIFY(!off[u"id"_s].toString().isEmpty());
        QCOMPARE(off[u"deviceId"_s].toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!world.roleSwitch(u"kiosk_app"_s)->value(), kelmtest::peerTimeout);
        QVERIFY(!world.page->findChild<QWidget *>(u"kiosk_settings"_s)->isVisibleTo(world.page));
    }

    // A role whose answer never came: the device is read again at once and shows the role as
    // the back office keeps it then; switched on again, the role is found, not made twice.
    void unansweredRoleIsMadeOnce()
    {
        DetailWorld world({storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, QString())});
        QVERIFY(world.open({.deviceId = u"d-1"_s, .masterId = u"m-1"_s, .branchId = u"b-2"_s}));
        // Taken as a base for the count below: if opening took one load, the wait is for the
        // third.
        const qsizetype loads = world.sent("GET", u"device"_s).size();
        QVERIFY(kelmtest::saveUnanswered(
            world.office, "POST", u"branch/member"_s, [&] { return kelmtest::tap(world.roleSwitch(u"kiosk_app"_s)); },
            u"device"_s, loads + 2));  // looked for, then shown again
        // The role is made only after the page's two reads, so the switch is still off below
        // although the back office now has the member. That is the state in which a second tap
        // could make a duplicate.
        world.office.release();
        QVERIFY(kelmtest::closeOverlay());
        QTRY_VERIFY_WITH_TIMEOUT(!world.page->pull()->isRefreshing(), kelmtest::peerTimeout);
        QVERIFY(!world.roleSwitch(u"kiosk_app"_s)->value());  // read before the back office made it
        QVERIFY(world.flip(u"kiosk_app"_s));
        QTRY_VERIFY_WITH_TIMEOUT(world.roleSwitch(u"kiosk_app"_s)->value(), kelmtest::peerTimeout);
        // Lets outstanding work finish before counting, so that a late second POST would be seen.
        QVERIFY(world.office.settle());
        QCOMPARE(world.sent("POST", u"branch/member"_s).size(), 1);
        // The stored members are counted as well as the requests: one POST and one member in b-2.
        QCOMPARE(world.owners.members(u"b-2"_s).size(), 1);
    }

    // A speaker switch is saved on its own field; a refused save puts the switch back.
    void speakerSwitchSaves_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("refused");
        QTest::newRow("speaker") << u"has_speaker"_s << u"hasSpeaker"_s << false;
        // The row's key and the saved field differ here: "chef_announcement" is stored as
        // newOrderSpeaker.
        QTest::newRow("announcement") << u"chef_announcement"_s << u"newOrderSpeaker"_s << false;
        QTest::newRow("speaker refused") << u"has_speaker"_s << u"hasSpeaker"_s << true;
    }
    void speakerSwitchSaves()
    {
        QFETCH(QString, row);
        QFETCH(QString, field);
        QFETCH(bool, refused);
        DetailWorld world({storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, u"b-1"_s)});
        if (refused) {
            // Set before the page opens, so the tap's PUT meets the refusal. The stored device
            // then keeps its old value, which is checked at the end.
            world.office.on("PUT", u"device"_s, kelmtest::FakeResponse::error(u"Хадгалж чадсангүй"_s));
        }
        QVERIFY(world.open({.deviceId = u"d-1"_s, .masterId = u"m-1"_s}));
        MySwitch *toggle = world.roleSwitch(row);
        QVERIFY(toggle && !toggle->value());
        QVERIFY(kelmtest::tap(toggle));
        // Waits for the request itself, since a speaker save is checked by its PUT and not by a
        // reload as in flip().
        QTRY_COMPARE_WITH_TIMEOUT(world.sent("PUT", u"device"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery("PUT", u"device"_s, u"field"_s), field);
        const QJsonObject body = world.sent("PUT", u"device"_s).first().json().toObject();
        QCOMPARE(body[u"id"_s].toString(), u"d-1"_s);
        QCOMPARE(body[field].toBool(), true);
        if (refused) {
            QTRY_VERIFY_WITH_TIMEOUT(!toggle->value(), kelmtest::peerTimeout);
            QCOMPARE(world.owners.device(u"d-1"_s)[field].toBool(), false);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(world.owners.device(u"d-1"_s)[field].toBool(), true, kelmtest::peerTimeout);
            // A wrong return of the switch would give no signal to wait for, so a short pause
            // gives it time to show.
            QTest::qWait(100);
            QVERIFY(toggle->value());
        }
    }

    // Another branch picked: the roles move (after a yes) only when one is on and it differs.
    void branchMove_data()
    {
        QTest::addColumn<bool>("roleOn");
        // The row index in the branch list: 0 is b-1, where the device starts, and 2 is b-3.
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("answer");  // the question's answer; empty: not asked
        QTest::addColumn<int>("moves");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no role") << false << 2 << QString() << 0 << u"b-3"_s;
        QTest::newRow("same branch") << true << 0 << QString() << 0 << u"b-1"_s;
        QTest::newRow("moved") << true << 2 << u"yes"_s << 1 << u"b-3"_s;
        // Refusing the question leaves both the roles and the page's choice at b-1.
        QTest::newRow("kept") << true << 2 << u"no"_s << 0 << u"b-1"_s;
    }
    void branchMove()
    {
        QFETCH(bool, roleOn);
        QFETCH(int, pick);
        QFETCH(QString, answer);
        QFETCH(int, moves);
        QFETCH(QString, chosen);
        QJsonArray members;
        if (roleOn) {
            members.append(storedMember(u"r-1"_s, u"b-1"_s, chef));
        }
        DetailWorld world({withMembers(storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, u"b-1"_s), members)});
        QVERIFY(world.open({.deviceId = u"d-1"_s, .masterId = u"m-1"_s, .branchId = u"b-1"_s}));
        QVERIFY(restauranttest::tapRow(world.page, u"device-branch"_s));
        CardListView *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = world.navigator->top()->findChild<CardListView *>(u"branchesList"_s)),
                                 kelmtest::peerTimeout);
        // The list can be found before its rows have arrived, and index(pick, 0) is valid only
        // once they have.
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 3, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapCard(list, list->model()->index(pick, 0)));
        if (!answer.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
            // The confirming button goes by the key "change", not "yes", so the table's answer is
            // translated here.
            QVERIFY(kelmtest::answerQuestion(*world.navigator, answer == u"yes" ? u"change"_s : u"no"_s));
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.page->branch().id, chosen, kelmtest::peerTimeout);
        // In the "same branch" and "kept" rows the branch is b-1 from the start, so the wait above
        // passes at once. The pause gives an unwanted PUT time to appear before the count.
        QTest::qWait(100);
        QCOMPARE(int(world.sent("PUT", u"device/members/branch"_s).size()), moves);
        if (moves > 0) {
            QCOMPARE(world.lastQuery("PUT", u"device/members/branch"_s, u"branchId"_s), u"b-3"_s);
            QCOMPARE(world.owners.member(u"r-1"_s)[u"branchId"_s].toString(), u"b-3"_s);
            // The page says where the device works now.
            QTRY_VERIFY_WITH_TIMEOUT(
                world.page->findChild<DefaultTile *>(u"device-now"_s)->subTitleText()->text().endsWith(u"Баруун"_s),
                kelmtest::peerTimeout);
        }
    }

    // End to end: the owner turns the kiosk role on for this very computer, whose pairing
    // screen hears of it through its hub group and gives way to one shell.
    void pairedScreenGivesWay()
    {
        // Starts without devices, because the device needs this world's own code, which exists
        // only once the world is built.
        DetailWorld world(QJsonArray{});
        QJsonObject spare = storedDevice(u"d-1"_s, u"Шинэ"_s, world.code, QString());
        // The code as a person would type it. Below, encodeTyped turns the same digits into the
        // pairing value that the page asks by.
        spare.insert(u"auth"_s, u"482913"_s);
        world.owners.setDevices({spare});
        // Joins the two fakes: a change of members in the back office is sent as OnDeviceChanged
        // to the hub group named by the device's code, where the pairing screen listens.
        world.owners.setDeviceChanged([&world](const QString &code, const QJsonArray &members) {
            world.fakeHub->sendToGroup(u"deviceHub"_s, code, u"OnDeviceChanged"_s,
                                       QJsonArray{kelmtest::FakeHub::eventData(members)});
        });
        // This answer and the member answer below are for the sign-in under the new role, so both
        // must be in place before the switch is flipped.
        world.office.on("POST", u"token"_s,
                        kelmtest::FakeResponse::json(QJsonObject{{u"access_token"_s, u"role-token"_s}}));
        world.office.on("GET", u"member"_s, kelmtest::FakeResponse::envelope(kelmtest::accountJson(u"m-role"_s)));
        // Set through a static call and so not undone with the world. The last line puts the user
        // mode back for the tests that follow.
        Utils::setAppMode(AppMode::kiosk);
        auto *pairing = new QrScreen(*world.hub);
        kittest::watch(world.navigator->push(pairing));
        // The screen must have joined its group before the role is turned on, as a message to a
        // group reaches only those already in it.
        QTRY_COMPARE_WITH_TIMEOUT(world.fakeHub->groupMembers(u"deviceHub"_s, world.code).size(), 1,
                                  kelmtest::peerTimeout);
        QVERIFY(world.open({.qr = ScanDevice::encodeTyped(u"482913"_s), .masterId = u"m-1"_s, .branchId = u"b-1"_s}));
        QVERIFY(world.flip(u"kiosk_app"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.window->findChildren<MyApp *>().size(), 1, kelmtest::peerTimeout);
        kelmtest::settle();
        // Counted again after things settle: the first check passes as soon as one shell exists,
        // and this one catches a second shell opened by a repeated message.
        QCOMPARE(world.window->findChildren<MyApp *>().size(), 1);
        Utils::setAppMode(AppMode::user);
    }

    // The back button answers "refresh".
    void backAnswersRefresh()
    {
        DetailWorld world({storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, u"b-1"_s)});
        auto *page = new DeviceDetail({.deviceId = u"d-1"_s, .masterId = u"m-1"_s}, *world.provider);
        const auto closed = kittest::watch(world.navigator->push(page));
        // Waits only for the request to be sent, so the tap may come while the load is still
        // running.
        QTRY_VERIFY_WITH_TIMEOUT(!world.sent("GET", u"device"_s).isEmpty(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(page->findChild<MyBackButton *>()));
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        // The answer is "refresh" even though nothing was changed on the page.
        QCOMPARE(closed->value.toString(), u"refresh"_s);
    }
};

KELM_TEST(TestDeviceDetail)
#include "tst_deviceDetail.moc"
