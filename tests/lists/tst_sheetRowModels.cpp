// The menu's groups and categories and a sheet's tile rows as keyed lists under Qt's model
// tester: a new selection redraws its rows with the selection role alone, a move keeps the
// rows, a new group's list brings new rows; a changed tile row alone is made anew, in its place.

#include "components/lists/followRows.h"
#include "components/lists/menuGroupsModel.h"
#include "components/lists/tileRowsModel.h"
#include "support/testRegistry.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The name is made from the id, so "b" shows as "Group b". Between two groups of one id only the
// order and the selection can differ.
ProductGroup group(const QString &id, int order, bool selected = false)
{
    ProductGroup made;
    made.id = id;
    made.name = u"Group "_s + id;
    made.order = order;
    made.selected = selected;
    return made;
}

// The name leaves the group out, so which group a category belongs to can be checked only through
// its own role.
ProductCategory category(const QString &id, const QString &groupId, bool selected = false)
{
    ProductCategory made;
    made.id = id;
    made.groupId = groupId;
    made.name = u"Category "_s + id;
    made.selected = selected;
    return made;
}

}  // namespace

class TestSheetRowModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsFollowSelectionAndMoves()
    {
        MenuGroupsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.assign({group(u"a"_s, 0, true), group(u"b"_s, 1), group(u"c"_s, 2), group(u"d"_s, 3)});
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.index(1).data().toString(), u"Group b"_s);

        // Spies made after the first assign hear only what the later changes send.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The selection passes from a to b. Both rows change, the one that lost it and the one
        // that got it, and each gets its own signal.
        model.assign({group(u"a"_s, 0), group(u"b"_s, 1, true), group(u"c"_s, 2), group(u"d"_s, 3)});
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 2);
        for (const QList<QVariant> &signal : std::as_const(changed)) {
            QCOMPARE(signal.at(2).value<QList<int>>(), QList<int>{MenuGroupsModel::SelectedRole});
        }
        QVERIFY(model.index(1).data(MenuGroupsModel::SelectedRole).toBool());

        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        // The destination is counted before the row is taken out: 3 means in front of d, so a
        // lands on row 2 and the order is b c a d.
        QVERIFY(model.moveRows({}, 0, 1, {}, 3));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(model.record(2).id, u"a"_s);
        QCOMPARE(model.rowOf(u"a"_s), 2);
        // d lies beyond the move and keeps its row.
        QCOMPARE(model.rowOf(u"d"_s), 3);
        // The same list in the new order, renumbered: the order role of each row, no reset.
        changed.clear();
        // The ids already stand in this order after the move, so only the numbers differ: b from 1
        // to 0, c from 2 to 1, a from 0 to 2. An order other than the model's own would not be a
        // plain renumbering.
        model.assign({group(u"b"_s, 0, true), group(u"c"_s, 1), group(u"a"_s, 2), group(u"d"_s, 3)});
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.index(0).data(MenuGroupsModel::OrderRole).toInt(), 0);
        QCOMPARE(model.index(2).data(MenuGroupsModel::OrderRole).toInt(), 2);
    }

    void categoriesOfAnotherGroup()
    {
        MenuCategoriesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.assign({category(u"c1"_s, u"a"_s, true), category(u"c2"_s, u"a"_s)});
        // The two lists share no id, so both old rows go and c9 comes in; c1 must then no longer
        // be found.
        model.assign({category(u"c9"_s, u"b"_s, true)});
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0).data(MenuCategoriesModel::GroupIdRole).toString(), u"b"_s);
        QCOMPARE(model.rowOf(u"c1"_s), -1);
        model.assign({});
        QCOMPARE(model.rowCount(), 0);
    }

    void tileRowsRemakeOnlyTheChangedRow()
    {
        TileRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The third row has no value, which is why its label reads "Branch=" at the end.
        const QList<TileRow> first{{.key = u"a"_s, .title = u"Name"_s, .value = u"Soup"_s},
                                   {.key = u"b"_s, .title = u"Rank"_s, .value = u"1"_s},
                                   {.key = u"c"_s, .title = u"Branch"_s, .marked = true}};
        model.assign(first);
        QWidget column;
        auto *layout = new QVBoxLayout(&column);
        // Counts how often a widget is made: three for the first rows, and one more for the single
        // row that changes.
        int made = 0;
        // The row is read from the model at the time of the call, so a remade label carries the
        // value just assigned.
        const auto widgets = lists::followRowsInColumn(&model, layout, &column, [&model, &made](int row) {
            ++made;
            return new QLabel(model.record(row).title + u'=' + model.record(row).value);
        });
        QCOMPARE(made, 3);
        // A QPointer turns null when its widget is deleted, so it can show later that the label of
        // row 0 is still the same object and not a new one.
        const QPointer<QWidget> kept = widgets->at(0);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // A copy with one field changed: any signal for row a or c would be one too many.
        QList<TileRow> second = first;
        second[1].value = u"2"_s;
        model.assign(second);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{TileRowsModel::ValueRole});
        QCOMPARE(made, 4);
        QVERIFY(kept);
        QCOMPARE(widgets->at(0), kept.data());
        // The remade row stands, and is read, in its place.
        QCOMPARE(layout->indexOf(widgets->at(1)), 1);
        QStringList read;
        // findChildren goes in the order of the column's children, where a newly made widget comes
        // last by default. The expected order therefore shows that the remade label was put back
        // between its neighbours, and that the label it replaces is gone.
        for (QLabel *label : column.findChildren<QLabel *>()) {
            read << label->text();
        }
        QCOMPARE(read, (QStringList{u"Name=Soup"_s, u"Rank=2"_s, u"Branch="_s}));
        QVERIFY(model.index(2).data(TileRowsModel::MarkedRole).toBool());
    }
};

KELM_TEST(TestSheetRowModels)
#include "tst_sheetRowModels.moc"
