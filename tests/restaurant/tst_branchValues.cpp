// How the branch page reads what its editors answer: prices with their group commas, number
// ranges, and the hours sheet's pair, which then travels as "HH:mm:ss" in the branch's body.

#include "models/branch.h"
#include "support/testRegistry.h"
#include "widgets/manager/modals/startAndEndTimePickerModal.h"
#include "widgets/restaurant/branch/branchValues.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(std::optional<double>)

class TestBranchValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void money_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("read");
        QTest::newRow("grouped") << u"1,500"_s << std::optional(1500.0);
        QTest::newRow("plain") << u"2500"_s << std::optional(2500.0);
        QTest::newRow("fraction") << u"1,250.5"_s << std::optional(1250.5);
        QTest::newRow("words") << u"мянга"_s << std::optional<double>();
        QTest::newRow("empty") << QString() << std::optional<double>();
    }

    void money()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, read);
        QCOMPARE(branchValues::readMoney(typed), read);
    }

    void hoursTravelAsTimesOfDay_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::newRow("day") << u"08:00---22:30"_s << u"08:00-22:30"_s << u"08:00:00"_s << u"22:30:00"_s;
        QTest::newRow("one half") << u"08:00"_s << u"00:00-00:00"_s << u"00:00:00"_s << u"00:00:00"_s;
    }

    void hoursTravelAsTimesOfDay()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(QString, open);
        QFETCH(QString, close);
        Branch branch = Branch::newBranch();
        const HourPair read = hourPairFromText(answer);
        branch.openHour = read.open;
        branch.closedHour = read.close;
        QCOMPARE(branchValues::hoursText(branch.openHour, branch.closedHour), shown);
        const QJsonObject body = branch.toMap().toJsonValue().toObject();
        QCOMPARE(body[u"openHour"_s].toString(), open);
        QCOMPARE(body[u"closedHour"_s].toString(), close);
    }

    void ranges()
    {
        QCOMPARE(branchValues::readRange(u"3:7"_s), std::pair(3, 7));
        QCOMPARE(branchValues::readRange(u"5"_s), std::pair(0, 0));
        QVERIFY(branchValues::isTableRange(1, 1));
        QVERIFY(!branchValues::isTableRange(0, 10));
        QVERIFY(!branchValues::isTableRange(30, 10));
    }
};

KELM_TEST(TestBranchValues)
#include "tst_branchValues.moc"
