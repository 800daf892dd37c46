// The branch map dragged over held tiles: a 1024 × 768 view at zoom 14 shows 20 tiles of the
// local tile host; once they are held, each drag step moves the map one pixel and renders the
// frame to an image. Prints p50, p95 and the slowest frame; a frame must paint under 16 ms.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_mapView

#include "components/map/mapView.h"
#include "components/map/webMercator.h"
#include "support/fakeTileServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);  // a cache of its own: the tiles come fresh
    QApplication app(argc, argv);
    QTextStream out(stdout);
    kelmtest::FakeTileServer tiles;
    if (!tiles.start()) {
        out << "cannot serve tiles\n";
        return 1;
    }
    const GeoPoint start{47.9191, 106.9175};
    MapView view(start, 14, {.tileUrl = tiles.tileUrl()});
    view.resize(1024, 768);
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&frame);
    const qsizetype shown = view.tilesInView().size();
    if (!QTest::qWaitFor([&] { return view.heldTiles() >= shown; }, 30000)) {
        out << "tiles did not arrive: " << view.heldTiles() << " of " << shown << "\n";
        return 1;
    }
    constexpr int steps = 300;
    QList<qint64> micros;
    const QPointF origin = webMercator::toWorld(start, 14);
    QElapsedTimer clock;
    for (int step = 0; step < steps; ++step) {
        // Back and forth across 40 px: the same tiles stay in view.
        const double offset = (step % 80 < 40) ? step % 40 : 40 - step % 40;
        clock.start();
        view.moveTo(webMercator::toGeo(origin + QPointF(offset, 0), 14), 14);
        view.render(&frame);
        micros << clock.nsecsElapsed() / 1000;
    }
    std::sort(micros.begin(), micros.end());
    out << "tiles held: " << view.heldTiles() << " of " << shown << " in view\n";
    out << "drag frame p50 " << micros.at(steps / 2) / 1000.0 << " ms, p95 " << micros.at(steps * 95 / 100) / 1000.0
        << " ms, max " << micros.last() / 1000.0 << " ms\n";
    return micros.at(steps * 95 / 100) < 16000 ? 0 : 2;
}
