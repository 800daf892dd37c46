// The group list sheet against the fake catalogue: the opening order and renumbering, the
// selection and the caller's answer, dragging in both modes, and the detail sheet's deletion.

#include "components/buttons/myIconButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/reorderableCardList.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/navigator.h"
#include "support/fakeCatalogue.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"
#include "widgets/products/modals/productGroupsModal.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using kelmtest::FakeCatalogue;
using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;

using GroupChoice = CatalogueChoice<ProductGroup>;
Q_DECLARE_METATYPE(GroupChoice::Kind)

namespace groupsheet {
namespace {

using Choice = GroupChoice;

const QString masterId = u"m-1"_s;

QJsonObject groupJson(const QString &id, int order)
{
    return {{u"id"_s, id}, {u"name"_s, id}, {u"svgName"_s, QJsonValue::Null},
            {u"svgUrl"_s, QString()}, {u"order"_s, order}};
}

QJsonArray groupsJson(const QStringList &ids)
{
    QJsonArray groups;
    for (const QString &id : ids) {
        groups.append(groupJson(id, int(groups.size())));
    }
    return groups;
}

// The stored groups as "id:order", in stored order.
QStringList stored(const FakeCatalogue &catalogue)
{
    QStringList found;
    for (const QJsonValue group : catalogue.records(FakeCatalogue::Kind::group, masterId)) {
        found.append(group[u"id"_s].toString() + u":"_s + QString::number(group[u"order"_s].toInt()));
    }
    return found;
}

struct Outcome {
    bool done = false;
    Choice choice;
};

QCoro::Task<void> await(QCoro::Task<Choice> task, std::shared_ptr<Outcome> outcome)
{
    outcome->choice = co_await std::move(task);
    outcome->done = true;
}

// The fake catalogue with `groups` for the business, a window, and the group sheet opening.
struct Groups {
    Groups(const QJsonArray &groups, const QString &selectedId = {}, bool hideSetting = false)
    {
        catalogue.setRecords(FakeCatalogue::Kind::group, masterId, groups);
        catalogue.install(s.office);
        ready = s.openWindow(QSize(800, 1000));
        open(selectedId, hideSetting);
    }

    void open(const QString &selectedId, bool hideSetting)
    {
        outcome = std::make_shared<Outcome>();
        QCoro::Task<void> running = await(productGroupsModal(masterId, selectedId, hideSetting), outcome);
        tasks.push_back(std::move(running));
    }

    CatalogueListSheet *sheet() const { return qobject_cast<CatalogueListSheet *>(s.navigator->top()); }
    int puts() const { return int(s.office.requests("PUT", u"product/group"_s).size()); }
    // The names on the cards, top to bottom.
    QStringList rows() const
    {
        QStringList titles;
        const QAbstractItemModel *model = sheet()->list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            titles.append(model->index(row, 0).data().toString());
        }
        return titles;
    }
    QPoint centreOf(int row) const
    {
        ReorderableCardList *list = sheet()->list();
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    void tap(int row) const { QTest::mouseClick(sheet()->list()->viewport(), Qt::LeftButton, {}, centreOf(row)); }
    void drag(int from, int to) const
    {
        ReorderableCardList *list = sheet()->list();
        list->setHoldInterval(20);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centreOf(from));
        QTRY_COMPARE_WITH_TIMEOUT(list->liftedRow(), from, kelmtest::peerTimeout);
        QTest::mouseMove(list->viewport(), centreOf(to));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centreOf(to));
    }
    void choose() const { sheet()->chooseTapped(); }
    int posts() const { return int(s.office.requests("POST", u"product/group"_s).size()); }

    // The detail sheet on top, after a tap on the header's edit (or add) button.
    QWidget *openDetail(bool add) const
    {
        CatalogueListSheet *list = sheet();
        QTest::mouseClick(add ? list->addButton() : list->editButton(), Qt::LeftButton);
        QWidget *top = s.navigator->top();
        return top != list && top->findChild<DefaultTile *>() ? top : nullptr;
    }
    // What the detail sheet's tile (0 name, 1 rank) shows.
    static QString shown(QWidget *detail, int tile)
    {
        return detail->findChildren<DefaultTile *>().at(tile)->findChild<TileTrailingText *>()->text();
    }
    // Taps the detail sheet's tile, types `text` over its value and saves it; the tile then
    // shows `after` (the text unless it is refused).
    void retype(QWidget *detail, int tile, const QString &text, QString after = {}) const
    {
        DefaultTile *row = detail->findChildren<DefaultTile *>().at(tile);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rowRect().center());
        QWidget *sheet = s.navigator->top();
        auto *field = sheet->findChild<MyTextField *>();
        QVERIFY(field);
        while (!field->text().isEmpty()) {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QTest::keyClicks(field, text);
        QTest::mouseClick(sheet->findChild<NextButton *>(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(s.navigator->top(), detail, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(shown(detail, tile), after.isEmpty() ? text : after, kelmtest::peerTimeout);
    }
    void save(QWidget *detail) const
    {
        QTest::mouseClick(detail->findChild<NextButton *>(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(s.navigator->top(), sheet(), kelmtest::peerTimeout);
    }

    kelmtest::ScreenFixture s;
    FakeCatalogue catalogue;
    bool ready = false;
    std::shared_ptr<Outcome> outcome;
    std::vector<QCoro::Task<void>> tasks;
};

#define WAIT_FOR_SHEET(groups)                                                                  \
    QVERIFY((groups).ready);                                                                    \
    QTRY_VERIFY_WITH_TIMEOUT((groups).sheet() != nullptr, kelmtest::peerTimeout)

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

    void opensSortedAndRenumbersEveryGroup()
    {
        QFETCH(bool, hideSetting);
        Groups groups({groupJson(u"c"_s, 7), groupJson(u"a"_s, 3), groupJson(u"b"_s, 7)}, {}, hideSetting);
        WAIT_FOR_SHEET(groups);
        QCOMPARE(groups.rows(), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 3, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(stored(groups.catalogue), (QStringList{u"c:1"_s, u"a:0"_s, u"b:2"_s}),
                                  kelmtest::peerTimeout);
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
        QTest::newRow("selected tapped again") << three << u"b"_s << QList<int>{1} << Choice::Kind::clear << QString() << false;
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
        QCOMPARE(groups.sheet()->editButton()->isVisibleTo(groups.sheet()), editShown);
        const int sentAtOpening = int(ids.size());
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
        QTest::qWait(50);
        QCOMPARE(groups.puts(), 4 + putsAfterDrag);
        if (!hideSetting) {
            QTRY_COMPARE_WITH_TIMEOUT(stored(groups.catalogue),
                                      (QStringList{u"1:2"_s, u"2:0"_s, u"3:1"_s, u"4:3"_s}),
                                      kelmtest::peerTimeout);
        }
    }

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
        QCOMPARE(groups.rows(), (QStringList{u"a"_s, u"new"_s, u"b"_s}));
        QCOMPARE(groups.posts(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 2 + 3, kelmtest::peerTimeout);
        const QJsonArray stored = groups.catalogue.records(FakeCatalogue::Kind::group, masterId);
        QCOMPARE(stored.size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(groups.catalogue.records(FakeCatalogue::Kind::group, masterId).at(2)[u"order"_s].toInt(),
                                  1, kelmtest::peerTimeout);
        // Saved without an icon.
        QVERIFY(stored.at(2)[u"svgName"_s].toString().isEmpty());
    }

    void editingTheRankReorders_data()
    {
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::newRow("to the top rank") << u"0"_s << QStringList{u"a"_s, u"c"_s, u"b"_s}
                                        << QStringList{u"a:0"_s, u"b:2"_s, u"c:1"_s};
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
        Groups groups(groupsJson({u"a"_s, u"b"_s, u"c"_s}), u"c"_s);
        WAIT_FOR_SHEET(groups);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 3, kelmtest::peerTimeout);
        QWidget *detail = groups.openDetail(false);
        QVERIFY(detail);
        groups.retype(detail, 1, rank, rank == u"x"_s ? u"2"_s : rank);
        groups.save(detail);
        QCOMPARE(groups.rows(), after);
        QTRY_COMPARE_WITH_TIMEOUT(stored(groups.catalogue), storedAfter, kelmtest::peerTimeout);
        // The save, then every group again when the rank moved.
        const int renumbered = rank == u"x"_s ? 0 : 3;
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 3 + 1 + renumbered, kelmtest::peerTimeout);
    }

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
        groups.s.office.on("PUT", u"product/group"_s, FakeResponse::error(u"Алдаа"_s));
        QTest::mouseClick(detail->findChild<NextButton *>(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(groups.puts(), 2, kelmtest::peerTimeout);
        QTest::qWait(50);
        // The overlay tells the failure over the detail sheet, which stays with the edit.
        QVERIFY(groups.s.navigator->top() != detail);
        groups.s.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(groups.s.navigator->top(), detail, kelmtest::peerTimeout);
        QCOMPARE(Groups::shown(detail, 0), u"z"_s);
    }

    void deletingTheSelectedGroupRenumbersTheRest()
    {
        Groups groups(groupsJson({u"a"_s, u"b"_s, u"c"_s}), u"a"_s);
        WAIT_FOR_SHEET(groups);
        CatalogueListSheet *list = groups.sheet();
        QTest::mouseClick(list->editButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(groups.s.navigator->top() != list, kelmtest::peerTimeout);
        QWidget *detail = groups.s.navigator->top();
        MyIconButton *remove = detail->findChild<MyIconButton *>();
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(groups.s.navigator->top()), kelmtest::peerTimeout);
        const QList<DialogButton *> buttons = groups.s.navigator->top()->findChildren<DialogButton *>();
        QCOMPARE(buttons.size(), 2);
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(groups.s.navigator->top(), list, kelmtest::peerTimeout);
        QCOMPARE(groups.rows(), (QStringList{u"b"_s, u"c"_s}));
        QVERIFY(!list->editButton()->isVisibleTo(list));
        QTRY_COMPARE_WITH_TIMEOUT(stored(groups.catalogue), (QStringList{u"b:0"_s, u"c:1"_s}),
                                  kelmtest::peerTimeout);
        QCOMPARE(groups.s.office.requests("DELETE", u"product/group"_s).size(), 1);
        QCOMPARE(groups.puts(), 3 + 2);
    }
};

}  // namespace groupsheet

using groupsheet::TestGroupSheets;
KELM_TEST(TestGroupSheets)
#include "tst_groupSheets.moc"
