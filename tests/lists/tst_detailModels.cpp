// The keyed lists of a sale's detail cards and of a filter's chips under Qt's model tester: a
// row added at the end redraws the one that was last, and a new choice of chips moves only
// the chips that came or went.

#include "components/lists/chipKeysModel.h"
#include "components/lists/saleDetailRowsModel.h"
#include "support/testRegistry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The title is the id in upper case, so a row "a" shows as "A". Between two rows of the same id
// only the value can differ here, which lets a test say exactly which role must move.
SaleDetailRow detailRow(const QString &id, const QString &value)
{
    return {.id = id, .title = id.toUpper(), .value = value};
}

}  // namespace

class TestDetailModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saleDetailRows()
    {
        SaleDetailRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.assign(SaleDetailRowsModel::placed({detailRow(u"a"_s, u"1"_s), detailRow(u"b"_s, u"2"_s),
                                                  detailRow(u"c"_s, u"3"_s), detailRow(u"d"_s, u"4"_s)}));
        // The rows built above set no first or last mark; the marks are read from rows that went
        // through placed().
        QVERIFY(model.index(0).data(SaleDetailRowsModel::FirstRole).toBool());
        QVERIFY(model.index(3).data(SaleDetailRowsModel::LastRole).toBool());
        QCOMPARE(model.index(1).data(Qt::DisplayRole).toString(), u"B"_s);

        // The spies are made after the first assign, so the rows that filled the model are not
        // counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.assign(SaleDetailRowsModel::placed({detailRow(u"a"_s, u"1"_s), detailRow(u"b"_s, u"2"_s),
                                                  detailRow(u"c"_s, u"3"_s), detailRow(u"d"_s, u"4"_s),
                                                  detailRow(u"e"_s, u"5"_s)}));
        QCOMPARE(inserted.size(), 1);
        // Argument 1 of rowsInserted is the first new row: a to d hold rows 0 to 3, so e comes in
        // at 4.
        QCOMPARE(inserted.first().at(1).toInt(), 4);
        // Only the row that was last: it is no longer.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 3);
        // Argument 2 of dataChanged lists the roles. Row d keeps its id, title and value, so its
        // last mark alone may be named.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{SaleDetailRowsModel::LastRole});

        // Cleared so that the count below belongs to the next assign alone.
        changed.clear();
        model.assign(SaleDetailRowsModel::placed({detailRow(u"a"_s, u"1"_s), detailRow(u"b"_s, u"20"_s),
                                                  detailRow(u"c"_s, u"3"_s), detailRow(u"d"_s, u"4"_s),
                                                  detailRow(u"e"_s, u"5"_s)}));
        // The value of b goes from 2 to 20 while e stays last, so no mark moves and row 1 is the
        // one redrawn.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(model.index(1).data(SaleDetailRowsModel::ValueRole).toString(), u"20"_s);
        model.assign({});
        QCOMPARE(model.rowCount(), 0);
    }

    void chipKeys()
    {
        ChipKeysModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.assign({u"Drinks"_s, u"Soups"_s});
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Drinks goes and Salads comes. Soups slides from row 1 to row 0 because of the removal,
        // with no insertion or reset of its own.
        model.assign({u"Soups"_s, u"Salads"_s});
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.records(), (QList<QString>{u"Soups"_s, u"Salads"_s}));
        QCOMPARE(model.index(1).data(Qt::AccessibleTextRole).toString(), u"Salads"_s);
    }
};

KELM_TEST(TestDetailModels)
#include "tst_detailModels.moc"
