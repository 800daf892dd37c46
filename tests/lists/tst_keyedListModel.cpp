// The keyed list model: each change reaches the views as the fewest row signals it takes, with
// the roles that moved, and one signal over the whole list when most rows changed.

#include "listRecords.h"
#include "support/testRegistry.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;
using listTest::ItemsModel;
using listTest::items;

namespace {

// One change, written short: "update b:2 c:3", "assign a:1 x:1", "insert 1 x:1", "remove b",
// "reset c:1 a:1".
void runListStep(ItemsModel &model, const QString &step)
{
    // The first word is the verb and the rest are records. "assign" alone leaves no words, so it
    // assigns an empty list; a verb that matches no branch changes nothing.
    QStringList words = step.split(u' ');
    const QString verb = words.takeFirst();
    if (verb == u"update"_s) {
        model.update(items(words));
    } else if (verb == u"assign"_s) {
        model.assign(items(words));
    } else if (verb == u"insert"_s) {
        // The row number has to be taken off before the rest is read as records: "insert 1 x:1
        // y:1" gives row 1 and two records.
        const int row = words.takeFirst().toInt();
        model.insert(row, items(words));
    } else if (verb == u"remove"_s) {
        // A failed QVERIFY records the failure and returns from this helper only; the calling test
        // runs on to its own checks.
        QVERIFY(model.removeId(words.first()));
    } else if (verb == u"reset"_s) {
        model.reset(items(words));
    }
}

// Each row is found again by its record's id.
void verifyRowsFindTheirIds(const ItemsModel &model)
{
    // This holds only while ids are unique: with one id in two rows, rowOf could name just one of
    // them and the other row would fail here.
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.rowOf(model.record(row).id), row);
    }
}

// Roles stay in the order the signal gave them. One that is neither name nor quantity is written
// as its number, so an unexpected role shows up in the failure text.
QString roleList(const QList<int> &roles)
{
    QStringList names;
    for (const int role : roles) {
        names.append(role == Qt::DisplayRole ? u"name"_s : role == ItemsModel::QtyRole ? u"qty"_s : QString::number(role));
    }
    return names.join(u',');
}

}  // namespace

class TestKeyedListModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The "signals" column is in order of arrival, and its row numbers are those at the moment of
    // each signal, not those of the final list.
    void changesRowByRow_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("signals");
        QTest::addColumn<QStringList>("after");
        const QStringList start{u"A 1"_s, u"B 1"_s, u"C 1"_s, u"D 1"_s};

        QTest::newRow("one quantity") << u"update b:2"_s << QStringList{u"change 1-1 qty"_s}
                                      << QStringList{u"A 1"_s, u"B 2"_s, u"C 1"_s, u"D 1"_s};
        // b already has quantity 1, so the update must stay silent.
        QTest::newRow("nothing that shows") << u"update b:1"_s << QStringList{} << start;
        QTest::newRow("an unknown id") << u"update z:5"_s << QStringList{} << start;
        // The signals follow the order of the update, d before a, not the order of the rows. Two
        // of four is not yet most of them, so each row gets its own signal.
        QTest::newRow("two of four, one by one")
            << u"update d:3 a:2"_s << QStringList{u"change 3-3 qty"_s, u"change 0-0 qty"_s}
            << QStringList{u"A 2"_s, u"B 1"_s, u"C 1"_s, u"D 3"_s};
        // Three of four rows changed. The single signal spans 0 to 3 and so covers d too, although
        // d stayed the same.
        QTest::newRow("most rows: one signal over all")
            << u"update a:2 b:2 c:2"_s << QStringList{u"change 0-3 qty"_s}
            << QStringList{u"A 2"_s, u"B 2"_s, u"C 2"_s, u"D 1"_s};
        QTest::newRow("a run inserted") << u"insert 1 x:1 y:1"_s << QStringList{u"insert 1-2"_s}
                                        << QStringList{u"A 1"_s, u"X 1"_s, u"Y 1"_s, u"B 1"_s, u"C 1"_s, u"D 1"_s};
        QTest::newRow("one removed") << u"remove c"_s << QStringList{u"remove 2-2"_s}
                                     << QStringList{u"A 1"_s, u"B 1"_s, u"D 1"_s};
        // From a b c d, the rows that are gone leave from the bottom up (d at 3, then b at 1), so
        // a removal does not shift the rows still to be removed. That leaves a c; x goes in at 1,
        // y and z at 3-4, and only then is the new quantity of c told, at its final row 2.
        QTest::newRow("assigned: gone, new and changed")
            << u"assign a:1 x:1 c:5 y:1 z:1"_s
            << QStringList{u"remove 3-3"_s, u"remove 1-1"_s, u"insert 1-1"_s, u"insert 3-4"_s,
                           u"change 2-2 qty"_s}
            << QStringList{u"A 1"_s, u"X 1"_s, u"C 5"_s, u"Y 1"_s, u"Z 1"_s};
        QTest::newRow("assigned the same") << u"assign a:1 b:1 c:1 d:1"_s << QStringList{} << start;
        // The same ids in another order are told as a reset, not as row moves.
        QTest::newRow("assigned in another order")
            << u"assign b:1 a:1 c:1 d:1"_s << QStringList{u"reset"_s}
            << QStringList{u"B 1"_s, u"A 1"_s, u"C 1"_s, u"D 1"_s};
        // Rows that lie together leave in one signal, 0-3, rather than in four.
        QTest::newRow("assigned nothing") << u"assign"_s << QStringList{u"remove 0-3"_s} << QStringList{};
        QTest::newRow("another list") << u"reset c:1 a:1"_s << QStringList{u"reset"_s}
                                      << QStringList{u"C 1"_s, u"A 1"_s};
    }

    void changesRowByRow()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, after);
        ItemsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Filled before the connections below are made, so the starting reset is not among the
        // signals heard.
        model.reset(items({u"a:1"_s, u"b:1"_s, u"c:1"_s, u"d:1"_s}));

        // All four kinds of signal go into one list, which is what lets the test check their order
        // relative to each other.
        QStringList heard;
        connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            heard.append(u"insert %1-%2"_s.arg(first).arg(last));
        });
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [&](const QModelIndex &, int first, int last) {
            heard.append(u"remove %1-%2"_s.arg(first).arg(last));
        });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                    heard.append(u"change %1-%2 %3"_s.arg(from.row()).arg(to.row()).arg(roleList(roles)));
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { heard.append(u"reset"_s); });

        runListStep(model, step);
        // QTEST compares with the column of that name in the current data row, so "signals" needs
        // no QFETCH.
        QTEST(heard, "signals");
        QCOMPARE(model.shown(), after);
        verifyRowsFindTheirIds(model);
    }

    // An answer that lists an id twice: each id keeps its first record and one row, and the
    // change ends (a repeat longer than the rows shown used to loop for ever).
    void anIdListedTwice_data()
    {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("after");
        // Row a takes the first record, 2, and the repeat with 3 is dropped; b is no longer listed
        // and goes.
        QTest::newRow("same length") << QStringList{u"a:1"_s, u"b:1"_s} << u"assign a:2 a:3"_s
                                     << QStringList{u"A 2"_s};
        // The start repeats an id as well, so the reset already leaves one row before the longer
        // assign comes.
        QTest::newRow("longer") << QStringList{u"a:1"_s, u"a:1"_s} << u"assign a:1 a:1 a:1"_s
                                << QStringList{u"A 1"_s};
        // The first record of each id wins: b:2 over b:3 and c:1 over c:4. The ids after a repeat
        // still come in, which makes four rows out of six records.
        QTest::newRow("longer, new ids after the repeat")
            << QStringList{u"a:1"_s, u"b:1"_s} << u"assign a:1 b:2 b:3 c:1 c:4 d:1"_s
            << QStringList{u"A 1"_s, u"B 2"_s, u"C 1"_s, u"D 1"_s};
        QTest::newRow("shorter") << QStringList{u"a:1"_s, u"b:1"_s, u"c:1"_s} << u"assign c:5 c:6"_s
                                 << QStringList{u"C 5"_s};
        QTest::newRow("reset") << QStringList{} << u"reset a:1 b:1 a:2"_s << QStringList{u"A 1"_s, u"B 1"_s};
        // a is already shown, so a:2 is dropped and its row keeps quantity 1; x:2 repeats x:1
        // within the same insert. Only one row comes in.
        QTest::newRow("insert") << QStringList{u"a:1"_s} << u"insert 0 x:1 a:2 x:2"_s
                                << QStringList{u"X 1"_s, u"A 1"_s};
    }

    void anIdListedTwice()
    {
        QFETCH(QStringList, start);
        QFETCH(QString, step);
        ItemsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.reset(items(start));
        runListStep(model, step);
        QTEST(model.shown(), "after");
        verifyRowsFindTheirIds(model);
    }

    void rowOfFollowsTheRows()
    {
        ItemsModel model;
        // The rows go from a b c to x a b c and then to x a c, so a has moved down by one while c
        // is back at row 2.
        model.reset(items({u"a:1"_s, u"b:1"_s, u"c:1"_s}));
        model.insert(0, items({u"x:1"_s}));
        QVERIFY(model.removeId(u"b"_s));
        QCOMPARE(model.rowOf(u"x"_s), 0);
        QCOMPARE(model.rowOf(u"a"_s), 1);
        QCOMPARE(model.rowOf(u"b"_s), -1);
        QCOMPARE(model.rowOf(u"c"_s), 2);
        // Removing an id that is no longer there answers false and is not an error.
        QVERIFY(!model.removeId(u"b"_s));
    }
};

KELM_TEST(TestKeyedListModel)
#include "tst_keyedListModel.moc"
