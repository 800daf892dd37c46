/*
 * Decides which products a picker offers, their order, what a search finds and what a tap does to
 * the chosen list. Choice is judged by product id, not by pointer, so another object with the same
 * id counts as chosen too.
 */
#include "widgets/products/modals/productPickRows.h"

#include <algorithm>

bool productPick::isChosen(const ProductHandles &chosen, const QString &id)
{
    return std::any_of(chosen.begin(), chosen.end(), [&id](const auto &product) { return product->id == id; });
}

ProductHandles productPick::sortedForPicking(ProductHandles offered, const ProductHandles &chosen)
{
    // Products with equal names keep their offered order, because the sort is stable. The list is
    // a copy, so the caller's order does not change.
    std::stable_sort(offered.begin(), offered.end(), [&chosen](const auto &a, const auto &b) {
        const bool aChosen = isChosen(chosen, a->id);
        const bool bChosen = isChosen(chosen, b->id);
        if (aChosen != bChosen) {
            return aChosen;
        }
        // QString's operator< compares UTF-16 code units.
        return a->name < b->name;
    });
    return offered;
}

bool productPick::matchesSearch(const Product &product, const QString &search)
{
    return product.name.toLower().contains(search.toLower());
}

void productPick::tap(ProductHandles &chosen, const std::shared_ptr<Product> &product, bool many)
{
    // Must be read before the list is cleared. With a single choice and A chosen, tapping A
    // empties the list and tapping B leaves only B; read later, A would be added again.
    const bool was = isChosen(chosen, product->id);
    if (!many) {
        chosen.clear();
    }
    if (was) {
        chosen.removeIf([&product](const auto &entry) { return entry->id == product->id; });
    } else {
        chosen.append(product);
    }
}

ProductHandles productPick::offeredSubProducts(const ProductHandles &products, const std::optional<QString> &excludeId,
                                               std::optional<bool> requireTypeId)
{
    ProductHandles offered;
    for (const std::shared_ptr<Product> &product : products) {
        const bool kept = !excludeId || excludeId->isEmpty() || *excludeId != product->id;
        // Compares the wanted answer with whether the product has a type: false against an empty
        // typeId is false == false, so the product is kept.
        const bool typed = !requireTypeId || *requireTypeId == !product->typeId.isEmpty();
        if (kept && typed) {
            offered.append(product);
        }
    }
    return offered;
}
