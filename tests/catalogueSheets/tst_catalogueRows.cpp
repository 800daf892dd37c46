// The rows of the catalogue list sheets: a move or removal changes no row's data (the card
// paints its position), a record's change redraws its row only, and the model keeps Qt's model
// rules throughout.

#include "models/productGroup.h"
#include "support/testRegistry.h"
#include "widgets/common/catalogue/catalogueRows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace cataloguerows {
namespace {

// Loads a CatalogueRowsModel with small groups, changes it, and reads the outcome back through
// Qt's model interface and a spy on dataChanged. Each test builds its own model, attaches the
// model tester before the first reset and starts the spy after it, so the loading itself is not
// counted. The name repeats the id, which lets titles() stand for the order of the records.
ProductGroup rowGroup(const QString &id, const QString &svgName = {})
{
    ProductGroup group;
    group.id = id;
    group.name = id;
    group.svgName = svgName;
    group.svgUrl = u"images/groups/"_s + id + u".svg"_s;
    return group;
}

QStringList titles(const QAbstractItemModel &model)
{
    QStringList found;
    for (int row = 0; row < model.rowCount(); ++row) {
        found.append(model.index(row, 0).data().toString());
    }
    return found;
}

}  // namespace

class TestCatalogueRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void movesChangeNoRowData()
    {
        CatalogueRowsModel<ProductGroup> model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.reset({rowGroup(u"a"_s), rowGroup(u"b"_s), rowGroup(u"c"_s)});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Qt counts the destination as it is before the move, so 3 means past the last row: a, b,
        // c becomes b, c, a.
        QVERIFY(model.moveRows({}, 0, 1, {}, 3));
        QCOMPARE(titles(model), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
        model.removeId(u"c"_s);
        QCOMPARE(titles(model), (QStringList{u"b"_s, u"a"_s}));
        QCOMPARE(changed.size(), 0);
        // title() takes the row from 0 and shows it from 1, so a, now in row 1, reads "2. a".
        QCOMPARE(catalogueRows::title(1, u"a"_s), u"2. a"_s);
    }

    void aChangedRecordRedrawsItsRow()
    {
        CatalogueRowsModel<ProductGroup> model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.reset({rowGroup(u"a"_s), rowGroup(u"b"_s, u"soup"_s), rowGroup(u"c"_s)});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        ProductGroup selected = model.record(2);
        selected.selected = true;
        // Record 0 goes in unchanged, record 1 is left out and record 2 differs in its selected
        // flag, so one signal is expected, for row 2. Row 1 must survive being left out: its icon
        // is read below.
        model.update({model.record(0), selected});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
        QVERIFY(model.index(2, 0).data(catalogueRows::SelectedRole).toBool());
        // An icon shows only when the group names one.
        QCOMPARE(model.index(0, 0).data(catalogueRows::IconRole).toString(), QString());
        QCOMPARE(model.index(1, 0).data(catalogueRows::IconRole).toString(), u"images/groups/b.svg"_s);
    }
};

}  // namespace cataloguerows

using cataloguerows::TestCatalogueRows;
KELM_TEST(TestCatalogueRows)
#include "tst_catalogueRows.moc"
