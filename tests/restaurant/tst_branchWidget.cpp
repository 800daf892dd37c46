// The branch page as an owner uses it: each field saved at once under its name with the whole
// branch (its business kept), kept on success and shown back at its old value on a refusal; a
// new branch filled in and created; the floors switched off and the range of a one-floor branch.

#include "branchSteps.h"
#include "components/buttons/myBackButton.h"
#include "components/screenState.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/widgets/myText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/pullToRefresh.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "ownerWorld.h"
#include "providers/dataProvider.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/restaurant/branch/branchWidget.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kittest::watch;
using restauranttest::OwnerWorld;
using restauranttest::saveSheet;
using restauranttest::storedBranch;
using restauranttest::tapRow;

namespace {

// Drives a BranchWidget against the fake back office inside OwnerWorld and compares the request
// sent, the branch stored there and what the page or the provider then holds. A test seeds the
// world, waits for ready(), opens the page, acts through its rows, switches or buttons, and waits
// for the outcome, since answers arrive through the event loop. Refusals and lost answers have to
// be arranged before the action they concern. The branch built here gives its rows old values that
// differ from what the tests enter, so a row that goes back after a refusal can be told from one
// that kept the new value.
QJsonObject deliveringBranch()
{
    QJsonObject branch = storedBranch(u"b-1"_s, u"Төв"_s);
    branch.insert(u"isDelivery"_s, true);
    branch.insert(u"basePrice"_s, 1000.0);
    branch.insert(u"restaurantTitle"_s, u"Ширээнд"_s);
    return branch;
}

// The page of an existing branch, pushed and loaded.
BranchWidget *openBranch(OwnerWorld &world, const QString &id)
{
    // An existing branch is opened by its id, with no business id and create mode off; the tests
    // of a new branch pass the reverse.
    auto *page = new BranchWidget(id, QString(), false, *world.provider);
    watch(world.navigator->push(page));
    // Until the branch is shown, as a person would wait: a row changed before its load's answer
    // came would be set back by it.
    const auto shown = [&] {
        // Looked up again at each poll, so a page that has no ScreenState counts as not shown yet.
        const ScreenState *state = page->findChild<ScreenState *>();
        // Exactly one GET is expected, so this helper serves one page per world: a second call in
        // the same world would count two and time out.
        return world.office.requests("GET", u"branch"_s).size() == 1 && state
            && state->phase() == ScreenState::Phase::content;
    };
    if (!QTest::qWaitFor(shown, kelmtest::peerTimeout)) {
        // QVERIFY returns from the function it stands in, without a value, so it cannot be used
        // here; a timeout is handed back as null and the tests check for it.
        return nullptr;
    }
    // Folding sections are opened so that the rows inside them can be reached by a tap; the groups
    // that do not fold are left as they are.
    for (DefaultTileGrouped *section : page->findChildren<DefaultTileGrouped *>()) {
        if (section->isExpandable()) {
            section->setExpanded(true);
        }
    }
    return page;
}

// The label is found by its object name, the row's name with "Value" added: "base_price" is read
// from "base_priceValue". A missing label gives an empty string, so the comparison fails with a
// message where a null pointer would end the run.
QString shownValue(QWidget *page, const QString &row)
{
    auto *value = page->findChild<MyText *>(row + u"Value"_s);
    return value ? value->text() : QString();
}

// Taps `row` of the page, types `typed` into the sheet it opens and saves; the one PUT "branch"
// that follows, none when it does not come.
std::optional<kelmtest::RecordedRequest> saveRow(OwnerWorld &world, BranchWidget *page, const QString &row,
                                                 const QStringList &typed)
{
    // The chain stops at the first step that fails. The sheet is waited for after the tap, so
    // nothing is typed before it is on top, and the PUT is waited for only once the sheet has been
    // saved.
    if (!tapRow(page, row)
        || !QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != nullptr; }, kelmtest::peerTimeout)
        || !saveSheet(*world.navigator, typed)
        || !QTest::qWaitFor([&] { return !world.office.requests("PUT", u"branch"_s).isEmpty(); }, kelmtest::peerTimeout)) {
        return std::nullopt;
    }
    // The first PUT is this save's own only while nothing else was saved in the same world, so a
    // test that calls this twice would get the earlier request again.
    return world.office.requests("PUT", u"branch"_s).first();
}

// The branch refuses every change from now on.
void refuseChanges(OwnerWorld &world)
{
    // Only PUT "branch" gets this answer. Loads are still answered, and the stored branch keeps
    // its old values, which the refused rows of the switch and hours tests compare against.
    world.office.on("PUT", u"branch"_s, FakeResponse::error(u"Хадгалах боломжгүй"_s));
}

}  // namespace

// Each test builds its own OwnerWorld, so the recorded requests belong to that test alone and a
// count can be compared with an exact number. Where a test expects that nothing is sent, it first
// lets the office settle or reads the count before the action that sends.
class TestBranchWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fieldSaves_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("refused");
        // One change in its forms: as typed, as the body must carry it, and as the row shows it.
        // `before` is what the row has to return to on a refusal. The word "default" in `shown` or
        // `before` is a marker that fieldSaves replaces with its translation.
        struct Case {
            const char *tag;
            QString row;
            QStringList typed;
            QByteArray query;
            QJsonObject stored;
            QString shown;
            QString before;
        };
        // What is typed, sent and shown can differ: "1,500" goes out as the number 1500 and reads
        // "1,500₮" in the row. The pager sheet has two fields, which travel in one PUT under the
        // single name "conus". An emptied title is sent as an empty string, while the row shows
        // the default word.
        const QList<Case> cases{
            {"name", u"branch_name"_s, {u"Зайсан"_s}, "field=name", {{u"name"_s, u"Зайсан"_s}}, u"Зайсан"_s, u"Төв"_s},
            {"base price", u"base_price"_s, {u"1,500"_s}, "field=basePrice", {{u"basePrice"_s, 1500}}, u"1,500₮"_s, u"1,000₮"_s},
            {"unit price", u"unit_price"_s, {u"2500"_s}, "field=unitPrice", {{u"unitPrice"_s, 2500}}, u"2,500₮"_s, u"0₮"_s},
            {"restaurant title emptied", u"restaurant_title"_s, {QString()}, "field=restaurantTitle",
             {{u"restaurantTitle"_s, QString()}}, u"default"_s, u"Ширээнд"_s},
            {"pickup title", u"pickup_title"_s, {u"Авах"_s}, "field=pickupTitle", {{u"pickupTitle"_s, u"Авах"_s}}, u"Авах"_s, u"default"_s},
            {"pager", u"pager"_s, {u"5"_s, u"40"_s}, "field=conus", {{u"conusStartNo"_s, 5}, {u"conusEndNo"_s, 40}}, u"5-40"_s, u"1-99"_s},
        };
        // Every case runs twice, accepted and refused, so the six cases give twelve rows, with
        // tags such as "pager" and "pager, refused".
        for (const Case &c : cases) {
            for (const bool refused : {false, true}) {
                QTest::addRow("%s%s", c.tag, refused ? ", refused" : "")
                    << c.row << c.typed << c.query << c.stored << c.shown << c.before << refused;
            }
        }
    }

    void fieldSaves()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, query);
        QFETCH(QJsonObject, stored);
        QFETCH(QString, shown);
        QFETCH(QString, before);
        QFETCH(bool, refused);
        OwnerWorld world(QJsonArray{deliveringBranch()});
        QVERIFY(world.ready());
        BranchWidget *page = openBranch(world, u"b-1"_s);
        QVERIFY(page);
        if (refused) {
            refuseChanges(world);
        }
        const std::optional<kelmtest::RecordedRequest> sent = saveRow(world, page, row, typed);
        QVERIFY(sent);
        const kelmtest::RecordedRequest put = *sent;
        QCOMPARE(put.query, query);
        // openBranch passes no business id, so this one can only come from the loaded branch. A
        // body built from the edited field alone would lack it.
        QCOMPARE(put.json()[u"masterId"_s].toString(), u"m-1"_s);  // the server's, kept
        QCOMPARE(put.json()[u"id"_s].toString(), u"b-1"_s);
        const QJsonObject kept = world.owners.branch(u"b-1"_s);
        // Only the keys named by the case are compared. Taking the values as variants lets one
        // loop handle both texts and numbers. The body must carry the new value even when it is
        // refused; the stored branch is compared only when the save was accepted.
        for (auto key = stored.constBegin(); key != stored.constEnd(); ++key) {
            QCOMPARE(put.json()[key.key()].toVariant(), key.value().toVariant());
            if (!refused) {
                QCOMPARE(kept[key.key()].toVariant(), key.value().toVariant());
            }
        }
        // The request is recorded before the page has dealt with its answer, so the row is polled
        // until it shows the final text.
        const QString expected = refused ? before : shown;
        QTRY_COMPARE_WITH_TIMEOUT(shownValue(page, row), expected == u"default" ? Lang::get(u"default"_s) : expected,
                                  kelmtest::peerTimeout);
        // The provider's copy has to agree with the row: a refused rename must leave the old name
        // there too, or other users of that copy would see a name that was not stored.
        const std::shared_ptr<Branch> held = world.heldBranch(u"b-1"_s);
        QCOMPARE(held->masterId, u"m-1"_s);
        if (row == u"branch_name") {
            QCOMPARE(held->name, refused ? u"Төв"_s : u"Зайсан"_s);
        }
    }

    void switchesSave_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("refused");
        QTest::newRow("pickup") << u"isPickup"_s << QByteArray("field=isPickup") << u"isPickup"_s << false;
        QTest::newRow("pickup refused") << u"isPickup"_s << QByteArray("field=isPickup") << u"isPickup"_s << true;
        QTest::newRow("delivery") << u"isDelivery"_s << QByteArray("field=isDelivery") << u"isDelivery"_s << false;
        QTest::newRow("delivery refused") << u"isDelivery"_s << QByteArray("field=isDelivery") << u"isDelivery"_s << true;
    }

    void switchesSave()
    {
        QFETCH(QString, row);
        QFETCH(QByteArray, query);
        QFETCH(QString, key);
        QFETCH(bool, refused);
        OwnerWorld world(QJsonArray{deliveringBranch()});
        QVERIFY(world.ready());
        BranchWidget *page = openBranch(world, u"b-1"_s);
        QVERIFY(page);
        if (refused) {
            refuseChanges(world);
        }
        // Read before the flip, so the rows need not say which way a switch starts. isDelivery is
        // seeded as true: the PUT must then carry false, and a refusal must bring the switch back
        // to true.
        const bool was = world.owners.branch(u"b-1"_s)[key].toBool();
        auto *toggle = page->findChild<DefaultTile *>(row)->findChild<MySwitch *>();
        QVERIFY(toggle);
        toggle->flip();
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"branch"_s).size(), 1, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest put = world.office.requests("PUT", u"branch"_s).first();
        QCOMPARE(put.query, query);
        QCOMPARE(put.json()[key].toBool(), !was);
        // After a refusal the switch has to turn back by itself once the answer is in, so its
        // value is waited for and not read at once.
        QTRY_COMPARE_WITH_TIMEOUT(toggle->value(), refused ? was : !was, kelmtest::peerTimeout);
        QCOMPARE(world.owners.branch(u"b-1"_s)[key].toBool(), refused ? was : !was);
    }

    void hoursGoOutAsTimesOfDay_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("openKey");
        QTest::addColumn<QString>("closeKey");
        QTest::addColumn<bool>("refused");
        // The two hours of a pair go out together in one PUT: "times" covers openHour and
        // closedHour, "deliveryTimes" the two delivery keys.
        QTest::newRow("opening") << u"open_or_close_hour"_s << QByteArray("field=times") << u"openHour"_s
                                 << u"closedHour"_s << false;
        QTest::newRow("opening refused") << u"open_or_close_hour"_s << QByteArray("field=times") << u"openHour"_s
                                         << u"closedHour"_s << true;
        QTest::newRow("delivery") << u"deliveryTime"_s << QByteArray("field=deliveryTimes") << u"deliveryOpenHour"_s
                                  << u"deliveryClosedHour"_s << false;
    }

    void hoursGoOutAsTimesOfDay()
    {
        QFETCH(QString, row);
        QFETCH(QByteArray, query);
        QFETCH(QString, openKey);
        QFETCH(QString, closeKey);
        QFETCH(bool, refused);
        OwnerWorld world(QJsonArray{deliveringBranch()});
        QVERIFY(world.ready());
        BranchWidget *page = openBranch(world, u"b-1"_s);
        QVERIFY(page);
        // The old hours are noted in both forms before the change, the pair as the row shows it
        // and the opening hour as stored, so the refused row of the table needs no times of its
        // own.
        const QString before = shownValue(page, row);
        const QString storedBefore = world.owners.branch(u"b-1"_s)[openKey].toString();
        if (refused) {
            refuseChanges(world);
        }
        const std::optional<kelmtest::RecordedRequest> sent = saveRow(world, page, row, {u"08:00"_s, u"22:30"_s});
        QVERIFY(sent);
        const kelmtest::RecordedRequest put = *sent;
        QCOMPARE(put.query, query);
        // Seconds are added for the body and left out of the row: 08:00 and 22:30 are sent as
        // 08:00:00 and 22:30:00 and shown as 08:00-22:30.
        QCOMPARE(put.json()[openKey].toString(), u"08:00:00"_s);
        QCOMPARE(put.json()[closeKey].toString(), u"22:30:00"_s);
        QTRY_COMPARE_WITH_TIMEOUT(shownValue(page, row), refused ? before : u"08:00-22:30"_s, kelmtest::peerTimeout);
        QCOMPARE(world.owners.branch(u"b-1"_s)[openKey].toString(), refused ? storedBefore : u"08:00:00"_s);
    }

    // In create mode a sheet's answer stays on the page. Name and location gather there, the
    // create button becomes active once both are present, and a single POST carries the whole
    // branch. The same page then leaves create mode and goes on as the page of a stored branch.
    void newBranchIsCreatedWhole()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        auto *page = new BranchWidget(QString(), u"m-1"_s, true, *world.provider);
        watch(world.navigator->push(page));
        auto *create = page->findChild<NextButton *>(u"btn-create-branch"_s);
        QVERIFY(create);
        QVERIFY(!create->isActive());
        QVERIFY(tapRow(page, u"branch_name"_s));
        QVERIFY(saveSheet(*world.navigator, {u"Зайсан"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(page->branch().name, u"Зайсан"_s, kelmtest::peerTimeout);
        QVERIFY(!create->isActive());  // no location yet
        // The location goes straight to the editor, with no map opened. Both coordinates are set
        // in one change, so the page does not see a latitude without its longitude.
        const RecordEditor<Branch>::Change place = [](Branch &b) {
            b.latitude = 47.92;
            b.longitude = 106.91;
        };
        page->editor()->keep(u"location"_s, place);
        // Read without waiting, so keep has to bring the button up to date before it returns.
        QVERIFY(create->isActive());
        QVERIFY(world.office.requests().isEmpty());  // nothing loaded or sent before the create
        QVERIFY(kelmtest::tap(create));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"branch"_s).size(), 1, kelmtest::peerTimeout);
        const QJsonObject sent = world.office.requests("POST", u"branch"_s).first().json().toObject();
        QCOMPARE(sent[u"masterId"_s].toString(), u"m-1"_s);
        // None of the values from here on was entered: pickup on, pagers 1 to 99 and one floor
        // ending at table 99 are what a new branch starts with, and they have to be sent as well.
        QCOMPARE(sent[u"isPickup"_s].toBool(), true);
        QCOMPARE(sent[u"conusStartNo"_s].toInt(), 1);
        QCOMPARE(sent[u"conusEndNo"_s].toInt(), 99);
        const QJsonArray floors = sent[u"floors"_s].toArray();
        QCOMPARE(floors.size(), 1);
        QCOMPARE(floors.first()[u"floorNo"_s].toInt(), 1);
        QCOMPARE(floors.first()[u"endTableNo"_s].toInt(), 99);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isCreateMode(), kelmtest::peerTimeout);
        const QString id = page->branch().id;
        QVERIFY(!id.isEmpty());
        QVERIFY(world.heldBranch(id));
        QCOMPARE(world.heldBranch(id)->name, u"Зайсан"_s);
        QVERIFY(!create->isVisible());
        // With no GET made, what the page and the provider now hold can only come from the create
        // itself.
        QVERIFY(world.office.requests("GET", u"branch"_s).isEmpty());
        // Floors are offered on the branch just created, without opening it again.
        auto *floorSettings = page->findChild<DefaultTile *>(u"has_floors"_s);
        // isVisibleTo asks whether the tile is hidden within the page, whatever the state of the
        // window around it.
        QVERIFY(floorSettings && floorSettings->isVisibleTo(page));
    }

    // A new branch whose answer never came. Applied with the answer lost, it is found at once and
    // the page goes on as after a create. Applied late, the business's branches are read again
    // at once and the page keeps what was entered; created again, the branch the back office
    // made is found, not made twice. Either way the business holds it once.
    void unansweredBranchIsMadeOnce_data()
    {
        QTest::addColumn<bool>("late");
        QTest::newRow("answer lost") << false;
        QTest::newRow("applied late") << true;
    }

    void unansweredBranchIsMadeOnce()
    {
        QFETCH(bool, late);
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        auto *page = new BranchWidget(QString(), u"m-1"_s, true, *world.provider);
        watch(world.navigator->push(page));
        QVERIFY(tapRow(page, u"branch_name"_s));
        QVERIFY(saveSheet(*world.navigator, {u"Зайсан"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(page->branch().name, u"Зайсан"_s, kelmtest::peerTimeout);
        const RecordEditor<Branch>::Change place = [](Branch &b) {
            b.latitude = 47.92;
            b.longitude = 106.91;
        };
        page->editor()->keep(u"location"_s, place);
        auto *create = page->findChild<NextButton *>(u"btn-create-branch"_s);
        if (late) {
            // Here the POST is held back: the page reads the business's branches while the new one
            // is still missing from them, so it cannot tell that the create will succeed.
            QVERIFY(kelmtest::saveUnanswered(world.office, "POST", u"branch"_s, [&] { return kelmtest::tap(create); },
                                             u"branches"_s, 1));
            // The held POST is applied only now, after that read, and so the page stays in create
            // mode with the name still entered.
            world.office.release();
            QVERIFY(kelmtest::closeOverlay());
            QVERIFY(page->isCreateMode());
            QCOMPARE(page->branch().name, u"Зайсан"_s);
            QVERIFY(kelmtest::tap(create));
        } else {
            // Found at once: the page goes on as after a create.
            const kelmtest::ShortReceiveTimeout quick;
            // The lost answer is arranged before the tap, and `quick` lives until the end of this
            // block, so it is in place when the POST is sent.
            kelmtest::loseNextAnswer(world.office, "POST", u"branch"_s);
            QVERIFY(kelmtest::tap(create));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!page->isCreateMode(), kelmtest::peerTimeout);
        // A second POST sent by mistake gets time to arrive before the requests are counted.
        QVERIFY(world.office.settle());
        // In the late case create was tapped twice, and still one POST is allowed: the second tap
        // has to find the branch made by the first. The business then has two branches, the seeded
        // one and the new one.
        QCOMPARE(world.office.requests("POST", u"branch"_s).size(), 1);
        QCOMPARE(world.owners.branches(u"m-1"_s).size(), 2);
        const QString id = page->branch().id;
        // The seeded branch comes first in the list, so the new one is at index 1.
        QCOMPARE(id, world.owners.branches(u"m-1"_s).at(1)[u"id"_s].toString());
        const QList<std::shared_ptr<Branch>> held = world.provider->defaultMaster()->branches;
        // Counted by id, so a branch that was found and then added to the provider a second time
        // would give 2.
        QCOMPARE(std::count_if(held.cbegin(), held.cend(), [&id](const auto &branch) { return branch->id == id; }), 1);
    }

    // The one floor made from the table range: its answer lost, the branch is read again at
    // once; saved again, the floor is found, not made twice.
    void unansweredRangeFloorIsMadeOnce()
    {
        // Seeded without floors, so saving a table range has to make a floor with a POST; there is
        // none to change with a PUT.
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, {})});
        QVERIFY(world.ready());
        BranchWidget *page = openBranch(world, u"b-1"_s);
        QVERIFY(page);
        // The same action is needed twice, first for the save left unanswered and then for the
        // retry, and it returns a bool so that a failed step is reported.
        const auto saveRange = [&] {
            return tapRow(page, u"table_number"_s)
                && QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != nullptr; }, kelmtest::peerTimeout)
                && saveSheet(*world.navigator, {u"1"_s, u"12"_s});
        };
        // The page's own load was the first GET of "branch", so the read that follows the missing
        // answer is the second.
        QVERIFY(kelmtest::saveUnanswered(world.office, "POST", u"branch/floor"_s, saveRange, u"branch"_s, 2));
        world.office.release();
        QVERIFY(kelmtest::closeOverlay());
        // The retry waits for the reload to end: an answer arriving after the new save could set
        // the row back.
        QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<PullToRefresh *>()->isRefreshing(), kelmtest::peerTimeout);
        QVERIFY(saveRange());
        QTRY_COMPARE_WITH_TIMEOUT(shownValue(page, u"table_number"_s), u"1-12"_s, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        // The retry asks for the same 1 to 12 that the late POST stored, so finding the floor is
        // enough: no second POST, and no PUT either.
        QCOMPARE(world.office.requests("POST", u"branch/floor"_s).size(), 1);
        QVERIFY(world.office.requests("PUT", u"branch/floor"_s).isEmpty());
        const QJsonArray stored = world.owners.branch(u"b-1"_s)[u"floors"_s].toArray();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(page->branch().floors.size(), 1);
        // Matching ids show that the page holds the office's floor and not one of its own making.
        QCOMPARE(page->branch().floors.first().id, stored.first()[u"id"_s].toString());
    }

    // A price that is no amount ("nan", "inf", a negative, past the ceiling, a third decimal)
    // keeps its sheet open with the field's message; nothing is sent and the price stays.
    void priceRefusedWithTheFieldsMessage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // the message's key, its second value after a "|"
        QTest::newRow("nan") << u"nan"_s << u"number_not_a_number"_s;
        QTest::newRow("inf") << u"inf"_s << u"number_not_a_number"_s;
        QTest::newRow("negative") << u"-1"_s << u"number_negative"_s;
        // Twenty digits are far past the ceiling of twelve nines, which the message has to name
        // with its grouping commas.
        QTest::newRow("twenty digits") << u"12345678901234567890"_s << u"number_at_most|999,999,999,999"_s;
        QTest::newRow("a third decimal") << u"1.005"_s << u"number_decimals|2"_s;
    }
    void priceRefusedWithTheFieldsMessage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        OwnerWorld world(QJsonArray{deliveringBranch()});
        QVERIFY(world.ready());
        BranchWidget *page = openBranch(world, u"b-1"_s);
        QVERIFY(page);
        QVERIFY(tapRow(page, u"base_price"_s));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        // A true from saveSheet does not mean that the sheet closed: here it has to stay open, so
        // it is looked up again afterwards.
        QVERIFY(saveSheet(*world.navigator, {typed}));
        ListSheet *sheet = restauranttest::topSheet(*world.navigator);
        QVERIFY(sheet);
        // "number_decimals|2" splits into the message's key and its limit, "2". Rows without a "|"
        // have no second part, and value(1) then gives an empty string where at(1) would be out of
        // range.
        const QStringList message = refusal.split(u'|');
        QCOMPARE(sheet->findChild<MyTextField *>()->errorText(),
                 Lang::getDynamic(message.first(), Lang::get(u"base_price"_s), message.value(1)));
        QVERIFY(world.navigator->close(sheet));
        // QCOMPARE wants the same type on both sides, hence the cast of the page to QWidget.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(page), kelmtest::peerTimeout);
        // That no PUT was sent can be said only after the office has settled; asked at once, the
        // count could be zero merely because the request was still on its way.
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("PUT", u"branch"_s).isEmpty());
        QCOMPARE(shownValue(page, u"base_price"_s), u"1,000₮"_s);
        QCOMPARE(world.heldBranch(u"b-1"_s)->basePrice, 1000.0);
    }

    // Switching the floors off replaces them. Once the question is answered with "delete", the
    // three floors go by a DELETE each, and one POST then makes the single floor that is left.
    void floorsOffLeavesOneStoredFloor()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, {1, 2, 3})});
        QVERIFY(world.ready());
        BranchWidget *page = openBranch(world, u"b-1"_s);
        QVERIFY(page);
        // The switch is flipped and not set to a value, so the page must already count as having
        // floors; otherwise the flip would turn them on.
        QTRY_VERIFY_WITH_TIMEOUT(page->hasFloors(), kelmtest::peerTimeout);
        page->findChild<DefaultTile *>(u"has_floors"_s)->findChild<MySwitch *>()->flip();
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"delete"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"branch/floor"_s).size(), 1, kelmtest::peerTimeout);
        // Counted as soon as the POST has arrived, so all three deletes must have been sent before
        // it.
        QCOMPARE(world.office.requests("DELETE", u"branch/floor"_s).size(), 3);
        const QJsonArray stored = world.owners.branch(u"b-1"_s)[u"floors"_s].toArray();
        QCOMPARE(stored.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!page->hasFloors(), kelmtest::peerTimeout);
        QCOMPARE(page->branch().floors.size(), 1);
        QCOMPARE(page->branch().floors.first().id, stored.first()[u"id"_s].toString());  // the answer's id
        QCOMPARE(page->branch().floors.first().endTableNo, 99);
    }

    // The floors are deleted one after another, and a refusal ends the run: with the second DELETE
    // refused, the third is not sent and no replacement floor is made. The page then loads the
    // branch again, since some floors may be gone and others not.
    void floorsOffStopsAtARefusal()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, {1, 2, 3})});
        QVERIFY(world.ready());
        BranchWidget *page = openBranch(world, u"b-1"_s);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->hasFloors(), kelmtest::peerTimeout);
        // The answers are given in turn: the first DELETE succeeds and the second is refused.
        world.office.on("DELETE", u"branch/floor"_s, kelmtest::sequence({FakeResponse::envelope(), FakeResponse::error(u"Ширээтэй давхар"_s)}));
        page->findChild<DefaultTile *>(u"has_floors"_s)->findChild<MySwitch *>()->flip();
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"delete"_s));
        // The first GET was the page's load, the second follows the refusal. Waiting for it means
        // that the run has ended before the deletes are counted.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch"_s).size(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("DELETE", u"branch/floor"_s).size(), 2);
        QVERIFY(world.office.requests("POST", u"branch/floor"_s).isEmpty());
    }

    void oneFloorsTablesOrItsFloorCreated_data()
    {
        QTest::addColumn<QList<int>>("floors");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("shown");
        // A floor that exists is changed with a PUT and a missing one is made with a POST. An
        // empty method stands for no request at all.
        QTest::newRow("stored floor") << QList<int>{1} << QStringList{u"3"_s, u"30"_s} << QByteArray("PUT") << u"3-30"_s;
        QTest::newRow("no floor yet") << QList<int>{} << QStringList{u"1"_s, u"12"_s} << QByteArray("POST") << u"1-12"_s;
        // 30 to 10 is no range, so the row keeps 1-20, the tables of the seeded floor.
        QTest::newRow("end before start") << QList<int>{1} << QStringList{u"30"_s, u"10"_s} << QByteArray() << u"1-20"_s;
    }

    void oneFloorsTablesOrItsFloorCreated()
    {
        QFETCH(QList<int>, floors);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, method);
        QFETCH(QString, shown);
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, floors)});
        QVERIFY(world.ready());
        BranchWidget *page = openBranch(world, u"b-1"_s);
        QVERIFY(page);
        QVERIFY(tapRow(page, u"table_number"_s));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(saveSheet(*world.navigator, typed));
        // A reversed range closes its sheet without sending anything, unlike a refused price,
        // whose sheet stays open with a message.
        if (method.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
            QVERIFY(world.office.settle());
            QVERIFY(world.office.requests("PUT", u"branch/floor"_s).isEmpty());
            QCOMPARE(shownValue(page, u"table_number"_s), shown);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests(method, u"branch/floor"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(shownValue(page, u"table_number"_s), shown, kelmtest::peerTimeout);
        // Either way the branch ends with one floor: the PUT must not add a second, and the POST
        // must add exactly one.
        QCOMPARE(world.owners.branch(u"b-1"_s)[u"floors"_s].toArray().size(), 1);
        // Also after a POST the floor on the page must have an id, which a floor not yet stored
        // lacks.
        QVERIFY(!page->branch().floors.first().id.isEmpty());
    }

    // The Escape key goes back as the bar's back button does.
    // A group's caption reads in capitals; the folding section inside it keeps its title as
    // translated, so "time_table" under "time_table_info" reads as a row, not a second caption.
    void captionsAndSectionTitles()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        BranchWidget *page = openBranch(world, u"b-1"_s);
        QVERIFY(page);
        // Group and section are of the same class, so they are told apart by object name.
        auto *group = page->findChild<DefaultTileGrouped *>(u"time_table_info"_s);
        auto *section = page->findChild<DefaultTileGrouped *>(u"time_table"_s);
        QVERIFY(group && section && group->caption() && section->caption());
        // The expected text is the translation put in capitals, so the check holds in whichever
        // language is loaded.
        QCOMPARE(group->caption()->text(), Lang::get(u"time_table_info"_s).toUpper());
        QCOMPARE(section->caption()->text(), Lang::get(u"time_table"_s));
    }

    void backAnswersRefresh_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("back button") << false;
        QTest::newRow("Escape") << true;
    }

    // Nothing is edited here, and still both ways out have to close the page with "refresh" as its
    // answer.
    void backAnswersRefresh()
    {
        QFETCH(bool, byKey);
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        auto *page = new BranchWidget(u"b-1"_s, QString(), false, *world.provider);
        // The page is pushed here and not by openBranch because the test needs what watch returns:
        // `closed` tells when the page has gone and with which value.
        const auto closed = watch(world.navigator->push(page));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch"_s).size(), 1, kelmtest::peerTimeout);
        auto *back = page->findChild<MyBackButton *>();
        QVERIFY(back);
        if (byKey) {
            // The key goes to the page itself, so the result does not depend on which child has
            // the focus.
            QTest::keyClick(page, Qt::Key_Escape);
        } else {
            QVERIFY(kelmtest::tap(back));
        }
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        QCOMPARE(closed->value.toString(), u"refresh"_s);
    }
};

KELM_TEST(TestBranchWidget)
#include "tst_branchWidget.moc"
