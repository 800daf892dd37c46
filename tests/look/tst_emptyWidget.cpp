/*
 * Checks the size an empty-state widget takes from the root window, and that its animation paints
 * just the drawing and leaves the background clear. The height is tested as a plain calculation
 * first and then on a live widget whose root window is resized. The root window is global state,
 * so it is cleared after every test.
 */
#include "components/widgets/emptyWidget.h"
#include "components/widgets/lottieView.h"
#include "core/metrics.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QTest>

class TestEmptyWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row. The root window is a local of height(), so the global pointer must
    // not outlive it.
    void cleanup() { utils::setRootWindow(nullptr); }

    void height_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("expected");
        // The rows fit one rule: above 600 high, 0.7 of the width capped at 600; otherwise half
        // the height. So 1200 × 800 gives 0.7 × 600 = 420, and exactly 600 high gives 300.
        QTest::newRow("wide and tall: 0.7 × 600") << QSize(1200, 800) << 420;
        QTest::newRow("wide and low: 0.5 × height") << QSize(1200, 500) << 250;
        QTest::newRow("narrow: 0.7 × width") << QSize(400, 800) << 280;
        QTest::newRow("square below the cap: 0.5 × height") << QSize(500, 500) << 250;
        QTest::newRow("height equal to the cap") << QSize(1000, 600) << 300;
        QTest::newRow("portrait kiosk") << QSize(1080, 1920) << 420;
    }

    // Sized from the root window, and again when that window changes size.
    void height()
    {
        QFETCH(QSize, screen);
        QFETCH(int, expected);
        QCOMPARE(qRound(EmptyWidget::heightFor(QSizeF(screen))), expected);

        QWidget root;
        root.resize(700, 700);
        utils::setRootWindow(&root);
        auto *empty = new EmptyWidget(&root);
        root.show();
        root.resize(screen);
        QTRY_COMPARE_WITH_TIMEOUT(empty->height(), expected, kelmtest::peerTimeout);
    }

    void tintsOnlyItsOwnPixels()
    {
        EmptyWidget empty;
        if (!empty.animation()->isValid()) {
            QSKIP("built without the animation engine");
        }
        empty.animation()->resize(300, 200);
        const QImage frame = empty.animation()->currentFrame();
        QVERIFY(!frame.isNull());
        // Counts the painted pixels, because a fully blank frame would also have a transparent
        // corner.
        int drawn = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QColor pixel = frame.pixelColor(x, y);
                drawn += pixel.alpha() > 0;
            }
        }
        // The veil stays on the drawing: corners are still transparent.
        QCOMPARE(frame.pixelColor(0, 0).alpha(), 0);
        QVERIFY(drawn > 0);
    }
};

KELM_TEST(TestEmptyWidget)
#include "tst_emptyWidget.moc"
