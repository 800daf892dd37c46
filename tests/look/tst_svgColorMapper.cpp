/*
 * Runs a colour replacement over small pieces of SVG text and compares the bytes that come out.
 * The rows cover the spellings in which the source colour must be found, and the near misses that
 * must be left alone. The mapper is built anew for each row from its source and target.
 */
#include "components/widgets/svgColorMapper.h"
#include "support/testRegistry.h"

#include <QTest>

class TestSvgColorMapper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void apply_data()
    {
        QTest::addColumn<QColor>("source");
        QTest::addColumn<QColor>("target");
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QByteArray>("expected");
        const QColor teal(0x00, 0x39, 0x4D);
        const QColor white(Qt::white);
        QTest::newRow("attribute") << teal << white << QByteArray("<path fill=\"#00394D\"/>")
                                   << QByteArray("<path fill=\"#ffffff\"/>");
        // Matching ignores case and replaces both occurrences, not just the first.
        QTest::newRow("lower case, in a style")
            << teal << white << QByteArray("<g style=\"stroke:#00394d;fill:#00394d\"/>")
            << QByteArray("<g style=\"stroke:#ffffff;fill:#ffffff\"/>");
        // The decimal spelling of the same teal: 0x39 is 57 and 0x4D is 77.
        QTest::newRow("rgb()") << teal << white << QByteArray("fill=\"rgb(0, 57, 77)\"")
                               << QByteArray("fill=\"#ffffff\"");
        QTest::newRow("other colours stay")
            << teal << white << QByteArray("fill=\"#F4841A\" stroke=\"#00394E\"")
            << QByteArray("fill=\"#F4841A\" stroke=\"#00394E\"");
        // Matching only the first six digits would turn this into #ffffff80, so the match must end
        // where the number ends.
        QTest::newRow("a longer hex value is another colour")
            << teal << white << QByteArray("fill=\"#00394D80\"") << QByteArray("fill=\"#00394D80\"");
        // #036 doubles each digit to 003366. Teal has no such form, since 39 is not a doubled
        // digit.
        QTest::newRow("short form of a colour that has one")
            << QColor(0x00, 0x33, 0x66) << white << QByteArray("fill=\"#036\" stroke=\"#003366\"")
            << QByteArray("fill=\"#ffffff\" stroke=\"#ffffff\"");
        // Alpha goes first, as Qt writes it: 80, then 000000 for black.
        QTest::newRow("translucent target keeps its alpha")
            << teal << QColor(0, 0, 0, 0x80) << QByteArray("fill=\"#00394D\"")
            << QByteArray("fill=\"#80000000\"");
        // The text comes back untouched, capitals included; a rewrite would give #00394d.
        QTest::newRow("source equal to target") << teal << teal
                                                << QByteArray("fill=\"#00394D\"")
                                                << QByteArray("fill=\"#00394D\"");
    }

    void apply()
    {
        QFETCH(QColor, source);
        QFETCH(QColor, target);
        QFETCH(QByteArray, svg);
        QFETCH(QByteArray, expected);
        QCOMPARE(SvgColorMapper(source, target).apply(svg), expected);
    }
};

KELM_TEST(TestSvgColorMapper)
#include "tst_svgColorMapper.moc"
