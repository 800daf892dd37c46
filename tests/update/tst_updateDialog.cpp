// The update dialog's bar as it is drawn, and the progress it is fed.

#include "components/dialogs/updateDialog.h"
#include "core/theme.h"
#include "kit/kitTestSupport.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QImage>
#include <QTest>

namespace {

// Segments drawn in the brand colour, sampled at each segment's centre.
int brandSegmentsShown(QWidget *bar)
{
    // Sizes are taken from the grabbed image, not from the widget, so the sampling also holds
    // where the screen scale gives the image more pixels than the widget has units.
    const QImage image = bar->grab().toImage();
    const qreal width = qreal(image.width()) / UpdateDialog::segmentCount;
    int filled = 0;
    for (int i = 0; i < UpdateDialog::segmentCount; ++i) {
        // With an image 400 pixels wide and 40 segments, each is 10 wide, so the samples fall at x
        // = 5, 15, up to 395. The colour must match exactly, so a sample on a blended edge would
        // not count.
        const QPoint centre(int((i + 0.5) * width), image.height() / 2);
        filled += QColor(image.pixel(centre)) == kitColors::brand ? 1 : 0;
    }
    return filled;
}

}  // namespace

class TestUpdateDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void progressFillsSegments_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("filled");
        QTest::newRow("nothing yet") << 0 << 0;
        // A started segment counts as filled: 1% of 40 segments is 0.4 and shows 1, while 5% is
        // exactly 2 and must not become 3.
        QTest::newRow("one percent") << 1 << 1;
        QTest::newRow("half") << 50 << 20;
        QTest::newRow("on a step") << 5 << 2;
        QTest::newRow("all") << 100 << 40;
        QTest::newRow("size unknown") << -1 << 0;
    }

    void progressFillsSegments()
    {
        QFETCH(int, progress);
        QFETCH(int, filled);
        kittest::Window window;
        QVERIFY(window.exposed);
        Update update(QStringLiteral("1.4.9"), {});
        auto *dialog = new UpdateDialog(&update);
        kittest::watch(window.navigator->pushDialog(dialog));
        QTRY_COMPARE_WITH_TIMEOUT(window.navigator->top(), dialog, kelmtest::peerTimeout);
        dialog->setProgress(progress);
        // The bar is found by its object name, so renaming it in the dialog breaks this test.
        QWidget *segments = dialog->findChild<QWidget *>(QStringLiteral("updateSegments"));
        QVERIFY(segments);
        QCOMPARE(brandSegmentsShown(segments), filled);
    }

    void downloadReportsWholePercent_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("progress");
        QTest::newRow("start") << qint64(0) << qint64(1000) << 0;
        // 99.9% is reported as 99, so 100 appears only when every byte has arrived.
        QTest::newRow("floor") << qint64(999) << qint64(1000) << 99;
        QTest::newRow("done") << qint64(1000) << qint64(1000) << 100;
        // An unknown total gives -1, which the bar draws as no segments. A total of 0 gives 0 and
        // must not lead to a division by zero.
        QTest::newRow("total unknown") << qint64(4096) << qint64(-1) << -1;
        QTest::newRow("empty answer") << qint64(0) << qint64(0) << 0;
    }

    void downloadReportsWholePercent()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(int, progress);
        QCOMPARE(Update::progressOf(received, total), progress);
    }
};

KELM_TEST(TestUpdateDialog)
#include "tst_updateDialog.moc"
