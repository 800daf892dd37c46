#pragma once
// What the product pickers share: the products offered, their order, the search, the taps that
// change the caller's chosen list, and the rows' model (painted by CatalogueCard). The pickers
// offer the app-wide product objects themselves, so a chosen product is the caller's too.

#include "models/product.h"

#include <memory>
#include <optional>

using ProductHandles = QList<std::shared_ptr<Product>>;

namespace productPick {

bool isChosen(const ProductHandles &chosen, const QString &id);
// Chosen products first, then the others; within each part by name, code unit by code unit
// (no locale: "B…" before "a…" before "b…").
ProductHandles sortedForPicking(ProductHandles offered, const ProductHandles &chosen);
// The name holds the search text, both lower-cased; the empty text matches everything.
bool matchesSearch(const Product &product, const QString &search);
// A tap on `product`: one choice at most unless `many`; a chosen product leaves the list (every
// entry with its id), another joins it at the end.
void tap(ProductHandles &chosen, const std::shared_ptr<Product> &product, bool many);
// The sub-product picker's offer: without the product `excludeId` (an empty id excludes none),
// and with `requireTypeId` only products with a type (true) or only those without (false).
ProductHandles offeredSubProducts(const ProductHandles &products, const std::optional<QString> &excludeId,
                                  std::optional<bool> requireTypeId);

}  // namespace productPick

// One row of a picker: the product, its picture when the picker shows them, and whether it is
// chosen (shown by CatalogueRowsModel).
struct ProductPickRow {
    QString id;
    QString name;
    QString picture;
    bool selected = false;
    std::shared_ptr<Product> product;
};
