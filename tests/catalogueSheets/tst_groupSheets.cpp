// The group list sheet against the fake catalogue: the opening order and renumbering, the
// selection and the caller's answer, dragging in both modes, and the detail sheet's deletion.

#include "catalogueSheetFixture.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "localize/lang.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/products/modals/productGroupsModal.h"

using catalogueSheetTest::masterId;
using kelmtest::FakeCatalogue;
using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;

using GroupChoice = CatalogueChoice<ProductGroup>;
// Runs the group list sheet against a fake catalogue and checks three things together: the rows
// shown, the requests sent and the orders stored. A test builds a Groups world, which starts
// opening the sheet at once, waits for it, then taps, drags or edits and polls until the network
// has caught up. The opening itself sends one update per group, so the request counts in the tests
// are that base plus whatever the action adds. Stored orders are compared as id:order text in the
// catalogue's own record order, which is not the order of the rows.
Q_DECLARE_METATYPE(GroupChoice::Kind)

namespace groupsheet {
namespace {

using Choice = GroupChoice;

// The name equals the id, so the rows, which show names, can be compared with plain ids until a
// test retypes a name.
QJsonObject groupJson(const QString &id, int order)
{
    return {{u"id"_s, id}, {u"name"_s, id}, {u"svgName"_s, QJsonValue::Null},
            {u"svgUrl"_s, QString()}, {u"order"_s, order}};
}

QJsonArray groupsJson(const QStringList &ids)
{
    QJsonArray groups;
    for (const QString &id : ids) {
        // The size is read before the append, so the orders run densely from 0: three ids get 0, 1
        // and 2. Renumbering such a list at the opening changes no order.
        groups.append(groupJson(id, int(groups.size())));
    }
    return groups;
}

// The fake catalogue with `groups` for the business, a window, and the group sheet opening.
struct Groups : catalogueSheetTest::SheetWorld<ProductGroup> {
    // Construction already starts the opening, so a test has to wait for the sheet before it
    // touches it.
    Groups(const QJsonArray &groups, const QString &selectedId = {}, bool hideSetting = false)
        : SheetWorld(FakeCatalogue::Kind::group, groups, u"product/group"_s)
    {
        open(selectedId, hideSetting);
    }

    void open(const QString &selectedId, bool hideSetting)
    {
        // The base class's open is named in full because this overload hides it. The lambda copies
        // both arguments, so it does not depend on the caller's variables once this call has
        // returned.
        SheetWorld::open([selectedId, hideSetting] { return productGroupsModal(masterId, selectedId, hideSetting); });
    }
};

}  // namespace

class TestGroupSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensSortedAndRenumbersEveryGroup_data()
    {
        QTest::addColumn<bool>("hideSetting");
        QTest::newRow("manage") << false;
        QTest::newRow("choose-only") << true;
    }

    // c and b tie at 7 and the sort keeps c first because it was sent first, which gives a, c, b
    // with the orders 0, 1, 2. The catalogue keeps its records as they were sent, so the same
    // result reads c:1, a:0, b:2 there. Both modes renumber at the opening.
    void opensSortedAndRenumbersEveryGroup()
    {
        QFETCH(bool, hideSetting);
        Groups groups({groupJson(u"c"_s, 7), groupJson(u"a"_s, 3), groupJson(u"b"_s, 7)}, {}, hideSetting);
        WAIT_FOR_SHEET(groups);
        QCOMPARE(groups.rows(), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 3, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(groups.stored(), (QStringList{u"c:1"_s, u"a:0"_s, u"b:2"_s}),
                                  kelmtest::peerTimeout);
        // In choose-only mode the buttons are not created at all, so the getters give null; they
        // are not merely hidden.
        QCOMPARE(groups.sheet()->addButton() == nullptr, hideSetting);
        QCOMPARE(groups.sheet()->editButton() == nullptr, hideSetting);
    }

    void answersTheCaller_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("selectedId");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<Choice::Kind>("kind");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("editShown");
        const QStringList three{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("opened selected") << three << u"b"_s << QList<int>{} << Choice::Kind::chosen << u"b"_s << true;
        QTest::newRow("another tapped") << three << u"b"_s << QList<int>{2} << Choice::Kind::chosen << u"c"_s << true;
        // Row 1 is b, the group selected at the opening, so the tap takes the selection away and
        // the caller gets clear with an empty record.
        QTest::newRow("selected tapped again") << three << u"b"_s << QList<int>{1} << Choice::Kind::clear << QString() << false;
        // An id that matches no group selects nothing. Choosing then answers clear, which the
        // caller can tell apart from dismissed.
        QTest::newRow("unknown selected id") << three << u"x"_s << QList<int>{} << Choice::Kind::clear << QString() << false;
        QTest::newRow("empty list") << QStringList{} << QString() << QList<int>{} << Choice::Kind::clear << QString() << false;
    }

    void answersTheCaller()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, selectedId);
        QFETCH(QList<int>, taps);
        QFETCH(Choice::Kind, kind);
        QFETCH(QString, chosen);
        QFETCH(bool, editShown);
        Groups groups(groupsJson(ids), selectedId);
        WAIT_FOR_SHEET(groups);
        for (const int row : taps) {
            groups.tap(row);
        }
        // These rows all open in manage mode, where the edit button exists and is hidden while
        // nothing is selected, hence isVisibleTo and no null check.
        QCOMPARE(groups.sheet()->editButton()->isVisibleTo(groups.sheet()), editShown);
        const int sentAtOpening = int(ids.size());
        // The opening's updates have to be in before the choice, so that the exact count at the
        // end could only be raised by the taps or the choice. An empty list expects 0 and passes
        // at once.
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), sentAtOpening, kelmtest::peerTimeout);
        groups.choose();
        QTRY_VERIFY_WITH_TIMEOUT(groups.outcome->done, kelmtest::peerTimeout);
        QCOMPARE(groups.outcome->choice.kind, kind);
        QCOMPARE(groups.outcome->choice.record.id, chosen);
        if (kind == Choice::Kind::chosen) {
            QVERIFY(groups.outcome->choice.record.selected);
        }
        // Taps send nothing.
        QCOMPARE(groups.puts(), sentAtOpening);
    }

    // Leaving the sheet and failing to load its list give the caller the same answer. The error is
    // registered only after the first opening has loaded and ended, so each half meets its own
    // kind of answer.
    void dismissedOrFailedAnswersNothing()
    {
        Groups groups(groupsJson({u"a"_s}), u"a"_s);
        WAIT_FOR_SHEET(groups);
        groups.s.navigator->pop();
        QTRY_VERIFY_WITH_TIMEOUT(groups.outcome->done, kelmtest::peerTimeout);
        QCOMPARE(groups.outcome->choice.kind, Choice::Kind::dismissed);

        groups.s.office.on("GET", u"product/groups"_s, FakeResponse::error(u"Алдаа"_s));
        groups.open({}, false);
        QTRY_VERIFY_WITH_TIMEOUT(groups.outcome->done, kelmtest::peerTimeout);
        QCOMPARE(groups.outcome->choice.kind, Choice::Kind::dismissed);
        QVERIFY(!groups.sheet());
    }

    void dragRenumbersInManageModeOnly_data()
    {
        QTest::addColumn<bool>("hideSetting");
        QTest::addColumn<int>("putsAfterDrag");
        QTest::newRow("manage") << false << 4;
        QTest::newRow("choose-only") << true << 0;
    }

    // Dragging row 0 to row 2 takes 1 out and puts it behind 3, giving 2, 3, 1, 4 in both modes.
    // Manage mode then sends all four groups again, even 4, whose order stays 3. Choose-only moves
    // the rows on the screen and sends nothing beyond the opening's four.
    void dragRenumbersInManageModeOnly()
    {
        QFETCH(bool, hideSetting);
        QFETCH(int, putsAfterDrag);
        Groups groups(groupsJson({u"1"_s, u"2"_s, u"3"_s, u"4"_s}), {}, hideSetting);
        WAIT_FOR_SHEET(groups);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 4, kelmtest::peerTimeout);
        groups.drag(0, 2);
        QCOMPARE(groups.rows(), (QStringList{u"2"_s, u"3"_s, u"1"_s, u"4"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 4 + putsAfterDrag, kelmtest::peerTimeout);
        // In choose-only mode the expected count is already met, so the polling above returns
        // before a stray update could arrive. The pause and the second comparison catch one that
        // is sent late.
        QTest::qWait(50);
        QCOMPARE(groups.puts(), 4 + putsAfterDrag);
        if (!hideSetting) {
            QTRY_COMPARE_WITH_TIMEOUT(groups.stored(),
                                      (QStringList{u"1:2"_s, u"2:0"_s, u"3:1"_s, u"4:3"_s}),
                                      kelmtest::peerTimeout);
        }
    }

    // The new group lands between a:0 and b:1, the place of a rank 0 that ties with a and sorts
    // behind it. The renumbering then gives a:0, new:1, b:2, so one create and three updates
    // follow the opening's two.
    void addingAGroupSortsItIn()
    {
        Groups groups(groupsJson({u"a"_s, u"b"_s}));
        WAIT_FOR_SHEET(groups);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 2, kelmtest::peerTimeout);
        QWidget *detail = groups.openDetail(true);
        QVERIFY(detail);
        QVERIFY(!detail->findChild<NextButton *>()->isActive());  // no name yet
        groups.retype(detail, 0, u"new"_s);
        groups.save(detail);
        // The list takes the saved record once the closed detail's answer has come back to it.
        QTRY_COMPARE_WITH_TIMEOUT(groups.rows(), (QStringList{u"a"_s, u"new"_s, u"b"_s}), kelmtest::peerTimeout);
        QCOMPARE(groups.posts(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 2 + 3, kelmtest::peerTimeout);
        // A snapshot, good enough for the count and the icon, which the create has already
        // settled. The order is read afresh on each poll below, because an update may have been
        // counted before it shows in the records. The new group is at index 2, behind the two the
        // catalogue began with.
        const QJsonArray stored = groups.catalogue.records(FakeCatalogue::Kind::group, masterId);
        QCOMPARE(stored.size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(groups.catalogue.records(FakeCatalogue::Kind::group, masterId).at(2)[u"order"_s].toInt(),
                                  1, kelmtest::peerTimeout);
        // Saved without an icon.
        QVERIFY(stored.at(2)[u"svgName"_s].toString().isEmpty());
    }

    // A create whose answer never came may still have made the group: the overlay says so and
    // the list under the detail reads the groups again at once; the next save finds the group
    // the catalogue made late instead of sending it again; a detail left instead loads the list
    // again, which shows it.
    void unansweredCreateIsNotSentTwice_data()
    {
        QTest::addColumn<bool>("saveAgain");
        QTest::newRow("saved again") << true;
        QTest::newRow("left") << false;
    }

    void unansweredCreateIsNotSentTwice()
    {
        QFETCH(bool, saveAgain);
        Groups groups(groupsJson({u"a"_s}));
        WAIT_FOR_SHEET(groups);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 1, kelmtest::peerTimeout);
        QWidget *detail = groups.openDetail(true);
        QVERIFY(detail);
        groups.retype(detail, 0, u"new"_s);
        // Stays in force to the end of the test. Without it the held create would keep the test
        // waiting for the usual receive limit.
        const kelmtest::ShortReceiveTimeout quick;
        groups.s.office.hold("POST", u"product/group"_s);
        const auto lists = [&groups] { return groups.s.office.requests("GET", u"product/groups"_s).size(); };
        // Counted after the opening's own read, so the one further read can be put down to the
        // unanswered create.
        const qsizetype listed = lists();
        QVERIFY(kelmtest::tap(detail->findChild<NextButton *>()));
        QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(lists(), listed + 1, kelmtest::peerTimeout);
        groups.s.office.release();  // applied late, when nobody waits for the answer
        // One group from the start and the late one make two before anything is saved again. The
        // count must still be two at the end, or the second save has made a duplicate.
        QCOMPARE(groups.catalogue.records(FakeCatalogue::Kind::group, masterId).size(), 2);
        QVERIFY(kelmtest::closeOverlay());
        if (saveAgain) {
            groups.save(detail);
        } else {
            groups.s.navigator->pop();
            QTRY_COMPARE_WITH_TIMEOUT(groups.s.navigator->top(), groups.sheet(), kelmtest::peerTimeout);
        }
        QTRY_COMPARE_WITH_TIMEOUT(groups.rows(), (QStringList{u"a"_s, u"new"_s}), kelmtest::peerTimeout);
        // Expected on both paths: the repeated save must settle for the group that already exists,
        // and leaving the detail must not post either.
        QCOMPARE(groups.posts(), 1);
        QCOMPARE(groups.catalogue.records(FakeCatalogue::Kind::group, masterId).size(), 2);
    }

    void editingTheRankReorders_data()
    {
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("storedAfter");
        // c drops from 2 to 0 and ties with a, which stands before it in the list, so the stable
        // sort gives a, c, b and not c, a, b.
        QTest::newRow("to the top rank") << u"0"_s << QStringList{u"a"_s, u"c"_s, u"b"_s}
                                        << QStringList{u"a:0"_s, u"b:2"_s, u"c:1"_s};
        // Rank 1 ties with b and c stays behind it. The rows look untouched, yet the renumbering
        // still runs and sets c back to 2.
        QTest::newRow("to the middle rank") << u"1"_s << QStringList{u"a"_s, u"b"_s, u"c"_s}
                                           << QStringList{u"a:0"_s, u"b:1"_s, u"c:2"_s};
        QTest::newRow("not a number") << u"x"_s << QStringList{u"a"_s, u"b"_s, u"c"_s}
                                      << QStringList{u"a:0"_s, u"b:1"_s, u"c:2"_s};
    }

    void editingTheRankReorders()
    {
        QFETCH(QString, rank);
        QFETCH(QStringList, after);
        QFETCH(QStringList, storedAfter);
        // c is selected because the detail opened below edits the selected group. Field 0 of the
        // detail is the name and field 1 the rank, which starts at 2.
        Groups groups(groupsJson({u"a"_s, u"b"_s, u"c"_s}), u"c"_s);
        WAIT_FOR_SHEET(groups);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 3, kelmtest::peerTimeout);
        QWidget *detail = groups.openDetail(false);
        QVERIFY(detail);
        if (rank == u"x"_s) {
            // No number: the rank's sheet says so and the rank stays.
            QCOMPARE(groups.refusedRetype(detail, 1, rank),
                     Lang::getDynamic(u"number_not_a_number"_s, Lang::get(u"rank"_s)));
            QCOMPARE(groups.shown(detail, 1), u"2"_s);
        } else {
            groups.retype(detail, 1, rank);
        }
        groups.save(detail);
        // In the last two data rows the expected lists equal those of the opening, so there only
        // the count of updates at the end tells whether a renumbering ran.
        QTRY_COMPARE_WITH_TIMEOUT(groups.rows(), after, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(groups.stored(), storedAfter, kelmtest::peerTimeout);
        // The save, then every group again when the rank moved.
        const int renumbered = rank == u"x"_s ? 0 : 3;
        // That makes 3 + 1 + 3 = 7 for a number, even one that leaves the rows as they were, and 3
        // + 1 = 4 for the refused text.
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 3 + 1 + renumbered, kelmtest::peerTimeout);
    }

    // An edit in the detail reaches the list's record without a save, so popping the detail still
    // leaves z in the rows and in the answer to the caller. Nothing is sent for it: the count
    // stays at the opening's two.
    void aDismissedDetailKeepsItsEdits()
    {
        Groups groups(groupsJson({u"a"_s, u"b"_s}), u"b"_s);
        WAIT_FOR_SHEET(groups);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 2, kelmtest::peerTimeout);
        QWidget *detail = groups.openDetail(false);
        QVERIFY(detail);
        groups.retype(detail, 0, u"z"_s);
        groups.s.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(groups.s.navigator->top(), groups.sheet(), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(groups.rows(), (QStringList{u"a"_s, u"z"_s}), kelmtest::peerTimeout);
        groups.choose();
        QTRY_VERIFY_WITH_TIMEOUT(groups.outcome->done, kelmtest::peerTimeout);
        QCOMPARE(groups.outcome->choice.record.name, u"z"_s);
        QCOMPARE(groups.puts(), 2);
    }

    void aFailedSaveLeavesTheDetailOpen()
    {
        Groups groups(groupsJson({u"a"_s}), u"a"_s);
        WAIT_FOR_SHEET(groups);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 1, kelmtest::peerTimeout);
        QWidget *detail = groups.openDetail(false);
        QVERIFY(detail);
        groups.retype(detail, 0, u"z"_s);
        // Set only after the opening's update has arrived, so that the error meets the save and
        // not the renumbering.
        groups.s.office.on("PUT", u"product/group"_s, FakeResponse::error(u"Алдаа"_s));
        QVERIFY(kelmtest::tap(detail->findChild<NextButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 2, kelmtest::peerTimeout);
        // The count rises when the request arrives; the pause gives the error answer time to come
        // back and raise the overlay.
        QTest::qWait(50);
        // The overlay tells the failure over the detail sheet, which stays with the edit.
        QVERIFY(groups.s.navigator->top() != detail);
        groups.s.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(groups.s.navigator->top(), detail, kelmtest::peerTimeout);
        QCOMPARE(Groups::shown(detail, 0), u"z"_s);
    }

    // The sheet is sized again when its rows or its window change.
    void followsItsRowsAndItsWindow()
    {
        const QStringList ten{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s};
        Groups groups(groupsJson(ten), u"0"_s);
        WAIT_FOR_SHEET(groups);
        CatalogueListSheet *sheet = groups.sheet();
        // (10 × 64 + 100 + 88 + 16) / 1000
        QCOMPARE(sheet->height(), 844);
        groups.s.window->resize(800, 500);
        // Capped at 0.95 of the new height.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->height(), 475, kelmtest::peerTimeout);
        // Returning to the first height shows that the cap of the smaller window is not
        // remembered.
        groups.s.window->resize(800, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(sheet->height(), 844, kelmtest::peerTimeout);
        // Group 0 was selected at the opening, which deleteSelected relies on. Nine rows need one
        // row height of 64 less, so 780.
        deleteSelected(groups);
        QTRY_COMPARE_WITH_TIMEOUT(sheet->height(), 844 - 64, kelmtest::peerTimeout);
        // The renumbering outlives the sheet; it ends here, not in the next test's office.
        QStringList renumbered;
        for (int order = 0; order < 9; ++order) {
            // With group 0 gone the others move up by one: 1:0, 2:1 and so on to 9:8.
            renumbered << ten.at(order + 1) + u':' + QString::number(order);
        }
        QTRY_COMPARE_WITH_TIMEOUT(groups.stored(), renumbered, kelmtest::peerTimeout);
    }

    // b and c move up from 1 and 2 to 0 and 1. The selection goes with the deleted group, so the
    // edit button is hidden again.
    void deletingTheSelectedGroupRenumbersTheRest()
    {
        Groups groups(groupsJson({u"a"_s, u"b"_s, u"c"_s}), u"a"_s);
        WAIT_FOR_SHEET(groups);
        CatalogueListSheet *list = groups.sheet();
        deleteSelected(groups);
        QCOMPARE(groups.rows(), (QStringList{u"b"_s, u"c"_s}));
        QVERIFY(!list->editButton()->isVisibleTo(list));
        QTRY_COMPARE_WITH_TIMEOUT(groups.stored(), (QStringList{u"b:0"_s, u"c:1"_s}),
                                  kelmtest::peerTimeout);
        QCOMPARE(groups.s.office.requests("DELETE", u"product/group"_s).size(), 1);
        // Three updates from the opening and one for each group left; the deleted group is not
        // sent again.
        QCOMPARE(groups.puts(), 3 + 2);
    }

private:
    // Deletes the selected group through the edit button, the detail sheet and its question.
    static void deleteSelected(Groups &groups)
    {
        CatalogueListSheet *list = groups.sheet();
        // The caller must have a group selected, since the edit button is hidden otherwise.
        QVERIFY(kelmtest::tap(list->editButton()));
        QTRY_VERIFY_WITH_TIMEOUT(groups.s.navigator->top() != list, kelmtest::peerTimeout);
        QWidget *detail = groups.s.navigator->top();
        MyIconButton *remove = detail->findChild<MyIconButton *>();
        QVERIFY(remove);
        QVERIFY(kelmtest::tap(remove));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(groups.s.navigator->top()), kelmtest::peerTimeout);
        const QList<DialogButton *> buttons = groups.s.navigator->top()->findChildren<DialogButton *>();
        QCOMPARE(buttons.size(), 2);
        // The second of the question's two buttons confirms, so the test depends on their order.
        QVERIFY(kelmtest::tap(buttons.at(1)));
        // Waits until both the question and the detail are gone, so a caller can read the list's
        // rows straight away.
        QTRY_COMPARE_WITH_TIMEOUT(groups.s.navigator->top(), list, kelmtest::peerTimeout);
    }
};

}  // namespace groupsheet

using groupsheet::TestGroupSheets;
KELM_TEST(TestGroupSheets)
#include "tst_groupSheets.moc"
