// Kitchen grid metrics against the root window's width.

#include "core/css.h"
#include "core/metrics.h"
#include "support/testRegistry.h"

#include <QTest>
#include <QWidget>

class TestChefOrderCss : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        utils::setRootWindow(nullptr);
    }

    void metrics_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("whiteSpace");
        QTest::addColumn<double>("width");
        QTest::newRow("1280") << 1280 << 4 << 40.0 << 310.0;
        QTest::newRow("1920") << 1920 << 6 << 56.0 << (1920.0 - 56) / 6;
        // Narrower than one column: one column, and a card as wide as the window allows.
        QTest::newRow("250") << 250 << 1 << 16.0 << 234.0;
    }
    void metrics()
    {
        QFETCH(int, screen);
        QFETCH(int, columns);
        QFETCH(double, whiteSpace);
        QFETCH(double, width);
        QWidget window;
        window.resize(screen, 800);
        utils::setRootWindow(&window);
        const ChefOrderCss css;
        QCOMPARE(css.crossAxisCount(), columns);
        QCOMPARE(css.whiteSpace(), whiteSpace);
        QCOMPARE(css.width(&window), width);
    }
};

KELM_TEST(TestChefOrderCss)
#include "tst_chefOrderCss.moc"
