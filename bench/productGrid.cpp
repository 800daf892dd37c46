// The product grid with 500 products with 600 × 400 pictures in one category, on a portrait
// kiosk (1080 × 1920) and a landscape screen (1920 × 1080), offscreen:
//   - selecting the category until its first frame is rendered, with the decoded pictures
//     cold (placeholders) and warm;
//   - 200 scroll steps of 40 px, each frame rendered to an image (p50, p95, max), and how many
//     pictures were decoded on the UI thread meanwhile (none should be);
//   - one cart change until its repaint is done.
// The pictures come from a local HTTPS peer on 127.0.0.1.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_productGrid [folder for the last frames]

#include "components/widgets/decodedImageCache.h"
#include "components/widgets/networkImageCache.h"
#include "core/config.h"
#include "core/fonts.h"
#include "core/theme.h"
#include "models/menu.h"
#include "providers/dataProvider.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "widgets/menu/products/productGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Measures the product grid on two window sizes and prints the figures; it sets no limits, so the
// exit code tells only whether the local server started. main registers one generated picture per
// product, then runScreen builds a fresh provider, window and grid for each size. There the order
// matters: the caches are emptied for the cold frame, filled by settlePictures for the warm one,
// and the first scroll run prepares the pictures for the second. Both caches are shared by the
// whole process, so they carry over from one screen to the next until cleared.
constexpr int benchProducts = 500;

QByteArray benchPhoto(int i)
{
    QImage image(600, 400, QImage::Format_RGB32);
    // 37 and 360 share no factor, so the hue repeats only after 360 pictures: i = 10 gives 370 %
    // 360 = 10. The ellipse takes the opposite hue, 190 for the same picture.
    image.fill(QColor::fromHsv((i * 37) % 360, 120, 220));
    QPainter painter(&image);
    painter.setBrush(QColor::fromHsv((i * 37 + 180) % 360, 160, 160));
    painter.drawEllipse(QRect(150, 60, 300, 280));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Puts a single product in "small" and all 500 in "large". The small category is the resting place
// between measurements: selecting "large" from there is a real change that has to build the big
// grid.
Menu benchMenu(const kelmtest::FakeBackOffice &office)
{
    Menu menu;
    ProductGroup group;
    group.id = u"g"_s;
    menu.groups = {group};
    menu.categories = {ProductCategory{u"small"_s, u"g"_s, u"Ундаа"_s},
                       ProductCategory{u"large"_s, u"g"_s, u"Хоол"_s}};
    menu.style.productPadding = 8;
    menu.style.productRadius = 8;
    Product drink;
    drink.id = u"d"_s;
    drink.name = u"Ус"_s;
    drink.groupId = u"g"_s;
    drink.categoryId = u"small"_s;
    drink.model = MenuModel::staggered;
    menu.products.append(drink);
    for (int i = 0; i < benchProducts; ++i) {
        Product product;
        product.id = u"p%1"_s.arg(i);
        product.name = u"Бүтээгдэхүүн %1"_s.arg(i);
        product.subTitle = i % 3 == 0 ? u"Шинэ амт"_s : QString();
        product.groupId = u"g"_s;
        product.categoryId = u"large"_s;
        product.model = MenuModel::staggered;
        product.price = product.priceWithDefaults = 1000 + 100 * i;
        // Every fourth product is 10 % off: i = 4 costs 1400 and is discounted to 1260.
        product.discountedPrice = i % 4 == 0 ? product.price * 0.9 : product.price;
        product.bestSeller = i % 7 == 0;
        product.calories = i % 2 ? 250 + i : 0;
        product.imageUrl = office.url(u"images/p%1.png"_s.arg(i)).toString();
        menu.products.append(product);
    }
    return menu;
}

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Works on a sorted copy. p = 1.0 would point one past the end, and the cap turns that into the
// last value, which is how the reports below get their maximum. An empty list has no valid index,
// so callers must pass at least one value.
double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size())));
}

// Lets the loads of the pictures in view finish.
void settlePictures(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // -1 differs from any count, so the first pass stores the real one and restarts the quiet
    // time. Each later change restarts it again; more than 300 ms without a change ends the wait,
    // and so does the timeout, without telling the caller which it was.
    int last = -1;
    QElapsedTimer still;
    still.start();
    while (waited.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const int now = DecodedImageCache::instance().decodeCount();
        if (now != last) {
            last = now;
            still.restart();
        } else if (still.elapsed() > 300) {
            return;
        }
    }
}

struct FirstFrame {
    double total = 0;
    double placing = 0;  // of the total: making and placing the tiles
};

// Expects another category to be selected beforehand. Both figures come from one timer: placing is
// read when the selection returns, total after the render, so total − placing is the cost of
// painting.
FirstFrame firstFrame(DataProvider &provider, QWidget &window, QImage &frame)
{
    QElapsedTimer timer;
    timer.start();
    provider.setMenuCategoryItemSelected(u"large"_s);
    const double placing = msSince(timer);
    window.render(&frame);
    return {msSince(timer), placing};
}

void runScreen(QTextStream &out, const kelmtest::FakeBackOffice &office, QSize screen,
               const QString &frameFolder)
{
    // The selected group is kept outside the provider, so the second screen would otherwise start
    // with what the first one left.
    setSelectedGroupId(QString());
    DataProvider provider;
    provider.menu() = benchMenu(office);
    provider.setMenuCategoryItemSelected(u"small"_s);
    QWidget window;
    window.resize(screen);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window owns the grid and is declared after the provider, so the grid is destroyed before
    // the provider it refers to.
    auto *grid = new ProductGrid(provider, &window);
    layout->addWidget(grid);
    window.show();
    QCoreApplication::processEvents();
    QImage frame(screen, QImage::Format_ARGB32_Premultiplied);
    // The screen was showing another category before: fonts and glyphs are loaded.
    window.render(&frame);
    DecodedImageCache &cache = DecodedImageCache::instance();

    // Both caches have to go: with the downloaded pictures still in memory, or the decoded ones,
    // the frame would not be a cold one.
    NetworkImageCache::clearMemory();
    cache.clear();
    const FirstFrame cold = firstFrame(provider, window, frame);
    settlePictures(20000);
    provider.setMenuCategoryItemSelected(u"small"_s);
    const FirstFrame warm = firstFrame(provider, window, frame);

    struct ScrollRun {
        QList<double> frames;
        int decodes = 0;
        int uiThreadDecodes = 0;
    };
    // 200 steps of 40 px from the top; between two frames the event loop runs, as it would.
    auto scroll = [&] {
        ScrollRun run;
        grid->verticalScrollBar()->setValue(0);
        const int uiDecodesBefore = cache.uiThreadDecodeCount();
        const int decodesBefore = cache.decodeCount();
        for (int step = 0; step < 200; ++step) {
            // Runs outside the timer: pictures that finished loading are delivered here, so a
            // frame's time covers the scroll and the render alone.
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            // The bar stops at its maximum. The 200 steps cover 8000 px if the content is long
            // enough; past the end, a step only renders the same view again.
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 40);
            window.render(&frame);
            run.frames.append(msSince(timer));
        }
        // Read before settlePictures, so decodes that finish after the last step are left out. The
        // counters run on for the whole process, hence the differences.
        run.decodes = cache.decodeCount() - decodesBefore;
        run.uiThreadDecodes = cache.uiThreadDecodeCount() - uiDecodesBefore;
        settlePictures(20000);
        return run;
    };
    const ScrollRun coldScroll = scroll();
    const ScrollRun warmScroll = scroll();

    grid->verticalScrollBar()->setValue(0);
    window.render(&frame);
    QList<double> carts;
    // Taken once, at the top of the list; the 40 changes go round these tiles, so with 12 in view
    // the 13th change returns to the first. At least one tile must be in view, as the count is the
    // divisor.
    const QList<ProductGrid::ShownTile> shown = grid->shownTiles();
    for (int i = 0; i < 40; ++i) {
        const Product product = grid->product(shown.at(i % shown.size()).index);
        QElapsedTimer timer;
        timer.start();
        provider.addMemberSaleItem(product);
        // The repaint is only queued by the change; running the events inside the timed part makes
        // it count.
        QCoreApplication::processEvents();
        carts.append(msSince(timer));
    }

    if (!frameFolder.isEmpty()) {
        window.render(&frame);
        frame.save(u"%1/grid-%2x%3.png"_s.arg(frameFolder).arg(screen.width()).arg(screen.height()));
    }
    // Counts the tiles whose top equals that of the first one. The bound comes first in the
    // condition, so a grid without tiles gives 0 and tileRect is not asked for a tile past the
    // end.
    int perRow = 0;
    while (perRow < grid->tileCount() && grid->tileRect(perRow).top() == grid->tileRect(0).top()) {
        ++perRow;
    }
    out << u"%1 x %2, %3 tiles, %4 per row\n"_s.arg(screen.width()).arg(screen.height())
               .arg(grid->tileCount()).arg(perRow);
    out << u"  first frame: cold %1 ms (placing %2), warm %3 ms (placing %4)\n"_s.arg(cold.total, 0, 'f', 2)
               .arg(cold.placing, 0, 'f', 2).arg(warm.total, 0, 'f', 2).arg(warm.placing, 0, 'f', 2);
    for (const auto &[name, run] : {std::pair{u"loading"_s, coldScroll}, std::pair{u"loaded"_s, warmScroll}}) {
        out << u"  scroll frames, pictures %1: p50 %2 ms, p95 %3 ms, max %4 ms; decodes %5, on the UI thread %6\n"_s
                   .arg(name).arg(percentile(run.frames, 0.5), 0, 'f', 2)
                   .arg(percentile(run.frames, 0.95), 0, 'f', 2).arg(percentile(run.frames, 1.0), 0, 'f', 2)
                   .arg(run.decodes).arg(run.uiThreadDecodes);
    }
    out << u"  cart change and repaint: p50 %1 ms, max %2 ms\n"_s.arg(percentile(carts, 0.5), 0, 'f', 3)
               .arg(percentile(carts, 1.0), 0, 'f', 3);
    out.flush();
}

}  // namespace

int main(int argc, char **argv)
{
    // Has to come before anything looks up a standard path, so that the run uses Qt's test folders
    // and leaves the user's own files alone.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    loadFonts();
    Theme::instance().apply();  // the light palette and style sheet, as the program's
    kelmtest::FakeBackOffice office;
    if (!office.start()) {
        return 1;
    }
    Config::install(kelmtest::peerConfig({.office = &office}));
    for (int i = 0; i < benchProducts; ++i) {
        office.on("GET", u"images/p%1.png"_s.arg(i),
                  kelmtest::FakeResponse::raw(200, benchPhoto(i), "image/png"));
    }
    QTextStream out(stdout);
    const QString frameFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // One after the other in one process: the second screen starts with fonts and caches already
    // in use, which is why runScreen resets the state it depends on.
    runScreen(out, office, QSize(1080, 1920), frameFolder);
    runScreen(out, office, QSize(1920, 1080), frameFolder);
    return 0;
}
