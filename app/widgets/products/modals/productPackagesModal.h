#pragma once
// Choose the take-away container of a product among the container products of the loaded
// catalogue (DataProvider's products); the list follows the catalogue while the sheet is open.

#include "models/product.h"

#include <QCoroTask>

#include <optional>

// The chosen container's id, or "clear" when none is chosen; nothing when dismissed. The header's
// clear button empties `product`'s container id at once (the product must outlive the call).
QCoro::Task<std::optional<QString>> productPackagesModal(Product &product);
