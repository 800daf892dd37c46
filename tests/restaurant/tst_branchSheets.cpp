// The branch sheets: the floors of a branch with the floor sheet (a new floor numbered above
// the highest, a dismissed sheet changing nothing, a refused number), the table range sheet's
// answers, the branch list's modes and hours, and a branch deleted from its "more" sheet.

#include "branchSteps.h"
#include "components/appBars/restaurantsAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/lists/cardDelegate.h"
#include "components/modals/modalAppBar.h"
#include "components/widgets/myText.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "ownerWorld.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/manager/managerWidget.h"
#include "widgets/restaurant/branch/branchWidget.h"
#include "widgets/restaurant/branch/modals/branchMoreModal.h"
#include "widgets/restaurant/branch/modals/branchesModal.h"
#include "widgets/restaurant/branch/modals/floorsModal.h"
#include "widgets/restaurant/branch/modals/rowCards.h"
#include "widgets/restaurant/branch/modals/tableNoRangeModal.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kittest::watch;
using restauranttest::OwnerWorld;
using restauranttest::saveSheet;
using restauranttest::storedBranch;
using restauranttest::tapRow;
using restauranttest::topSheet;

Q_DECLARE_METATYPE(BranchesModalOptions)

namespace {

// Taps the card of `row` in the list named `list` of the sheet on top.
bool tapCard(const Navigator &navigator, const QString &list, int row)
{
    ListSheet *sheet = topSheet(navigator);
    auto *view = sheet ? sheet->findChild<CardListView *>(list) : nullptr;
    return view && kelmtest::tapCard(view, view->model()->index(row, 0));
}

// The texts of the cards of the list named `list` in `sheet`.
QStringList cardTexts(const QWidget *sheet, const QString &list, int role = Qt::DisplayRole)
{
    auto *view = sheet ? sheet->findChild<CardListView *>(list) : nullptr;
    QStringList texts;
    for (int row = 0; view && row < view->model()->rowCount(); ++row) {
        texts << view->model()->index(row, 0).data(role).toString();
    }
    return texts;
}

// The same in the sheet on top.
QStringList cardTexts(const Navigator &navigator, const QString &list, int role = Qt::DisplayRole)
{
    return cardTexts(topSheet(navigator), list, role);
}

QString floorTitle(int no)
{
    return Lang::get(u"floor"_s) + u' ' + QString::number(no);
}

// The device hub and theme holder the owner's window has, made current while it lives (the
// branch view works as this device).
class OwnerHolders {
public:
    explicit OwnerHolders(OwnerWorld &world)
        : hub(new DeviceHub(world.window.get())), theme(new ThemeChanger(world.window.get()))
    {
        DeviceHub::setCurrent(hub);
        ThemeChanger::setCurrent(theme);
    }
    ~OwnerHolders()
    {
        ThemeChanger::setCurrent(nullptr);
        DeviceHub::setCurrent(nullptr);
    }

private:
    DeviceHub *hub;
    ThemeChanger *theme;
};

// The floors sheet of branch "b-1" with floor 1, open in the owner's world.
struct FloorsOfOne {
    OwnerWorld world{QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, {1})}};
    RecordEditor<Branch> editor{world.heldBranch(u"b-1"_s), nullptr};
    ListSheet *floors = nullptr;

    bool open()
    {
        if (!world.ready()) {
            return false;
        }
        watch(floorsModal(&editor));
        return QTest::qWaitFor([&] { return (floors = topSheet(*world.navigator)) != nullptr; }, kelmtest::peerTimeout);
    }
    // The sheet of a new floor, once it shows; null when it did not.
    ListSheet *openNewFloor()
    {
        const bool shown = kelmtest::tap(floors->findChild<NextButton *>(u"newFloor"_s))
                        && QTest::qWaitFor([&] { return topSheet(*world.navigator) != floors; }, kelmtest::peerTimeout);
        return shown ? topSheet(*world.navigator) : nullptr;
    }
};

}  // namespace

class TestBranchSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new floor takes the next number and as many tables as the last floor, after its tables
    // (floor 3 has 41 to 60).
    void newFloorIsNumberedAboveTheHighest()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, {1, 3})});
        QVERIFY(world.ready());
        RecordEditor<Branch> editor(world.heldBranch(u"b-1"_s), nullptr);
        watch(floorsModal(&editor));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        QCOMPARE(cardTexts(*world.navigator, u"floorsList"_s), (QStringList{floorTitle(1), floorTitle(3)}));
        QVERIFY(kelmtest::tap(topSheet(*world.navigator)->findChild<NextButton *>(u"newFloor"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator)->findChild<DefaultTile *>(), kelmtest::peerTimeout);
        auto *number = topSheet(*world.navigator)->findChild<MyText *>(u"floorNoValue"_s);
        QVERIFY(number);
        QCOMPARE(number->text(), u"4"_s);
        QVERIFY(!topSheet(*world.navigator)->findChild<MyIconButton *>(u"floorDelete"_s)->isActive());
        QVERIFY(kelmtest::tap(topSheet(*world.navigator)->findChild<NextButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(cardTexts(*world.navigator, u"floorsList"_s).size(), 3, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest post = world.office.requests("POST", u"branch/floor"_s).first();
        QCOMPARE(post.json()[u"floorNo"_s].toInt(), 4);
        QCOMPARE(post.json()[u"startTableNo"_s].toInt(), 61);
        QCOMPARE(post.json()[u"endTableNo"_s].toInt(), 80);
        QCOMPARE(world.heldBranch(u"b-1"_s)->floors.size(), 3);
        QVERIFY(!world.heldBranch(u"b-1"_s)->floors.last().id.isEmpty());
    }

    // A new floor whose answer never came. Applied with the answer lost, it is found at once:
    // the sheet goes on as after a save. Applied late, the floors are read again at once under
    // the message while the floor's sheet keeps what was typed; saved again, the floor the back
    // office made is found, not sent again, and listed once.
    void unansweredFloorIsMadeOnce_data()
    {
        QTest::addColumn<bool>("late");
        QTest::newRow("answer lost") << false;
        QTest::newRow("applied late") << true;
    }

    void unansweredFloorIsMadeOnce()
    {
        QFETCH(bool, late);
        FloorsOfOne sheets;
        QVERIFY(sheets.open());
        OwnerWorld &world = sheets.world;
        ListSheet *floors = sheets.floors;
        ListSheet *floor = sheets.openNewFloor();
        QVERIFY(floor);
        const qsizetype reads = world.office.requests("GET", u"branch"_s).size();
        {
            const kelmtest::ShortReceiveTimeout quick;
            if (late) {
                world.office.hold("POST", u"branch/floor"_s);
            } else {
                kelmtest::loseNextAnswer(world.office, "POST", u"branch/floor"_s);
            }
            QVERIFY(kelmtest::tap(floor->findChild<NextButton *>()));
            if (late) {
                QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
                // Looked for, and read again by the sheet, before anything else is tapped.
                QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch"_s).size(), reads + 2, kelmtest::peerTimeout);
                QCOMPARE(world.office.heldCount(), 1);
            }
        }
        if (late) {
            world.office.release();  // applied now, when nobody waits for the answer
            QVERIFY(kelmtest::closeOverlay());
            QCOMPARE(topSheet(*world.navigator), floor);  // the sheet kept its floor
            QVERIFY(kelmtest::tap(floor->findChild<NextButton *>()));
        }
        QTRY_COMPARE_WITH_TIMEOUT(topSheet(*world.navigator), floors, kelmtest::peerTimeout);
        const QStringList both{floorTitle(1), floorTitle(2)};
        QTRY_COMPARE_WITH_TIMEOUT(cardTexts(floors, u"floorsList"_s), both, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"branch/floor"_s).size(), 1);
        QCOMPARE(world.owners.branch(u"b-1"_s)[u"floors"_s].toArray().size(), 2);
        QCOMPARE(sheets.editor.record()->floors.size(), 2);
        QCOMPARE(sheets.editor.record()->floors.last().id, world.owners.branch(u"b-1"_s)[u"floors"_s][1][u"id"_s].toString());
    }

    // Another floor (its own record, marked apart) made while one may have landed leaves the
    // first one's mark; the first floor's number saved again with other tables is another
    // create: it finds the first landed, which the list then shows, and the back office refuses
    // the number twice.
    void unansweredFloorIsFoundAfterAnother()
    {
        FloorsOfOne sheets;
        QVERIFY(sheets.open());
        OwnerWorld &world = sheets.world;
        ListSheet *floors = sheets.floors;
        // Saves a new floor numbered `no`; false when its sheet did not open or take the number.
        const auto newFloor = [&](int no) {
            ListSheet *floor = sheets.openNewFloor();
            const QString number = QString::number(no);
            return floor && tapRow(floor, u"floor_no"_s)
                && QTest::qWaitFor([&] { return topSheet(*world.navigator) != floor; }, kelmtest::peerTimeout)
                && saveSheet(*world.navigator, {number})
                && QTest::qWaitFor([&] { return floor->findChild<MyText *>(u"floorNoValue"_s)->text() == number; },
                                   kelmtest::peerTimeout)
                && kelmtest::tap(floor->findChild<NextButton *>());
        };
        // Looked for and read again, answered before the back office made it: the list does not
        // show it.
        QVERIFY(kelmtest::saveUnanswered(world.office, "POST", u"branch/floor"_s, [&] { return newFloor(2); }, u"branch"_s, 2));
        world.office.release();
        QVERIFY(kelmtest::closeOverlay());
        QVERIFY(world.navigator->pop());  // the floor's sheet, left
        QTRY_COMPARE_WITH_TIMEOUT(topSheet(*world.navigator), floors, kelmtest::peerTimeout);
        QVERIFY(newFloor(5));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"branch/floor"_s).size(), 2, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(topSheet(*world.navigator), floors, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(cardTexts(floors, u"floorsList"_s), (QStringList{floorTitle(1), floorTitle(5)}),
                                  kelmtest::peerTimeout);
        // Floor 2 again, its tables now after floor 5's: another create than the lost one, which
        // it settles (found: the floors are read again) before it goes and is refused.
        QVERIFY(newFloor(2));
        QVERIFY(kelmtest::overlaySays(u"Ийм дугаартай давхар байна"_s));
        QVERIFY(kelmtest::closeOverlay());
        QVERIFY(world.navigator->pop());
        QTRY_COMPARE_WITH_TIMEOUT(cardTexts(floors, u"floorsList"_s), (QStringList{floorTitle(1), floorTitle(2), floorTitle(5)}),
                                  kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"branch/floor"_s).size(), 3);
        QCOMPARE(world.owners.branch(u"b-1"_s)[u"floors"_s].toArray().size(), 3);
    }

    void dismissedFloorSheetChangesNothing()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, {1, 2})});
        QVERIFY(world.ready());
        RecordEditor<Branch> editor(world.heldBranch(u"b-1"_s), nullptr);
        watch(floorsModal(&editor));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(tapCard(*world.navigator, u"floorsList"_s, 0));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator)->findChild<MyText *>(u"floorNoValue"_s), kelmtest::peerTimeout);
        // The range sheet: tables 5 to 9, saved into the floor sheet, which is then dismissed.
        QVERIFY(tapRow(topSheet(*world.navigator), u"table_number"_s));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator)->findChild<MyTextField *>(u"tableNoRangeModalStart"_s),
                                 kelmtest::peerTimeout);
        QVERIFY(saveSheet(*world.navigator, {u"5"_s, u"9"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(topSheet(*world.navigator)->findChild<MyText *>(u"tableRangeValue"_s)->text(), u"5-9"_s,
                                  kelmtest::peerTimeout);
        QVERIFY(world.navigator->pop());
        QTRY_COMPARE_WITH_TIMEOUT(cardTexts(*world.navigator, u"floorsList"_s).size(), 2, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("PUT", u"branch/floor"_s).isEmpty());
        QCOMPARE(world.heldBranch(u"b-1"_s)->floors.first().endTableNo, 20);
        QCOMPARE(cardTexts(*world.navigator, u"floorsList"_s, rowCards::TrailingRole).first(), u"1-20"_s);
    }

    void floorSheetRefusesWhatCannotBeStored_data()
    {
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("said");
        const QString invalid = Lang::get(u"table_range_invalid"_s);
        QTest::newRow("end before start") << QStringList{u"30"_s, u"10"_s} << QString() << invalid;
        QTest::newRow("table 0") << QStringList{u"0"_s, u"10"_s} << QString() << invalid;
        QTest::newRow("number of another floor") << QStringList{} << u"2"_s
                                                 << Lang::getDynamic(u"floor_no_taken"_s, u"2"_s);
        QTest::newRow("tables of another floor") << QStringList{u"15"_s, u"30"_s} << QString()
                                                 << Lang::getDynamic(u"floor_tables_overlap"_s, u"2"_s);
    }

    void floorSheetRefusesWhatCannotBeStored()
    {
        QFETCH(QStringList, range);
        QFETCH(QString, number);
        QFETCH(QString, said);
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s, {1, 2})});
        QVERIFY(world.ready());
        RecordEditor<Branch> editor(world.heldBranch(u"b-1"_s), nullptr);
        watch(floorsModal(&editor));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(tapCard(*world.navigator, u"floorsList"_s, 0));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator)->findChild<MyText *>(u"floorNoValue"_s), kelmtest::peerTimeout);
        QVERIFY(tapRow(topSheet(*world.navigator), number.isEmpty() ? u"table_number"_s : u"floor_no"_s));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator)->findChild<MyTextField *>(), kelmtest::peerTimeout);
        QVERIFY(saveSheet(*world.navigator, number.isEmpty() ? range : QStringList{number}));
        const QString entered = number.isEmpty() ? range.join(u'-') : number;
        const QString valueName = number.isEmpty() ? u"tableRangeValue"_s : u"floorNoValue"_s;
        QTRY_COMPARE_WITH_TIMEOUT(topSheet(*world.navigator)->findChild<MyText *>(valueName)->text(), entered,
                                  kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(topSheet(*world.navigator)->findChild<NextButton *>()));
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() && !topSheet(*world.navigator), kelmtest::peerTimeout);  // the refusal
        QVERIFY(restauranttest::topSays(*world.navigator, said));
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("PUT", u"branch/floor"_s).isEmpty());
    }

    void rangeSheetAnswers_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("answer");
        QTest::newRow("zeros show empty") << u"0"_s << u"0"_s << QStringList{QString(), QString()} << u"0:0"_s;
        QTest::newRow("no order enforced") << u"1"_s << u"99"_s << QStringList{u"30"_s, u"10"_s} << u"30:10"_s;
    }

    void rangeSheetAnswers()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, typed);
        QFETCH(QString, answer);
        kittest::Window window(QSize(800, 900));
        const auto answered = watch(tableNoRangeModal(u"pager"_s, start, end));
        ListSheet *sheet = topSheet(*window.navigator);
        QVERIFY(sheet);
        if (start == u"0") {
            QCOMPARE(sheet->findChild<MyTextField *>(u"tableNoRangeModalStart"_s)->text(), QString());
            QCOMPARE(sheet->findChild<MyTextField *>(u"tableNoRangeModalEnd"_s)->text(), QString());
        }
        QVERIFY(saveSheet(*window.navigator, typed));
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QCOMPARE(answered->value, std::optional(answer));
    }

    void branchListTapModes_data()
    {
        QTest::addColumn<BranchesModalOptions>("options");
        QTest::addColumn<QString>("opened");  // object name of the page pushed, empty: the sheet answers
        BranchesModalOptions choose;
        choose.isChoose = true;
        choose.chosenName = u"Зайсан"_s;
        BranchesModalOptions manager;
        manager.isManager = true;
        manager.isShowCreateButton = false;
        BranchesModalOptions menuBeforeManager;
        menuBeforeManager.isShowMenu = true;
        menuBeforeManager.isManager = true;
        BranchesModalOptions edit;
        QTest::newRow("choose") << choose << QString();
        QTest::newRow("manager") << manager << u"managerWidget"_s;
        QTest::newRow("menu wins over manager") << menuBeforeManager << u"menuWidget"_s;
        QTest::newRow("edit") << edit << u"branchWidget"_s;
    }

    void branchListTapModes()
    {
        QFETCH(BranchesModalOptions, options);
        QFETCH(QString, opened);
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s), storedBranch(u"b-2"_s, u"Зайсан"_s)});
        QVERIFY(world.ready());
        const OwnerHolders holders(world);
        world.office.on("GET", u"branch/menu"_s, kelmtest::FakeResponse::error(u"цэс алга"_s));
        const auto closed = watch(branchesModal(u"m-1"_s, options, *world.provider));
        QTRY_COMPARE_WITH_TIMEOUT(cardTexts(*world.navigator, u"branchesList"_s), (QStringList{u"Төв"_s, u"Зайсан"_s}),
                                  kelmtest::peerTimeout);
        if (options.isChoose) {
            QCOMPARE(cardTexts(*world.navigator, u"branchesList"_s, rowCards::MarkRole),
                     (QStringList{QString::number(int(rowCards::Mark::radioOff)), QString::number(int(rowCards::Mark::radioOn))}));
        }
        QCOMPARE(bool(topSheet(*world.navigator)->findChild<NextButton *>(u"btn-create-branch"_s)), options.isShowCreateButton);
        QVERIFY(tapCard(*world.navigator, u"branchesList"_s, 1));
        if (opened.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
            QVERIFY(closed->value);
            QCOMPARE(closed->value->id, u"b-2"_s);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() && !topSheet(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(world.navigator->top()->objectName() == opened || world.navigator->top()->findChild<QWidget *>(opened));
        QVERIFY(!closed->done);  // the sheet stays under the page
    }

    // The manager form of the list opens the branch's manager home as the owner's view of it:
    // its back button, that branch loaded, and this device registered as the branch's manager.
    void managerListOpensTheBranchView()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s), storedBranch(u"b-2"_s, u"Зайсан"_s)});
        QVERIFY(world.ready());
        const OwnerHolders holders(world);
        BranchesModalOptions options;
        options.isManager = true;
        options.isShowCreateButton = false;
        const auto closed = watch(branchesModal(u"m-1"_s, options, *world.provider));
        QTRY_COMPARE_WITH_TIMEOUT(cardTexts(*world.navigator, u"branchesList"_s), (QStringList{u"Төв"_s, u"Зайсан"_s}),
                                  kelmtest::peerTimeout);
        QVERIFY(tapCard(*world.navigator, u"branchesList"_s, 1));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManagerWidget *>(world.navigator->top()), kelmtest::peerTimeout);
        auto *home = qobject_cast<ManagerWidget *>(world.navigator->top());
        QCOMPARE(home->effectiveBranchId(), u"b-2"_s);
        QVERIFY(home->appBar()->findChild<MyBackButton *>());
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"branch/member"_s).size(), 1, kelmtest::peerTimeout);
        const QJsonObject member = world.office.requests("POST", u"branch/member"_s).first().json().toObject();
        QCOMPARE(member.value(u"branchId"_s).toString(), u"b-2"_s);
        QCOMPARE(member.value(u"memberType"_s).toInt(), enumIndex(BranchMemberType::manager));
        QTRY_VERIFY_WITH_TIMEOUT(home->branch() && home->branch()->id == u"b-2"_s, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"branch"_s).last().query, "id=b-2");
        QVERIFY(home->tile(u"sale"_s) && home->tile(u"human_resources"_s) && !home->tile(u"inventory"_s));
        QVERIFY(!closed->done);  // the sheet stays under the page
    }

    void hoursSubtitles_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("shown");
        QTest::newRow("always open") << u"00:00:00"_s << u"00:00:00"_s << u"always_open"_s;
        QTest::newRow("day") << u"09:00:00"_s << u"22:00:00"_s << u"09:00-22:00"_s;
    }

    void hoursSubtitles()
    {
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(QString, shown);
        QJsonObject json = storedBranch(u"b-1"_s, u"Төв"_s);
        json.insert(u"openHour"_s, open);
        json.insert(u"closedHour"_s, close);
        const Parsed<Branch> branch = Branch::fromJson(json);
        QVERIFY(branch);
        QCOMPARE(branchHoursText(*branch), shown == u"always_open" ? Lang::get(shown) : shown);
    }

    void deletedBranchLeavesTheList()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s), storedBranch(u"b-2"_s, u"Зайсан"_s)});
        QVERIFY(world.ready());
        const auto closed = watch(branchMoreModal(*world.heldBranch(u"b-2"_s), *world.provider));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(topSheet(*world.navigator)->findChild<Button *>(u"branchDelete"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"delete"_s));
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        QCOMPARE(closed->value, u"pop"_s);
        QCOMPARE(world.office.requests("DELETE", u"branch"_s).first().query, QByteArray("id=b-2"));
        QVERIFY(!world.heldBranch(u"b-2"_s));
        QVERIFY(world.owners.branch(u"b-2"_s).isEmpty());
    }
};

KELM_TEST(TestBranchSheets)
#include "tst_branchSheets.moc"
