/*
 * Paints a fixed sample of product tiles straight onto one widget. The constructor walks a table
 * that pairs each template with a rectangle and turns every row into a made-up product, the tile
 * for that product and its place. These go into three parallel lists, and the paint event walks
 * the lists by one shared index. The fill flag reaches the tiles only through the style they are
 * created with.
 */
#include "productTiles.h"

#include "core/fonts.h"
#include "widgets/menu/products/productStaggered.h"
#include "widgets/menu/products/templateTiles.h"
#include "widgets/menu/products/tileForModel.h"

#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// The index varies the fields so that neighbouring tiles show different states. For i = 3 the
// price is 14000, the discounted price 11500, there is a subtitle and a best-seller mark, and
// calories are 0; for i = 0 the price is 12500 with no discount or subtitle, and calories are 320.
Product galleryProduct(MenuModel model, int i)
{
    static const QStringList names{u"Банштай шөл"_qs, u"Хуушуур"_qs, u"Цуйван"_qs, u"Бууз"_qs,
                                   u"Гурилтай шөл"_qs, u"Шарсан тахиа"_qs, u"Сүүтэй цай"_qs,
                                   u"Бургер"_qs, u"Лимонад"_qs};
    Product product;
    product.id = QString::number(i);
    // Wraps around the nine names, so the tenth product, i = 9, takes the first name again.
    product.name = names.at(i % names.size());
    product.subTitle = i % 2 ? u"Халуун"_qs : QString();
    product.note = u"Гар аргаар хийсэн, шинэхэн мах"_qs;
    product.portion = u"350гр"_qs;
    product.model = model;
    product.price = product.priceWithDefaults = 12500 + 500 * i;
    product.discountedPrice = i % 2 ? product.price - 2500 : product.price;
    product.bestSeller = i % 3 == 0;
    product.calories = i % 2 ? 0 : 320 + i;
    return product;
}

class GalleryTiles : public QWidget {
public:
    explicit GalleryTiles(bool fill)
    {
        setAutoFillBackground(true);
        // A palette made from a single colour uses it for the window background too, which is what
        // the automatic fill paints.
        setPalette(QColor::fromRgba(0xFFF7F8FA));
        resize(1280, 1360);
        TileStyle style;
        style.fill = fill;
        style.screenWidth = 1280;
        style.safeWidth = 640;
        const QList<std::pair<MenuModel, QRectF>> layout{
            {MenuModel::r1W1H1, {16, 16, 400, 400}},   {MenuModel::r1W2H1, {432, 16, 560, 200}},
            {MenuModel::r1W7H2, {432, 232, 560, 184}}, {MenuModel::staggered, {1008, 16, 256, 400}},
            {MenuModel::r1W3H1, {16, 432, 600, 120}},  {MenuModel::r2W1H1, {632, 432, 300, 300}},
            {MenuModel::r2W2H3h, {948, 432, 316, 470}}, {MenuModel::r2W2H3f, {16, 568, 300, 450}},
            {MenuModel::r3W1H1, {332, 568, 284, 284}}, {MenuModel::r4W1H1, {632, 748, 200, 200}},
            {MenuModel::r3W2H3, {332, 868, 284, 420}}, {MenuModel::list, {632, 964, 632, 72}},
        };
        int i = 0;
        for (const auto &[model, rect] : layout) {
            m_products.append(galleryProduct(model, i++));
            // The tile is picked by the product's model, so the product has to be in the list
            // before this call.
            m_tiles.push_back(tileForModel(m_products.last(), style));
            m_rects.append(rect);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < m_tiles.size(); ++i) {
            // The 2 is the number of units in the cart. The casts are there because the vector
            // counts in size_t and the Qt lists in a signed type.
            m_tiles.at(i)->paint(painter, m_rects.at(int(i)), {m_products.at(int(i)), 2});
        }
    }

private:
    // Entry i of these three lists describes one tile; they must grow together or the paint event
    // reads past an end.
    QList<Product> m_products;
    std::vector<std::unique_ptr<ProductTile>> m_tiles;
    QList<QRectF> m_rects;
};

}  // namespace

QWidget *productTilesPage(bool fill)
{
    return new GalleryTiles(fill);
}
