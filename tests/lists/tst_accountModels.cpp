// The keyed lists of the notifications, wallet and help pages under Qt's model tester, as pages
// come, rows change and lists shrink.

#include "components/lists/helpTopicsModel.h"
#include "components/lists/notificationRowsModel.h"
#include "components/lists/walletMovementsModel.h"
#include "support/testRegistry.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The content is built from the id, so an empty id still gives a notice with text.
CustomNotification notice(const QString &id, bool isRead = false)
{
    CustomNotification notification;
    notification.id = id;
    notification.content = u"Notice "_s + id;
    notification.isRead = isRead;
    return notification;
}

// The amount is fixed at 100, so that only att can change the sign of the signed amount.
WalletModel movement(const QString &id, int att)
{
    WalletModel entry;
    entry.id = id;
    entry.amount = 100;
    entry.att = att;
    return entry;
}

}  // namespace

class TestAccountModels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notificationRows()
    {
        NotificationRowsModel model;
        // The tester is attached while the model is still empty, so it follows every later assign,
        // and a broken model rule fails the test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.assign(NotificationRowsModel::rowsOf({{u"Today"_s, {notice(u"1"_s), notice(u"2"_s)}}}));
        // One assign both changes a kept row (notice 1 becomes read) and adds a second group.
        model.assign(NotificationRowsModel::rowsOf(
            {{u"Today"_s, {notice(u"1"_s, true), notice(u"2"_s)}}, {u"Earlier"_s, {notice(u"3"_s), notice(QString())}}}));
        // Two headings and four notices: Today, 1, 2, Earlier, 3 and the one without an id, in
        // rows 0 to 5.
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.index(0).data(NotificationRowsModel::IsHeadingRole).toBool(), true);
        QCOMPARE(model.index(1).data(NotificationRowsModel::IsReadRole).toBool(), true);
        // A notification without an id is known by its place in its group.
        QCOMPARE(model.rowOf(u"Earlier\n#1"_s), 5);
        // The whole Today group goes and the notice without an id with it, leaving a heading and
        // notice 3.
        model.assign(NotificationRowsModel::rowsOf({{u"Earlier"_s, {notice(u"3"_s)}}}));
        QCOMPARE(model.rowCount(), 2);
    }

    void walletMovements()
    {
        WalletMovementsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.assign({movement(u"a"_s, 1), movement(u"b"_s, 0), movement(u"c"_s, 2)});
        QList<double> amounts;
        for (int row = 0; row < model.rowCount(); ++row) {
            amounts.append(model.index(row).data(WalletMovementsModel::SignedAmountRole).toDouble());
        }
        // Only att 1 counts as positive; 0 and 2 both turn the 100 into -100.
        QCOMPARE(amounts, (QList<double>{100, -100, -100}));
        // The kept row c changes its att in the same assign that removes a and b.
        model.assign({movement(u"c"_s, 1)});
        QCOMPARE(model.rowCount(), 1);
    }

    void helpTopics()
    {
        HelpTopicsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Two topics of one name stay two rows.
        model.assign(HelpTopicsModel::placed({Help{u"A"_s, {}}, Help{u"A"_s, {HelpItem{u"note"_s, std::nullopt}}}}));
        QCOMPARE(model.rowCount(), 2);
        // The second A carries one item and the first none, so the count shows which of the two is
        // in row 1.
        QCOMPARE(model.index(1).data(HelpTopicsModel::PagesRole).toInt(), 1);
        model.assign(HelpTopicsModel::placed({Help{u"B"_s, {}}}));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0).data().toString(), u"B"_s);
    }
};

KELM_TEST(TestAccountModels)
#include "tst_accountModels.moc"
