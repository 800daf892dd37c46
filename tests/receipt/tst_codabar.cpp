/*
 * Checks the Codabar encoder against bar patterns written as strings, where 1 is a dark module and
 * 0 a light one. A symbol is the start guard, the data characters and the stop guard, with one
 * light module between neighbours. Data that cannot be encoded must give a failed result.
 */
#include "core/codabar.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCodabar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Patterns at a 2 : 1 ratio as the published Codabar tables write them.
    void knownData_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("modules");
        const QString start = u"1011001001"_s;  // A
        const QString stop = u"1001001011"_s;   // B
        // The data rows put the separating 0 in front of each character, so "39" adds two groups
        // of ten modules, and the last 0 stands before the stop guard.
        QTest::newRow("no data") << QString() << start + u'0' + stop;
        QTest::newRow("0") << u"0"_s << start + u"0101010011"_s + u'0' + stop;
        QTest::newRow("1") << u"1"_s << start + u"0101011001"_s + u'0' + stop;
        QTest::newRow("39") << u"39"_s << start + u"0110010101"_s + u"0110100101"_s + u'0' + stop;
        QTest::newRow("$") << u"$"_s << start + u"0101100101"_s + u'0' + stop;
        // "+" has three wide bars and takes 10 modules, against 9 for a digit.
        QTest::newRow("+") << u"+"_s << start + u"01011011011"_s + u'0' + stop;
    }
    void knownData()
    {
        QFETCH(QString, data);
        QFETCH(QString, modules);
        const Parsed<QString> symbol = codabarModules(data, u'A', u'B', 2);
        QVERIFY2(symbol.ok(), qPrintable(symbol.ok() ? QString() : symbol.error().message()));
        QCOMPARE(*symbol, modules);
    }

    void wideElementsAreThreeModulesByDefault()
    {
        // "0": five narrow elements, then a wide space and a wide bar.
        const QString start = u"1011100010001"_s;
        const QString zero = u"10101000111"_s;
        const QString stop = u"1000100010111"_s;
        // With no further arguments the guards are A and B, as in the table above, but wide
        // elements grow from 2 modules to 3: "0" goes from 101010011 to 10101000111.
        QCOMPARE(*codabarModules(u"0"_s), start + u'0' + zero + u'0' + stop);
    }

    void refusesWhatItCannotWrite_data()
    {
        QTest::addColumn<QString>("data");
        QTest::newRow("letter") << u"12X4"_s;
        // A is valid as a guard but not as data.
        QTest::newRow("guard inside the data") << u"1A2"_s;
        QTest::newRow("Cyrillic") << u"Ж"_s;
    }
    void refusesWhatItCannotWrite()
    {
        QFETCH(QString, data);
        QVERIFY(!codabarModules(data).ok());
    }
};

KELM_TEST(TestCodabar)
#include "tst_codabar.moc"
