/*
 * Checks the window measurements, the size scaling and the corner rounding that screens are laid
 * out with. Measurements come from one process-wide root window unless a widget is passed; then
 * the top-level window holding that widget is measured. Tests that read them set the root window
 * first, and cleanup() clears it so that no test inherits the size of another. The table-driven
 * tests take their numbers from the matching _data() slot.
 */
#include "core/utils.h"
#include "support/testRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestMetrics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // Runs after each test function and each data row, also when a check failed half way.
        utils::setRootWindow(nullptr);
    }

    void rootWindowSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("dynamic39");
        QTest::addColumn<double>("dynamic1Of10");
        QTest::addColumn<bool>("portrait");
        // With the width capped at 600, dynamicSize(39) comes to 39 * 600 / 390 = 60. The
        // dynamicSize1(10) figures fit 10 * shorter side * longer side * 0.000001125 with the
        // longer side capped at 1280: 720 * 1280 gives 10.368, and 1080 * 1280 gives 15.552
        // whichever way the window is turned.
        QTest::newRow("1280 wide") << 1280 << 720 << 600.0 << 60.0 << 10.368 << false;
        QTest::newRow("390 wide") << 390 << 844 << 390.0 << 39.0 << 3.703050 << true;
        QTest::newRow("1920 x 1080") << 1920 << 1080 << 600.0 << 60.0 << 15.552 << false;
        QTest::newRow("1280 x 800") << 1280 << 800 << 600.0 << 60.0 << 11.52 << false;
        QTest::newRow("1080 x 1920") << 1080 << 1920 << 600.0 << 60.0 << 15.552 << true;
        // A square window counts as portrait.
        QTest::newRow("shorter side exactly 1000") << 1000 << 1000 << 600.0 << 60.0 << 11.25 << true;
    }
    void rootWindowSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, maxWidth);
        QFETCH(double, dynamic39);
        QFETCH(double, dynamic1Of10);
        QFETCH(bool, portrait);
        QWidget window;
        // A widget that is not shown still takes its new size at once, so no window has to appear.
        window.resize(width, height);
        utils::setRootWindow(&window);

        QCOMPARE(utils::screenWidth(), double(width));
        QCOMPARE(utils::screenHeight(), double(height));
        QCOMPARE(utils::screenMaxWidth(), maxWidth);
        QCOMPARE(utils::safeAreaWidth(), double(width));
        QCOMPARE(utils::safeAreaHeight(), double(height));
        QCOMPARE(Utils::screenMinSize(), double(std::min(width, height)));
        QCOMPARE(Utils::dynamicSize(39), dynamic39);
        QCOMPARE(Utils::dynamicSize1(10), dynamic1Of10);
        QCOMPARE(utils::isPortrait(nullptr), portrait);
    }

    void contextReadsItsOwnWindow()
    {
        QWidget root;
        root.resize(1280, 800);
        utils::setRootWindow(&root);
        QWidget other;
        other.resize(500, 900);
        // The child is 10 x 10 and the root window 1280 x 800, so 500 x 900 can only come from the
        // window that holds the child.
        QWidget *child = new QWidget(&other);
        child->resize(10, 10);

        QCOMPARE(utils::getScreenWidth(child), 500.0);
        QCOMPARE(utils::getScreenHeight(child), 900.0);
        QCOMPARE(utils::getScreenMaxWidth(child), 500.0);
        QCOMPARE(utils::getSafeWidth(child), 500.0);
        QCOMPARE(utils::getSafeHeight(child), 900.0);
        QCOMPARE(utils::getSafeTopHeight(child), 0.0);
        QCOMPARE(utils::getSafeBottomHeight(child), 0.0);
        QVERIFY(utils::isPortrait(child));
        QCOMPARE(utils::getScreenWidth(nullptr), 1280.0);
    }

    void closedRootWindowFallsBackToTheScreen()
    {
        {
            // The inner block destroys the window while it is still set as root. The stored
            // pointer must then read as null instead of dangling.
            QWidget window;
            window.resize(300, 300);
            utils::setRootWindow(&window);
        }
        QCOMPARE(utils::rootWindow(), nullptr);
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        QCOMPARE(utils::screenWidth(), double(screen.width()));
        QCOMPARE(utils::screenHeight(), double(screen.height()));
    }

    void listBorderRadius_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<double>>("corners");  // top left, top right, bottom left, bottom right
        QTest::newRow("one row") << 1 << 0 << QList<double>{8, 8, 8, 8};
        // An empty list is rounded like a single row. Otherwise the first row has the top corners
        // and the last row the bottom ones.
        QTest::newRow("no rows") << 0 << 0 << QList<double>{8, 8, 8, 8};
        QTest::newRow("first of three") << 3 << 0 << QList<double>{8, 8, 0, 0};
        QTest::newRow("middle of three") << 3 << 1 << QList<double>{0, 0, 0, 0};
        QTest::newRow("last of three") << 3 << 2 << QList<double>{0, 0, 8, 8};
        QTest::newRow("first of two") << 2 << 0 << QList<double>{8, 8, 0, 0};
        QTest::newRow("last of two") << 2 << 1 << QList<double>{0, 0, 8, 8};
    }
    void listBorderRadius()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QList<double>, corners);
        const utils::CornerRadii radii = utils::listBorderRadius(count, index);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<double>{radii.topLeft, radii.topRight, radii.bottomLeft, radii.bottomRight}),
                 corners);
    }
};

KELM_TEST(TestMetrics)
#include "tst_metrics.moc"
