// How tall the catalogue list sheets open and how far they can be dragged down.

#include "support/testRegistry.h"
#include "widgets/products/modals/modalSize.h"

#include <QTest>

// Checks the share of the window height a sheet opens at, which is also its maximum: (rows × 64 +
// header + 88 + 16) / height, so 3 groups give 396 / 1000.
class TestModalSize : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modalSize_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qreal>("header");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("share");
        QTest::addColumn<qreal>("least");
        QTest::newRow("3 groups") << 3 << 100.0 << 1000.0 << 0.396 << 0.3;
        QTest::newRow("10 groups") << 10 << 100.0 << 1000.0 << 0.844 << 0.55704;
        QTest::newRow("20 groups: capped") << 20 << 100.0 << 1000.0 << 0.95 << 0.627;
        QTest::newRow("no groups: as one row, at the floor") << 0 << 100.0 << 1000.0 << 0.3 << 0.3;
        // The least share here is 0.66 × 0.416, below the 0.3 that the smaller share 0.396 gets,
        // so 0.3 is not a floor for every sheet.
        QTest::newRow("3 categories under the empty list's header") << 3 << 120.0 << 1000.0 << 0.416
                                                                     << 0.27456;
        // A height of 0 cannot be a divisor; a share of 0.5 is expected instead.
        QTest::newRow("no window") << 3 << 100.0 << 0.0 << 0.5 << 0.33;
    }

    void modalSize()
    {
        QFETCH(int, rows);
        QFETCH(qreal, header);
        QFETCH(qreal, height);
        QFETCH(qreal, share);
        QFETCH(qreal, least);
        const SheetSize size = ::modalSize(rows, header, 88, height);
        QCOMPARE(size.initial, share);
        QCOMPARE(size.max, share);
        QCOMPARE(size.min, least);
    }
};

KELM_TEST(TestModalSize)
#include "tst_modalSize.moc"
