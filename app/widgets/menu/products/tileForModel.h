#pragma once
// Which tile a product gets, by its template (MenuModel).

#include "widgets/common/productTiles/productTile.h"

#include <memory>

std::unique_ptr<ProductTile> tileForModel(const Product &product, const TileStyle &style);
