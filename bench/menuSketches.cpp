// A slider step of the product template chooser: nine thumbnails take the new gap and are
// painted again, at a 1920 × 1080 window (budget: p95 under 8 ms over 200 steps).

#include "core/fonts.h"
#include "widgets/menuSettings/sketches/sketchTile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>

// Measures one slider step as the cost of handing nine tiles new metrics and painting the whole
// window into an image, under one clock. The tiles are built once and keep their metrics between
// steps, so a step reads them back, changes the padding alone and sets them again. The 200 timings
// are sorted at the end, and the test fails when the p95 reaches the budget.
class BenchMenuSketches : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { loadFonts(); }

    void sliderStep()
    {
        QWidget window;
        window.resize(1920, 1080);
        auto *grid = new QGridLayout(&window);
        struct Cards {
            int across;
            double ratio;
            int count;
        };
        const QList<Cards> cards{{2, 1, 20}, {1, 6, 20}, {1, 2, 10}, {1, 1, 10}, {1, 4, 20},
                                 {3, 1, 42}, {2, 0.65, 20}, {4, 1, 52}};
        QList<SketchTile *> tiles;
        for (int i = 0; i < 9; ++i) {
            SketchMetrics m;
            m.index = i;
            m.width = (600 - 48) / 2.0;  // the capped screen's tile
            m.radius = 8;
            // The list holds eight cards, so the ninth tile (i = 8) must not index it; it keeps
            // the default grid values.
            if (i < 8) {
                m.crossAxisCount = cards[i].across;
                m.childAspectRatio = cards[i].ratio;
                m.itemCount = cards[i].count;
            }
            auto *tile = new SketchTile(i < 8 ? SketchKind::product : SketchKind::productDynamic, m);
            grid->addWidget(tile, i / 2, i % 2);
            tiles.append(tile);
        }
        window.show();
        QImage frame(window.size() * window.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
        QList<double> times;
        for (int step = 0; step < 200; ++step) {
            QElapsedTimer clock;
            clock.start();
            for (SketchTile *tile : tiles) {
                SketchMetrics m = tile->metrics();
                // Runs 2, 4 … 16 and starts over at 2, so two steps in a row never carry the same
                // gap and the tiles have a real change to take.
                m.padding = 2.0 * (1 + step % 8);
                tile->setMetrics(m);
            }
            QPainter painter(&frame);
            window.render(&painter);
            painter.end();
            times.append(clock.nsecsElapsed() / 1e6);
        }
        std::sort(times.begin(), times.end());
        const double p50 = times.at(times.size() / 2);
        // Index 190 of the 200 sorted times: nine steps may be slower.
        const double p95 = times.at(int(times.size() * 0.95));
        qInfo("slider step, nine thumbnails: p50 %.2f ms, p95 %.2f ms", p50, p95);
        QVERIFY2(p95 < 8, "p95 over 8 ms");
    }
};

QTEST_MAIN(BenchMenuSketches)
#include "menuSketches.moc"
