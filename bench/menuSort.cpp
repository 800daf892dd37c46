// The menu ordering page with 300 products in one category, pictures decoded: a move of a
// lifted product repaints in under 16 ms (p95 over 200 moves), and a drop re-places the grid
// and starts its 300 order updates in under 20 ms (p95 over 20 drops). The menu is served by
// the fake back office on 127.0.0.1.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_menuSort

#include "components/widgets/decodedImageCache.h"
#include "core/config.h"
#include "core/fonts.h"
#include "providers/dataProvider.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/plainPicture.h"
#include "widgets/menuSettings/menuSortSettings.h"
#include "widgets/menuSettings/menuSortTutorial.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Plays a drag on the real ordering page and times two things: a move with its repaint, and a
// release with its repaint. menuJson builds the menu that the fake office hands out, and timing
// starts only once the page has its products and the picture cache is idle. Twenty rounds then
// lift a product, move it ten times and drop it. A round ends when the office has counted the PUT
// requests of all drops so far, so the traffic of one drop does not run into the next.
constexpr int productCount = 300;

// The office is needed for the picture addresses alone. The products take 40 pictures in turn, p-0
// and p-40 both showing p0.png, which is why dragAndDrop registers just 40 picture routes; the two
// numbers must change together.
QJsonObject menuJson(const kelmtest::FakeBackOffice &office)
{
    QJsonArray products;
    for (int i = 0; i < productCount; ++i) {
        products.append(QJsonObject{
            {u"id"_s, u"p-%1"_s.arg(i)},      {u"code"_s, u"C%1"_s.arg(i)},
            {u"name"_s, u"Бүтээгдэхүүн %1"_s.arg(i)}, {u"subTitle"_s, u""_s},
            {u"categoryId"_s, u"c-1"_s},      {u"groupId"_s, u"g-1"_s},
            {u"price"_s, 1000 + i * 100},     {u"discountedPrice"_s, i % 7 == 0 ? 900 + i * 100 : 1000 + i * 100},
            {u"note"_s, u""_s},               {u"isActive"_s, true},
            {u"showOnMenu"_s, true},          {u"packageQty"_s, 0},
            {u"packageInQty"_s, 0},           {u"model"_s, 12},
            {u"calories"_s, 0},               {u"portion"_s, u"1"_s},
            {u"order"_s, i},
            {u"imageUrl"_s, office.url(u"images/p%1.png"_s.arg(i % 40)).toString()}});
    }
    QJsonArray groups;
    for (int g = 1; g <= 6; ++g) {
        groups.append(QJsonObject{{u"id"_s, u"g-%1"_s.arg(g)}, {u"name"_s, u"Бүлэг %1"_s.arg(g)},
                                  {u"svgUrl"_s, u""_s}, {u"order"_s, g}});
    }
    const QJsonObject style{{u"name"_s, u"Кафе"_s},         {u"branchName"_s, u"Төв"_s},
                            {u"currency"_s, 0},             {u"defaultColor"_s, u"#FF5722"_s},
                            {u"backgroundColor"_s, u"#F7F8FA"_s}, {u"textColor"_s, u"#000000"_s},
                            {u"productPadding"_s, 8},       {u"productRadius"_s, 8},
                            {u"kioskGroupModel"_s, 2},      {u"groupModel"_s, 2},
                            {u"groupPadding"_s, 8},         {u"groupRadius"_s, 8},
                            {u"groupIconColor"_s, u"#F4841A"_s}, {u"menuFillType"_s, 0}};
    return {{u"products"_s, products},
            {u"groups"_s, groups},
            {u"categories"_s, QJsonArray{QJsonObject{{u"id"_s, u"c-1"_s}, {u"groupId"_s, u"g-1"_s},
                                                     {u"name"_s, u"Бүгд"_s}, {u"order"_s, 0}}}},
            {u"style"_s, style},
            {u"packages"_s, QJsonArray()}};
}

// Sorts a copy, so the caller's list keeps its order. The index is share × size cut to a whole
// number: 200 moves at 0.95 give 190, while 20 drops give 19, which is the slowest drop. The cap
// keeps a share of 1 inside the list. The list must not be empty, or the index would be -1.
double percentile(QList<double> times, double share)
{
    std::sort(times.begin(), times.end());
    return times.at(std::min<qsizetype>(times.size() - 1, qsizetype(times.size() * share)));
}

}  // namespace

class BenchMenuSort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { loadFonts(); }

    void dragAndDrop()
    {
        kelmtest::FakeBackOffice office;
        QVERIFY(office.start());
        Config::install(kelmtest::peerConfig({.office = &office}));
        for (int i = 0; i < 40; ++i) {
            office.on("GET", u"images/p%1.png"_s.arg(i), kelmtest::FakeResponse::raw(200, kelmtest::plainPicture(i, 160), "image/png"));
        }
        office.on("GET", u"branch/menu"_s, kelmtest::FakeResponse::envelope(menuJson(office)));
        office.on("PUT", u"product"_s, kelmtest::FakeResponse::envelope());
        DataProvider provider;
        DataProvider::setCurrent(&provider);
        {
            // The page lives in a block of its own so that it is destroyed while the provider it
            // refers to is still alive and current.
            MenuSortSettings page(u"b-1"_s, u"m-1"_s, provider);
            page.setHoldInterval(10);
            page.resize(1280, 900);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            page.tutorial()->hide();
            QTRY_COMPARE_WITH_TIMEOUT(page.products().size(), productCount, 10000);
            QTest::qWait(200);
            // The pause above gives the picture loads time to begin; asked too early, the cache
            // could be idle simply because nothing had been requested yet. Decoding still under
            // way would disturb the timed moves.
            QTRY_VERIFY_WITH_TIMEOUT(!DecodedImageCache::instance().isLoading(), 10000);
            QApplication::processEvents();
            QWidget *grid = page.productGrid();

            QList<double> moves;
            QList<double> drops;
            QList<double> handled;  // the drop itself, before its repaint
            for (int round = 0; round < 20; ++round) {
                // 7 and 12 share no factor, so the start cell runs 0, 7, 2, 9, 4 … through all
                // twelve cells before one repeats.
                const int from = (round * 7) % 12;
                const QPoint start = page.productCellRect(from).center().toPoint();
                QTest::mousePress(grid, Qt::LeftButton, {}, start);
                // The lift comes after the hold, not with the press, so events must run until the
                // page reports the product level. Moves sent earlier would not be timed as a drag.
                QTRY_VERIFY(page.dragLevel() == MenuSortSettings::Level::product);
                QTest::qWait(30);
                QPoint at = start;
                for (int step = 0; step < 10; ++step) {
                    // One cell further per step: from = 7 passes cells 8 to 17 and is dropped at
                    // 17. The highest start, 11, ends at 21, still below 24. The offset puts the
                    // pointer up to 9 px off the cell's centre.
                    at = page.productCellRect((from + step + 1) % 24).center().toPoint() + QPoint(step, step);
                    QElapsedTimer clock;
                    clock.start();
                    QTest::mouseMove(grid, at);
                    // The repaint of what the move made dirty, and nothing else that waits.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                    moves.append(clock.nsecsElapsed() / 1e6);
                }
                QElapsedTimer clock;
                clock.start();
                QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
                // The clock runs on after this reading, so the time stored in drops contains this
                // one plus the repaint.
                handled.append(clock.nsecsElapsed() / 1e6);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                drops.append(clock.nsecsElapsed() / 1e6);
                // The updates of this drop reach the office before the next drop.
                const qsizetype sent = productCount * (round + 1);
                if (!QTest::qWaitFor([&] { return office.requests("PUT", u"product"_s).size() >= sent; }, 20000)) {
                    qInfo("round %d: %lld updates of %lld arrived, lifted %d", round,
                          qlonglong(office.requests("PUT", u"product"_s).size()), qlonglong(sent), int(page.isLifted()));
                    QFAIL("updates missing");
                }
                QTest::qWait(20);
            }
            const double moveP95 = percentile(moves, 0.95);
            const double dropP95 = percentile(drops, 0.95);
            // Printed before the checks, because a failed QVERIFY2 leaves the function at once and
            // the figures would be lost.
            qInfo("drag move: p50 %.2f ms, p95 %.2f ms (%lld moves)", percentile(moves, 0.5), moveP95,
                  qlonglong(moves.size()));
            qInfo("drop: p50 %.2f ms, p95 %.2f ms (%lld drops); before the repaint p50 %.2f ms, p95 %.2f ms",
                  percentile(drops, 0.5), dropP95, qlonglong(drops.size()), percentile(handled, 0.5),
                  percentile(handled, 0.95));
            QVERIFY2(moveP95 < 16, "drag move p95 over 16 ms");
            QVERIFY2(dropP95 < 20, "drop p95 over 20 ms");
        }
        // The provider is a local of this function, so it must stop being the current one before
        // it goes.
        DataProvider::setCurrent(nullptr);
    }
};

QTEST_MAIN(BenchMenuSort)
#include "menuSort.moc"
