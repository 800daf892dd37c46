// The owner's product list at 1,000 products with pictures: one search keystroke, a group
// filter and a sort each re-filter the list model; each should take under 10 ms.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_productList

#include "models/product.h"
#include "widgets/products/productRows.h"

#include <QElapsedTimer>
#include <QTest>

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
        const double keystroke = timed([&] { rows.setSearch(u"БУУЗ 1"_s); });
        const double group = timed([&] { rows.setGroupCategory(u"Бүлэг 3"_s, std::nullopt); });
        rows.setSearch(QString());
        rows.setGroupCategory(std::nullopt, std::nullopt);
        const double sort = timed([&] { rows.setSortMode(ProductRowsFilter::byName); });
        const double reload = timed([&] { model.assign(products()); });
        qInfo("search keystroke %.2f ms, group filter %.2f ms, sort by name %.2f ms, same list again %.2f ms",
              keystroke, group, sort, reload);
        QVERIFY(keystroke < 10);
        QVERIFY(group < 10);
        QVERIFY(sort < 10);
    }
};

QTEST_MAIN(BenchProductList)
#include "productList.moc"
