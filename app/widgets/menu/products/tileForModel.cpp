/*
 * Chooses the tile class by the product's model and hands the caller ownership of a new tile.
 * Models that share a class can differ by a constructor argument: Product4x2 gets 6 or 2 note
 * lines.
 */
#include "widgets/menu/products/tileForModel.h"

#include "widgets/menu/products/productStaggered.h"
#include "widgets/menu/products/templateTiles.h"

std::unique_ptr<ProductTile> tileForModel(const Product &product, const TileStyle &style)
{
    switch (product.model) {
    case MenuModel::r1W2H1:
        return std::make_unique<Product4x2>(style, 6);
    case MenuModel::r1W7H2:
        return std::make_unique<Product4x2>(style, 2);
    case MenuModel::r1W3H1:
        return std::make_unique<Product4x3x1>(style);
    case MenuModel::r2W1H1:
    case MenuModel::r2W2H3f:
        return std::make_unique<Product2xn>(style);
    case MenuModel::r2W2H3h:
        return std::make_unique<Product2x3b>(style);
    case MenuModel::r3W1H1:
    case MenuModel::r3W2H3:
        return std::make_unique<Product3xn>(style);
    case MenuModel::r4W1H1:
        return std::make_unique<Product1x1>(style);
    case MenuModel::staggered:
        return std::make_unique<ProductStaggered>(style);
    case MenuModel::list:
        return std::make_unique<ProductList>(style, 8);
    case MenuModel::r1W1H1:
    case MenuModel::simple:
    case MenuModel::dynamic:
        break;
    }
    // The three models that break end here, as would a value outside the enumerators, so the
    // result is never null.
    return std::make_unique<Product4x4>(style);
}
