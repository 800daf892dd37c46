// The kiosk's and the kitchen's settings on the device page as the owner uses them: the two
// check lists (payment methods, section products) switching one row at a time against the owner
// store, the receipt width, the PIN, the section's texts and tables, each value put back when
// the back office refuses it.

#include "branchSteps.h"
#include "components/appBars/searchAppBar.h"
#include "components/lists/iconRowsModel.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/pullToRefresh.h"
#include "deviceWorld.h"
#include "support/cardTap.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/groups/menuCategory.h"
#include "widgets/restaurant/device/deviceDetail.h"
#include "widgets/restaurant/device/sectionProducts.h"
#include "widgets/restaurant/device/tableNoDialog.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using restauranttest::DevicesWorld;
using restauranttest::storedBranch;
using restauranttest::storedDevice;
using restauranttest::storedMember;

namespace {

// Raw type numbers for storedMember. The page's record gives the same two roles back as
// BranchMemberType::chef and BranchMemberType::kiosk, which is what RolesWorld::role searches by.
constexpr int chefType = 0;
constexpr int kioskType = 2;

// One payment method as the back office stores it. The kiosk id is fixed to "k-1", the id
// kioskRole gives its kiosk, and checkListProtocol expects that same id in the request body.
QJsonObject methodJson(const QString &id, const QString &name, bool matched)
{
    return {{u"id"_s, id},         {u"kioskId"_s, u"k-1"_s}, {u"name"_s, name},
            {u"isMatched"_s, matched}, {u"paymentType"_s, 9},  {u"order"_s, 1},
            {u"imgUrl"_s, QJsonValue::Null}, {u"note"_s, QJsonValue::Null}};
}

// One product of a section. The group comes before the category in the arguments, and both are
// plain strings, so swapping them compiles and only shows up in the filter chips.
QJsonObject productJson(const QString &id, const QString &name, const QString &group, const QString &category,
                        bool matched, const QString &sectionId = u"s-1"_s)
{
    return {{u"sectionId"_s, sectionId}, {u"productId"_s, id},        {u"name"_s, name},
            {u"imageUrl"_s, QString()},  {u"categoryName"_s, category}, {u"groupName"_s, group},
            {u"price"_s, 1500},          {u"isMatched"_s, matched}};
}

// A member holding the kiosk "k-1". An empty printerName stands for a width never chosen. "pm-1"
// starts matched and "pm-2" unmatched, so one tap on either gives a removal or an addition.
// isNoVat and isKass start false because kioskSwitches requires its switches to be off first, and
// isPrint starts true because printingHidesItsTile requires the width to be visible.
QJsonObject kioskRole(const QString &printerName = QString(), const QString &pin = u"1234"_s)
{
    QJsonObject member = storedMember(u"r-k"_s, u"b-1"_s, kioskType);
    member.insert(u"pin"_s, pin);
    member.insert(u"hasPin"_s, true);
    member.insert(u"kiosk"_s, QJsonObject{{u"id"_s, u"k-1"_s},
                                          {u"branchId"_s, u"b-1"_s},
                                          {u"branchMemberId"_s, u"r-k"_s},
                                          {u"floorNo"_s, 1},
                                          {u"terminalId"_s, QString()},
                                          {u"devport"_s, QJsonValue::Null},
                                          {u"host"_s, QJsonValue::Null},
                                          {u"port"_s, QJsonValue::Null},
                                          {u"isPrint"_s, true},
                                          {u"isNoVat"_s, false},
                                          {u"isKass"_s, false},
                                          {u"printerName"_s, printerName},
                                          {u"paymentMethods"_s, QJsonArray{methodJson(u"pm-1"_s, u"Карт"_s, true),
                                                                           methodJson(u"pm-2"_s, u"QPay"_s, false)}}});
    return member;
}

// Four products, of which only "p-1" is matched. Two have blank names made of spaces, not empty
// strings: the category of "p-3" and the group of "p-4". They sit on different products so that
// sectionProductFilters can tell a blank group from a blank category.
QJsonArray menuProducts(const QString &sectionId = u"s-1"_s)
{
    return {productJson(u"p-1"_s, u"Бууз"_s, u"Хоол"_s, u"Үндсэн"_s, true, sectionId),
            productJson(u"p-2"_s, u"Цуйван"_s, u"Хоол"_s, u"Гурил"_s, false, sectionId),
            productJson(u"p-3"_s, u"Кола"_s, u"Уух зүйл"_s, u"  "_s, false, sectionId),
            productJson(u"p-4"_s, u"Салат"_s, u" "_s, u"Ногоо"_s, false, sectionId)};
}

// A kitchen member with its section. An empty tableNo means every table and is shown as "Бүгд"; an
// empty sectionId gives a role without a section, for which matchAll expects both buttons
// disabled. The sectionId is passed on to the products so that they name the same section.
QJsonObject chefRole(const QString &tableNo = QString(), const QString &sectionId = u"s-1"_s)
{
    QJsonObject member = storedMember(u"r-c"_s, u"b-1"_s, chefType);
    member.insert(u"isNotified"_s, false);
    member.insert(u"section"_s, QJsonObject{{u"id"_s, sectionId},
                                            {u"branchId"_s, u"b-1"_s},
                                            {u"branchMemberId"_s, u"r-c"_s},
                                            {u"floorNo"_s, 1},
                                            {u"name"_s, u"Гал тогоо"_s},
                                            {u"hint"_s, QString()},
                                            {u"isPrint"_s, true},
                                            {u"printerName"_s, u"10.0.0.5"_s},
                                            {u"tableNo"_s, tableNo},
                                            {u"products"_s, menuProducts(sectionId)}});
    return member;
}

// Device "d-1" in branch "b-1", the ids that RolesWorld::open asks for. Changing them here means
// changing them there too.
QJsonObject roleDevice(const QJsonArray &members)
{
    QJsonObject device = storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, u"b-1"_s);
    device.insert(u"branchMembers"_s, members);
    return device;
}

// Without a range the two keys are left out of the branch altogether, not written as zero. The
// tables dialog then offers 1 to 99.
QJsonArray branchesWithRange(std::optional<std::pair<int, int>> range)
{
    QJsonObject branch = storedBranch(u"b-1"_s, u"Төв"_s);
    if (range) {
        branch.insert(u"conusStartNo"_s, range->first);
        branch.insert(u"conusEndNo"_s, range->second);
    }
    return {branch};
}

// A world with one device that carries the given roles, plus the steps an owner takes on its page.
// Call open() first: the other helpers read through page, which is null until then.
class RolesWorld : public DevicesWorld {
public:
    explicit RolesWorld(const QJsonArray &members, std::optional<std::pair<int, int>> range = std::nullopt)
        : DevicesWorld({roleDevice(members)}, branchesWithRange(range))
    {
        // The busy delay is a static setting, so it also applies outside this object. At 60 ms
        // instead of 300 the waits for a row to become free end sooner.
        CheckMarks::setBusyRelease(std::chrono::milliseconds(60));
    }
    // Puts 300 ms back for whatever runs next. The world is a local of its test, so this also
    // happens when a failed check returns early.
    ~RolesWorld() { CheckMarks::setBusyRelease(std::chrono::milliseconds(300)); }

    // Pushes the device page, waits for its data and unfolds the role groups. It returns false
    // when the page has not loaded in time, so callers wrap it in QVERIFY.
    bool open()
    {
        page = new DeviceDetail({.deviceId = u"d-1"_s, .masterId = u"m-1"_s, .branchId = u"b-1"_s}, *provider);
        kittest::watch(navigator->push(page));
        // A filled device id alone is not enough: the refresh must have ended as well, or a reload
        // still running could replace what the test is about to read. The first check covers a
        // page destroyed during the wait.
        const bool loaded = QTest::qWaitFor(
            [this] { return page && !page->device()->id.isEmpty() && !page->pull()->isRefreshing(); },
            kelmtest::peerTimeout);
        if (!loaded) {
            return false;
        }
        // A device with a single role may lack one of the groups, so a missing one is passed over.
        // The groups are unfolded here so that the tests can tap the rows inside them.
        for (const QString &key : {u"kiosk_settings"_s, u"chef_settings"_s}) {
            if (auto *section = page->findChild<DefaultTileGrouped *>(key)) {
                section->setExpanded(true);
            }
        }
        return true;
    }
    // The trailing text of the row "device-" plus name, or an empty string if the row has no such
    // text. The row itself must exist, since its lookup is used directly.
    QString shown(const QString &name) const
    {
        auto *value = page->findChild<DefaultTile *>(u"device-"_s + name)->findChild<TileTrailingText *>();
        return value ? value->text() : QString();
    }
    bool tap(const QString &name) { return restauranttest::tapRow(page, u"device-"_s + name); }
    // The first member of that type, or null when the device has none. The pointer leads into the
    // device's own list, so ask again after a save or a reload instead of keeping it; the waits
    // below call this anew on each try.
    const BranchMember *role(BranchMemberType type) const
    {
        for (const BranchMember &member : page->device()->branchMembers) {
            if (member.memberType == type) {
                return &member;
            }
        }
        return nullptr;
    }
    // Opens the list of `kind` ("methods" or "products") as the owner does.
    CheckListView *openList(const QString &kind)
    {
        // A kind other than "methods" is treated as products. The tapped row and the opened list
        // have different names: "payment_methods" opens "paymentMethods", and "products" opens
        // "sectionProductRows".
        if (!tap(kind == u"methods" ? u"payment_methods"_s : u"products"_s)) {
            return nullptr;
        }
        const QString name = kind == u"methods" ? u"paymentMethods"_s : u"sectionProductRows"_s;
        // The outcome of the wait is not used here. The lookup is repeated below, so a list that
        // never appeared comes back as null and fails the caller's QVERIFY.
        QTest::qWaitFor([&] { return navigator->top() && navigator->top()->findChild<CheckListView *>(name); },
                        kelmtest::peerTimeout);
        return navigator->top() ? navigator->top()->findChild<CheckListView *>(name) : nullptr;
    }
    // The settle after which no further request can be on its way.
    bool nothingMore(const QByteArray &method, const QString &path, qsizetype count)
    {
        // The order matters: settle comes first and the count second. Counted earlier, an expected
        // 0 would also hold for a request that simply had not left yet.
        return office.settle() && sent(method, path).size() == count;
    }
    // Becomes null by itself when the page is destroyed, which lateAnswer waits for.
    QPointer<DeviceDetail> page;
};

// Finds the row by id, not by position, and fails for an id the list does not hold. True means
// that the tap was delivered, not that it had an effect: a busy row also gives true.
bool tapRowOf(CheckListView *view, const QString &id)
{
    const int row = view->rowsModel()->rowOf(id);
    return row >= 0 && kelmtest::tapCard(view, view->rowsModel()->index(row));
}

}  // namespace

// Every test builds its own RolesWorld, so no stored value carries over from one data row to the
// next. Where timing matters, a request is held at the back office, the state in between is
// checked, and only then is the answer released.
class TestRoleSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Either list: busy while the one request runs, the body the pair of ids, the mark flipped
    // only on success, the busy mark gone after the delay, one row told per change.
    void checkListProtocol_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        // Compared as exact text, so the order of the keys counts: "id" comes before "kioskId" for
        // a method, and "sectionId" before "productId" for a product.
        QTest::addColumn<QString>("body");
        // The starting mark decides the request: "pm-2" is unmatched, so a tap sends POST, while
        // "pm-1" is matched, so a tap sends DELETE. The products work the same way, with "p-2"
        // unmatched and "p-1" matched.
        QTest::newRow("method on") << u"methods"_s << u"pm-2"_s << false << QByteArray("POST")
                                   << u"kiosk/paymentMethod"_s << u"{\"id\":\"pm-2\",\"kioskId\":\"k-1\"}"_s;
        QTest::newRow("method off") << u"methods"_s << u"pm-1"_s << false << QByteArray("DELETE")
                                    << u"kiosk/paymentMethod"_s << u"{\"id\":\"pm-1\",\"kioskId\":\"k-1\"}"_s;
        QTest::newRow("method refused") << u"methods"_s << u"pm-2"_s << true << QByteArray("POST")
                                        << u"kiosk/paymentMethod"_s << u"{\"id\":\"pm-2\",\"kioskId\":\"k-1\"}"_s;
        QTest::newRow("product on") << u"products"_s << u"p-2"_s << false << QByteArray("POST")
                                    << u"section/product"_s << u"{\"sectionId\":\"s-1\",\"productId\":\"p-2\"}"_s;
        QTest::newRow("product off") << u"products"_s << u"p-1"_s << false << QByteArray("DELETE")
                                     << u"section/product"_s << u"{\"sectionId\":\"s-1\",\"productId\":\"p-1\"}"_s;
        QTest::newRow("product refused") << u"products"_s << u"p-1"_s << true << QByteArray("DELETE")
                                         << u"section/product"_s << u"{\"sectionId\":\"s-1\",\"productId\":\"p-1\"}"_s;
    }
    void checkListProtocol()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(bool, refused);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        RolesWorld world({kioskRole(), chefRole()});
        if (refused) {
            // The refusal is set for this method and path only, so the loading done by open()
            // still succeeds.
            world.office.on(method, path, FakeResponse::error(u"Түр алдаа"_s));
        }
        QVERIFY(world.open());
        CheckListView *view = world.openList(kind);
        QVERIFY(view);
        // Checks the model's rules on each change it signals until the end of the test, and
        // reports a breach as a test failure.
        QAbstractItemModelTester tester(view->rowsModel());
        CheckRowsModel *rows = view->rowsModel();
        const int row = rows->rowOf(id);
        QVERIFY(row >= 0);
        const bool before = rows->record(row).checked;
        // Must exist before the tap, or the change to busy would go unrecorded.
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        // Keeps the answer back. Without this the row could be free again before its busy state
        // and the second tap are checked.
        world.office.hold(method, path);
        QVERIFY(tapRowOf(view, id));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QVERIFY(rows->record(row).busy);
        // A busy row takes no second tap.
        QVERIFY(tapRowOf(view, id));
        QCOMPARE(world.sent(method, path).size(), 1);
        QCOMPARE(QString::fromUtf8(world.sent(method, path).first().body), body);
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(!rows->record(row).busy, kelmtest::peerTimeout);
        // A worked case: "pm-2" starts false, so it ends true when accepted and stays false when
        // refused. "p-1" starts true, so it ends false when accepted and stays true when refused.
        QCOMPARE(rows->record(row).checked, refused ? before : !before);
        if (refused) {
            QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSays(*world.navigator, u"Түр алдаа"_s), kelmtest::peerTimeout);
        }
        // The device's own list took the mark, and the store agrees.
        if (kind == u"methods") {
            // Read from the device's record and not from the rows, to show that the change reached
            // the shared list. The find relies on the id being one of the two that kioskRole
            // stores.
            const QList<PaymentMethod> &methods = world.role(BranchMemberType::kiosk)->kiosk.paymentMethods;
            const auto held = std::find_if(methods.cbegin(), methods.cend(), [&](const auto &m) { return m.id == id; });
            QCOMPARE(held->isMatched, rows->record(row).checked);
            QCOMPARE(world.owners.kioskPaymentMethods(u"k-1"_s).contains(id), rows->record(row).checked);
        } else {
            QCOMPARE(world.owners.sectionProducts(u"s-1"_s).contains(id), rows->record(row).checked);
        }
        // Busy, answer, free: each told as that one row.
        QVERIFY(!changed.isEmpty());
        for (const QList<QVariant> &signal : std::as_const(changed)) {
            // The first two arguments of dataChanged are the top left and bottom right cells. Both
            // lying in the same row means that no neighbour was reported as changed.
            QCOMPARE(signal.at(0).toModelIndex().row(), row);
            QCOMPARE(signal.at(1).toModelIndex().row(), row);
        }
        // Counted again at the end: a second request caused by the tap on the busy row could have
        // left after the first count.
        QCOMPARE(world.sent(method, path).size(), 1);
    }

    // An answer that comes after the sheet or the whole page closed still lands in the shared
    // record and frees the row; nothing touches the closed screens.
    void lateAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("closePage");
        QTest::newRow("methods, sheet closed") << u"methods"_s << false;
        QTest::newRow("methods, page closed") << u"methods"_s << true;
        QTest::newRow("products, page closed") << u"products"_s << true;
    }
    void lateAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, closePage);
        RolesWorld world({kioskRole(), chefRole()});
        QVERIFY(world.open());
        // Shares ownership of the record, so it can still be read once the page is gone.
        const std::shared_ptr<Device> held = world.page->device();
        CheckListView *view = world.openList(kind);
        QVERIFY(view);
        const bool methods = kind == u"methods";
        const QByteArray method = "POST";
        const QString path = methods ? u"kiosk/paymentMethod"_s : u"section/product"_s;
        const QString id = methods ? u"pm-2"_s : u"p-2"_s;
        world.office.hold(method, path);
        QVERIFY(tapRowOf(view, id));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        const QPointer<CheckListView> closedView(view);
        world.navigator->pop();
        if (closePage) {
            // The second pop is meant for the page, so it has to wait until the sheet has gone and
            // the page is on top.
            QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() == world.page, kelmtest::peerTimeout);
            world.navigator->pop();
            QTRY_VERIFY_WITH_TIMEOUT(!world.page, kelmtest::peerTimeout);
        }
        // The answer is released only after the list has really been destroyed. Released sooner,
        // it could still find the view alive and the test would not cover a late answer.
        QTRY_VERIFY_WITH_TIMEOUT(!closedView, kelmtest::peerTimeout);
        QVERIFY(world.office.release());
        // Gives the pair of matched and loading for the id, looking through both lists of each
        // member. An id that is not found gives false and true, which fails both waits below
        // instead of slipping through.
        const auto mark = [&]() -> std::pair<bool, bool> {
            for (const BranchMember &member : held->branchMembers) {
                for (const PaymentMethod &m : member.kiosk.paymentMethods) {
                    if (m.id == id) {
                        return {m.isMatched, m.isLoading};
                    }
                }
                for (const SectionProduct &p : member.section.products) {
                    if (p.productId == id) {
                        return {p.isMatched, p.isLoading};
                    }
                }
            }
            return {false, true};
        };
        QTRY_VERIFY_WITH_TIMEOUT(mark().first, kelmtest::peerTimeout);
        // Waited for separately, because the row becomes free only some time after the mark is
        // set.
        QTRY_VERIFY_WITH_TIMEOUT(!mark().second, kelmtest::peerTimeout);
        // A list opened afresh takes its rows from the record, so it has to show the row marked
        // and free, without a trace of the request that outlived the first sheet.
        if (!closePage) {
            CheckListView *again = world.openList(kind);
            QVERIFY(again);
            const CheckRow row = again->rowsModel()->record(again->rowsModel()->rowOf(id));
            QVERIFY(row.checked && !row.busy);
        }
    }

    // A method's answer that lands while a field of the device is being saved keeps its mark:
    // the save writes only its own field back.
    void markSurvivesAFieldSave()
    {
        RolesWorld world({kioskRole()});
        QVERIFY(world.open());
        CheckListView *view = world.openList(u"methods"_s);
        QVERIFY(view);
        world.office.hold("POST", u"kiosk/paymentMethod"_s);
        QVERIFY(tapRowOf(view, u"pm-2"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        world.navigator->pop();
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() == world.page, kelmtest::peerTimeout);
        // Held while the first request is still waiting, so that both are open at once. The count
        // of 2 below confirms it.
        world.office.hold("PUT", u"device"_s);
        auto *speaker = world.page->findChild<DefaultTile *>(u"device-has_speaker"_s)->findChild<MySwitch *>();
        QVERIFY(kelmtest::tap(speaker));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 2, kelmtest::peerTimeout);
        const auto matched = [&world] {
            for (const PaymentMethod &method : world.role(BranchMemberType::kiosk)->kiosk.paymentMethods) {
                if (method.id == u"pm-2") {
                    return method.isMatched;
                }
            }
            return false;
        };
        // The first release answers the payment method and the second one the device save, as the
        // two waits show. The mark therefore changes in the middle of the save.
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(matched(), kelmtest::peerTimeout);
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(world.page->device()->hasSpeaker, kelmtest::peerTimeout);
        // The check this test exists for: had the save put back a whole copy of the device taken
        // when it began, "pm-2" would be unmatched again here.
        QVERIFY(matched());
    }

    // The picker's answer becomes the printer name; the same width sends nothing.
    void printerWidth_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("pick");  // 0: "80mm", 1: "58mm"
        QTest::addColumn<QString>("sent");  // empty: nothing
        QTest::addColumn<QString>("shownBefore");
        // "58mm" is only the text shown for an empty name. Picking it still changes the stored
        // value from empty to "Pos58", so a request is expected although the row looks the same.
        // With "Pos80" stored, picking 80 changes nothing and sends nothing.
        QTest::newRow("never chosen, 58") << QString() << 1 << u"Pos58"_s << u"58mm"_s;
        QTest::newRow("never chosen, 80") << QString() << 0 << u"Pos80"_s << u"58mm"_s;
        QTest::newRow("80 kept") << u"Pos80"_s << 0 << QString() << u"80mm"_s;
        QTest::newRow("80 to 58") << u"Pos80"_s << 1 << u"Pos58"_s << u"80mm"_s;
    }
    void printerWidth()
    {
        QFETCH(QString, stored);
        QFETCH(int, pick);
        QFETCH(QString, sent);
        QFETCH(QString, shownBefore);
        RolesWorld world({kioskRole(stored)});
        QVERIFY(world.open());
        QCOMPARE(world.shown(u"printer_size"_s), shownBefore);
        QVERIFY(world.tap(u"printer_size"_s));
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() && world.navigator->top()->findChild<IconRowsView *>(u"selectorItems"_s), kelmtest::peerTimeout);
        auto *items = world.navigator->top()->findChild<IconRowsView *>(u"selectorItems"_s);
        // The pick is a position in this list, so a different order of the titles would silently
        // turn 80 into 58.
        QCOMPARE(items->titles(), (QStringList{u"80mm"_s, u"58mm"_s}));
        QVERIFY(kelmtest::tapCard(items, items->rowsModel()->index(pick)));
        if (sent.isEmpty()) {
            // Picking the same width still closes the picker. Only after that can the absence of a
            // request be judged.
            QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() == world.page, kelmtest::peerTimeout);
            QVERIFY(world.nothingMore("PUT", u"kiosk"_s, 0));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.owners.kiosk(u"k-1"_s)[u"printerName"_s].toString(), sent, kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery("PUT", u"kiosk"_s, u"field"_s), u"printerName"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.shown(u"printer_size"_s), pick == 0 ? u"80mm"_s : u"58mm"_s, kelmtest::peerTimeout);
        // A never chosen width already shows "58mm": the stored role may still be on its way.
        QTRY_COMPARE_WITH_TIMEOUT(world.role(BranchMemberType::kiosk)->kiosk.printerName, sent, kelmtest::peerTimeout);
    }

    // A refused value save leaves the record and the row as they were.
    void valueSaveRestoredOnFailure_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("typed");  // into the sheet; empty: the row's own step
        QTest::addColumn<QString>("before");
        QTest::newRow("printer width") << u"printer_size"_s << u"kiosk"_s << QString() << u"80mm"_s;
        // The row shows the same dots for "1234" and for "5678", so its text cannot reveal a PIN
        // that was not put back. The comparison of the whole device does that.
        QTest::newRow("pin") << u"pin"_s << u"branch/member"_s << u"5678"_s << u"••••"_s;
        QTest::newRow("section name") << u"employee_section"_s << u"section"_s << u"Шарах"_s << u"Гал тогоо"_s;
        QTest::newRow("tables") << u"tables"_s << u"section"_s << QString() << u"Бүгд"_s;
        QTest::newRow("printer name") << u"printer_name"_s << u"section"_s << u"10.0.0.9"_s << u"10.0.0.5"_s;
    }
    void valueSaveRestoredOnFailure()
    {
        QFETCH(QString, row);
        QFETCH(QString, path);
        QFETCH(QString, typed);
        QFETCH(QString, before);
        RolesWorld world({kioskRole(u"Pos80"_s), chefRole()});
        world.office.on("PUT", path, FakeResponse::error(u"Хадгалж чадсангүй"_s));
        QVERIFY(world.open());
        // A copy by value, taken before the tap. A second pointer to the shared record would
        // change along with it and make the later comparison meaningless.
        const Device kept = *world.page->device();
        QCOMPARE(world.shown(row), before);
        QVERIFY(world.tap(row));
        if (row == u"printer_size") {
            QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top()->findChild<IconRowsView *>(u"selectorItems"_s), kelmtest::peerTimeout);
            auto *items = world.navigator->top()->findChild<IconRowsView *>(u"selectorItems"_s);
            // Row 1 is "58mm". The kiosk starts with "Pos80", so this is a real change and a
            // request goes out.
            QVERIFY(kelmtest::tapCard(items, items->rowsModel()->index(1)));
        } else if (row == u"tables") {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TableNoDialog *>(world.navigator->top()), kelmtest::peerTimeout);
            auto *dialog = qobject_cast<TableNoDialog *>(world.navigator->top());
            // The branch has no range here, so chips 1 to 99 are offered and 3 is among them. No
            // table was chosen before, so ticking it changes the value.
            QVERIFY(kelmtest::tap(dialog->chip(3)));
            QVERIFY(kelmtest::tap(dialog->findChild<QWidget *>(u"tables-save"_s)));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
            QVERIFY(restauranttest::saveSheet(*world.navigator, {typed}));
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.sent("PUT", path).size(), 1, kelmtest::peerTimeout);
        // The message shows that the refusal has arrived. Comparing before it could pass simply
        // because nothing had been handled yet.
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSays(*world.navigator, u"Хадгалж чадсангүй"_s), kelmtest::peerTimeout);
        QCOMPARE(*world.page->device(), kept);
        QCOMPARE(world.shown(row), before);
    }

    // The PIN: four digits or nothing, never shown in clear; the same PIN sends nothing.
    void pin_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<bool>("sends");
        QTest::newRow("four new digits") << u"5678"_s << true << true;
        QTest::newRow("too short") << u"56"_s << false << false;
        // The letters never get into the field, which leaves nothing that can be saved.
        QTest::newRow("letters dropped") << u"ab"_s << false << false;
        // Equal to the PIN that kioskRole stores by default: it is valid, so the sheet closes, but
        // it is no change and nothing is sent.
        QTest::newRow("the same PIN") << u"1234"_s << true << false;
    }
    void pin()
    {
        QFETCH(QString, typed);
        QFETCH(bool, canSave);
        QFETCH(bool, sends);
        RolesWorld world({kioskRole()});
        QVERIFY(world.open());
        QCOMPARE(world.shown(u"pin"_s), u"••••"_s);
        QVERIFY(world.tap(u"pin"_s));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        auto *field = restauranttest::topSheet(*world.navigator)->findChild<MyTextField *>();
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        // saveSheet tells whether the sheet could be saved. If it could not, the sheet is still
        // open and is closed by the pop below, so both cases end on the device page.
        QCOMPARE(restauranttest::saveSheet(*world.navigator, {typed}), canSave);
        if (!canSave) {
            world.navigator->pop();
        }
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() == world.page, kelmtest::peerTimeout);
        if (!sends) {
            QVERIFY(world.nothingMore("PUT", u"branch/member"_s, 0));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.sent("PUT", u"branch/member"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery("PUT", u"branch/member"_s, u"field"_s), u"pin"_s);
        QCOMPARE(world.sent("PUT", u"branch/member"_s).first().json()[u"pin"_s].toString(), typed);
        QTRY_COMPARE_WITH_TIMEOUT(world.role(BranchMemberType::kiosk)->pin, typed, kelmtest::peerTimeout);
        QCOMPARE(world.shown(u"pin"_s), u"••••"_s);
    }

    // The kiosk's switches each send their own field and follow the record.
    void kioskSwitches_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        // Though it stands among the kiosk's rows, this switch is saved on the device itself,
        // while the next two are saved on the kiosk. The last one belongs to the kitchen role,
        // which is why the test stores both roles.
        QTest::newRow("search") << u"kiosk-search"_s << u"device"_s << u"useSearch"_s;
        QTest::newRow("vat") << u"kiosk-novat"_s << u"kiosk"_s << u"isNoVat"_s;
        QTest::newRow("cash desk") << u"kiosk-kass"_s << u"kiosk"_s << u"isKass"_s;
        QTest::newRow("notification") << u"chef-notify"_s << u"branch/member"_s << u"isNotified"_s;
    }
    void kioskSwitches()
    {
        QFETCH(QString, row);
        QFETCH(QString, path);
        QFETCH(QString, field);
        RolesWorld world({kioskRole(), chefRole()});
        QVERIFY(world.open());
        auto *toggle = world.page->findChild<DefaultTile *>(u"device-"_s + row)->findChild<MySwitch *>();
        // The switch has to start off: the tap is expected to send true, and a switch already on
        // would send false.
        QVERIFY(toggle && !toggle->value());
        QVERIFY(kelmtest::tap(toggle));
        QTRY_COMPARE_WITH_TIMEOUT(world.sent("PUT", path).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery("PUT", path, u"field"_s), field);
        QCOMPARE(world.sent("PUT", path).first().json()[field].toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(toggle->value(), kelmtest::peerTimeout);
    }

    // Printing off hides the width and the printer name without touching them.
    void printingHidesItsTile()
    {
        RolesWorld world({kioskRole(u"Pos80"_s), chefRole()});
        QVERIFY(world.open());
        for (const auto &[toggleRow, valueRow] : {std::pair{u"kiosk-print"_s, u"printer_size"_s},
                                                  std::pair{u"chef-print"_s, u"printer_name"_s}}) {
            auto *tile = world.page->findChild<DefaultTile *>(u"device-"_s + valueRow);
            // isVisibleTo asks only about the widgets between the tile and the page, so the answer
            // does not depend on whether the page's window is shown.
            QVERIFY(tile->isVisibleTo(world.page));
            auto *toggle = world.page->findChild<DefaultTile *>(u"device-"_s + toggleRow)->findChild<MySwitch *>();
            QVERIFY(kelmtest::tap(toggle));
            QTRY_VERIFY_WITH_TIMEOUT(!tile->isVisibleTo(world.page), kelmtest::peerTimeout);
            // The next pair of rows is tapped on the page, so the page must be on top again first.
            QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() == world.page, kelmtest::peerTimeout);
        }
        QCOMPARE(world.role(BranchMemberType::kiosk)->kiosk.printerName, u"Pos80"_s);
        QCOMPARE(world.role(BranchMemberType::chef)->section.printerName, u"10.0.0.5"_s);
    }

    // The tables: numeric order, "Бүгд" for none, numbers outside the range kept, a branch
    // without a range offering 1 to 99.
    void tables_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hasRange");  // 1 to 20
        QTest::addColumn<QList<int>>("taps");  // chips; 0: "Бүгд"
        QTest::addColumn<QString>("saved");  // "-": nothing sent
        // Tapped as 12, 3, 7 and saved as "3, 7, 12". Sorted as text, 12 would come first.
        QTest::newRow("12, 3, 7") << QString() << true << QList<int>{12, 3, 7} << u"3, 7, 12"_s;
        // An empty saved text is a real request that clears the tables, unlike "-", which stands
        // for no request at all.
        QTest::newRow("all again") << u"3, 7"_s << true << QList<int>{0} << QString();
        QTest::newRow("all unticked, none chosen") << QString() << true << QList<int>{0} << u"-"_s;
        // 45 lies outside 1 to 20 and has no chip, yet it must survive the save: 45 and 2 stored
        // plus 5 tapped gives "2, 5, 45".
        QTest::newRow("outside kept") << u"45, 2"_s << true << QList<int>{5} << u"2, 5, 45"_s;
        // Nothing is tapped, but the numbers are written back with a comma and a space. "5, 6"
        // differs from the stored "5,6", so saving sends it.
        QTest::newRow("bare comma rewritten") << u"5,6"_s << true << QList<int>{} << u"5, 6"_s;
        QTest::newRow("no range") << QString() << false << QList<int>{99} << u"99"_s;
    }
    void tables()
    {
        QFETCH(QString, stored);
        QFETCH(bool, hasRange);
        QFETCH(QList<int>, taps);
        QFETCH(QString, saved);
        RolesWorld world({chefRole(stored)}, hasRange ? std::optional(std::pair{1, 20}) : std::nullopt);
        QVERIFY(world.open());
        QCOMPARE(world.shown(u"tables"_s), stored.isEmpty() ? u"Бүгд"_s : stored);
        QVERIFY(world.tap(u"tables"_s));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TableNoDialog *>(world.navigator->top()), kelmtest::peerTimeout);
        auto *dialog = qobject_cast<TableNoDialog *>(world.navigator->top());
        QCOMPARE(dialog->allChip()->isChecked(), stored.isEmpty());
        QCOMPARE(dialog->chip(1) != nullptr, true);
        // chip() gives null for a number that is not offered. With the range 1 to 20, both 21 and
        // 99 must be missing; without a range both must be there.
        QCOMPARE(dialog->chip(99) != nullptr, !hasRange);
        QCOMPARE(dialog->chip(21) != nullptr, !hasRange);
        for (const int tap : taps) {
            FilterChip *chip = tap == 0 ? dialog->allChip() : dialog->chip(tap);
            QVERIFY(chip);
            QVERIFY(kelmtest::tap(chip));
        }
        QVERIFY(kelmtest::tap(dialog->findChild<QWidget *>(u"tables-save"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() == world.page, kelmtest::peerTimeout);
        if (saved == u"-") {
            QVERIFY(world.nothingMore("PUT", u"section"_s, 0));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.sent("PUT", u"section"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.lastQuery("PUT", u"section"_s, u"field"_s), u"tableNo"_s);
        QCOMPARE(world.sent("PUT", u"section"_s).first().json()[u"tableNo"_s].toString(), saved);
        QTRY_COMPARE_WITH_TIMEOUT(world.shown(u"tables"_s), saved.isEmpty() ? u"Бүгд"_s : saved, kelmtest::peerTimeout);
    }

    // The products page: group chips in order of appearance with all last, sorted category
    // chips, blank names under "Ангилалгүй", a search that ignores case.
    void sectionProductFilters()
    {
        RolesWorld world({chefRole()});
        QVERIFY(world.open());
        QVERIFY(world.openList(u"products"_s));
        auto *page = qobject_cast<SectionProducts *>(world.navigator->top());
        QVERIFY(page);
        const auto names = [](const QList<MenuCategory *> &chips) {
            QStringList shown;
            for (const MenuCategory *chip : chips) {
                shown << chip->category().name;
            }
            return shown;
        };
        // The first two products share "Хоол", so it appears once; the blank group of "p-4"
        // becomes "Ангилалгүй".
        QCOMPARE(names(page->groupChips()), (QStringList{u"Хоол"_s, u"Уух зүйл"_s, u"Ангилалгүй"_s, u"Бүгдийг харах"_s}));
        QStringList sorted{u"Үндсэн"_s, u"Гурил"_s, u"Ангилалгүй"_s, u"Ногоо"_s, u"Бүгдийг харах"_s};
        // Among the categories the chip for all is sorted in with the rest, not kept last as it is
        // for the groups. The expected order comes from the same plain string comparison:
        // "Ангилалгүй", "Бүгдийг харах", "Гурил", "Ногоо", "Үндсэн".
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names(page->categoryChips()), sorted);
        const auto titles = [page] {
            QStringList shown;
            for (const CheckRow &row : page->list()->rowsModel()->records()) {
                shown << row.title;
            }
            return shown;
        };
        QCOMPARE(titles().size(), 4);
        page->setGroup(u"Ангилалгүй"_s);
        QCOMPARE(titles(), QStringList{u"Салат"_s});
        page->setGroup(u"Хоол"_s);
        // Only the categories found in the chosen group remain: "Гурил" and "Үндсэн", with the
        // chip for all sorted in front of them.
        QCOMPARE(names(page->categoryChips()), (QStringList{u"Бүгдийг харах"_s, u"Гурил"_s, u"Үндсэн"_s}));
        page->setCategory(u"Гурил"_s);
        QCOMPARE(titles(), QStringList{u"Цуйван"_s});
        page->setGroup(u"Бүгдийг харах"_s);
        // The category was "Гурил" until the group changed. A new group sets it back to all, or a
        // category missing from that group could leave the list empty.
        QCOMPARE(page->category(), u"Бүгдийг харах"_s);
        // The blank category belongs to "p-3", whereas the blank group above belonged to "p-4".
        // The same label therefore gives a different product in each filter.
        page->setCategory(u"Ангилалгүй"_s);
        QCOMPARE(titles(), QStringList{u"Кола"_s});
        // Clears the category first, so that the search runs over all four products and not just
        // over "Кола".
        page->setCategory(u"Бүгдийг харах"_s);
        restauranttest::typeText(page->search()->field(), u"бУУ"_s);
        QCOMPARE(titles(), QStringList{u"Бууз"_s});
    }

    // Add all and remove all: the chef role's section id, every product marked (hidden ones
    // too); no section, no buttons.
    void matchAll_data()
    {
        QTest::addColumn<QString>("sectionId");
        QTest::addColumn<bool>("isAdd");
        QTest::newRow("add all") << u"s-1"_s << true;
        QTest::newRow("remove all") << u"s-1"_s << false;
        QTest::newRow("no section") << QString() << true;
    }
    void matchAll()
    {
        QFETCH(QString, sectionId);
        QFETCH(bool, isAdd);
        RolesWorld world({chefRole(QString(), sectionId)});
        QVERIFY(world.open());
        QVERIFY(world.openList(u"products"_s));
        auto *page = qobject_cast<SectionProducts *>(world.navigator->top());
        QVERIFY(page);
        Button *button = isAdd ? page->addAll() : page->removeAll();
        // The data row without a section ends here, as there is no button to press.
        if (sectionId.isEmpty()) {
            QVERIFY(!page->addAll()->isEnabled() && !page->removeAll()->isEnabled());
            return;
        }
        // Narrows the list to "p-3" before the button is pressed. The checks below still expect
        // all four products to change, so the action must not follow the filter.
        restauranttest::typeText(page->search()->field(), u"кола"_s);
        QVERIFY(kelmtest::tap(button));
        // The whole change is one request with its values in the query, not one POST or DELETE per
        // product as when single rows are tapped.
        QTRY_COMPARE_WITH_TIMEOUT(world.sent("GET", u"section/product"_s).size(), 1, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest sent = world.sent("GET", u"section/product"_s).first();
        QCOMPARE(sent.queryValue(u"sectionId"_s), sectionId);
        QCOMPARE(sent.queryValue(u"branchId"_s), u"b-1"_s);
        QCOMPARE(sent.queryValue(u"isAdd"_s), isAdd ? u"true"_s : u"false"_s);
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(world.role(BranchMemberType::chef)->section.products.cbegin(),
                                             world.role(BranchMemberType::chef)->section.products.cend(),
                                             [isAdd](const SectionProduct &p) { return p.isMatched == isAdd; }),
                                 kelmtest::peerTimeout);
        // The store must agree with the page's record: all four products after adding, none after
        // removing. At the start it held only "p-1", so neither result can come from the initial
        // data.
        QCOMPARE(world.owners.sectionProducts(sectionId).size(), isAdd ? 4 : 0);
    }
};

KELM_TEST(TestRoleSettings)
#include "tst_roleSettings.moc"
