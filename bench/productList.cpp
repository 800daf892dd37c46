// The owner's product list at 1,000 products with pictures: one search keystroke, a group
// filter and a sort each re-filter the list model; each should take under 10 ms. Opening the
// page with the pictures decoded shows its first frame in under 100 ms (measured up to the
// first frame, and up to the frame with the loaded rows, the catalogue served on 127.0.0.1).
//   QT_QPA_PLATFORM=offscreen build/bench/bench_productList

#include "components/lists/cardDelegate.h"
#include "components/widgets/decodedImageCache.h"
#include "core/config.h"
#include "core/fonts.h"
#include "models/product.h"
#include "providers/dataProvider.h"
#include "support/fakeBackOffice.h"
#include "support/fakeCatalogue.h"
#include "support/loopbackConfig.h"
#include "support/plainPicture.h"
#include "widgets/products/productRows.h"
#include "widgets/products/products.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int productCount = 1000;
constexpr int groupCount = 12;

QList<Product> products()
{
    QList<Product> list;
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0));
    for (int i = 0; i < productCount; ++i) {
        Product product;
        product.id = u"p-%1"_s.arg(i);
        product.name = u"Бүтээгдэхүүн %1 бууз"_s.arg((i * 7919) % productCount);
        product.groupName = u"Бүлэг %1"_s.arg(i % groupCount);
        product.categoryName = u"Ангилал %1"_s.arg(i % 30);
        product.price = 1000 + i * 10;
        product.imageUrl = u"https://127.0.0.1/pictures/%1.png"_s.arg(i);
        if (i % 9 != 0) {
            product.modified = start.addSecs(qint64(i) * 3571 % 9000000);
        }
        list.append(product);
    }
    return list;
}

// The catalogue as the back office sends it, each product with its own picture.
QJsonArray catalogueJson(const kelmtest::FakeBackOffice &office)
{
    QJsonArray list;
    for (const Product &product : products()) {
        const int i = product.id.mid(2).toInt();
        list.append(QJsonObject{{u"id"_s, product.id},
                                {u"masterId"_s, u"m-1"_s},
                                {u"code"_s, product.id},
                                {u"name"_s, product.name},
                                {u"subTitle"_s, QString()},
                                {u"note"_s, QString()},
                                {u"portion"_s, QString()},
                                {u"groupName"_s, product.groupName.value_or(QString())},
                                {u"categoryName"_s, product.categoryName},
                                {u"price"_s, product.price},
                                {u"isActive"_s, true},
                                {u"packageQty"_s, 0},
                                {u"packageInQty"_s, 0},
                                {u"calories"_s, 0},
                                {u"model"_s, 4},
                                {u"imageUrl"_s, office.url(u"images/p%1.png"_s.arg(i % 50)).toString()}});
    }
    return list;
}

// Lets the pictures in view load and decode.
void settle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

template <typename Step>
double timed(Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

class BenchProductList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refilters()
    {
        ProductRowsModel model;
        model.reset(products());
        ProductRowsFilter rows;
        rows.setSourceModel(&model);
        QCOMPARE(rows.rowCount(), productCount);
        // The proxy may map its rows lazily: each step counts until the rows are read.
        const auto read = [&rows] { (void)rows.index(0, 0).data(); };
        const double keystroke = timed([&] { rows.setSearch(u"БУУЗ 1"_s); read(); });
        const double group = timed([&] { rows.setGroupCategory(u"Бүлэг 3"_s, std::nullopt); read(); });
        rows.setSearch(QString());
        rows.setGroupCategory(std::nullopt, std::nullopt);
        read();
        const double sort = timed([&] { rows.setSortMode(ProductRowsFilter::byName); read(); });
        const double reload = timed([&] { model.assign(products()); });
        qInfo("search keystroke %.2f ms, group filter %.2f ms, sort by name %.2f ms, same list again %.2f ms",
              keystroke, group, sort, reload);
        QVERIFY(keystroke < 10);
        QVERIFY(group < 10);
        QVERIFY(sort < 10);
    }

    // The page opened a second time, its pictures decoded: the first frame, then the frame
    // with the loaded rows.
    void opensWithWarmPictures()
    {
        QStandardPaths::setTestModeEnabled(true);
        loadFonts();
        kelmtest::FakeBackOffice office;
        QVERIFY(office.start());
        Config::install(kelmtest::peerConfig({.office = &office}));
        for (int i = 0; i < 50; ++i) {
            office.on("GET", u"images/p%1.png"_s.arg(i), kelmtest::FakeResponse::raw(200, kelmtest::plainPicture(i, 120), "image/png"));
        }
        kelmtest::FakeCatalogue catalogue;
        catalogue.setProducts(u"m-1"_s, catalogueJson(office));
        catalogue.install(office);
        DataProvider provider;
        DataProvider::setCurrent(&provider);
        QWidget window;
        window.resize(1080, 1920);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        window.show();
        QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);

        double first = 0;
        double loaded = 0;
        for (int round = 0; round < 2; ++round) {
            QElapsedTimer timer;
            timer.start();
            auto *page = new Products(u"m-1"_s, QString(), provider);
            column->addWidget(page);
            window.render(&frame);
            first = double(timer.nsecsElapsed()) / 1e6;
            QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), productCount, 20000);
            window.render(&frame);
            loaded = double(timer.nsecsElapsed()) / 1e6;
            settle(1500);
            delete page;
        }
        qInfo("opening with warm pictures: first frame %.2f ms, loaded rows drawn %.2f ms", first, loaded);
        QVERIFY(first < 100);
        DataProvider::setCurrent(nullptr);
    }
};

QTEST_MAIN(BenchProductList)
#include "productList.moc"
