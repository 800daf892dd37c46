#pragma once
// The sheet that creates, edits or deletes one product category: its name and rank. It edits
// the category it is given, field by field; a dismissed sheet keeps those edits. The category
// stays in its group.

#include "models/productGroup.h"
#include "widgets/products/modals/catalogueDetail.h"

// A new category (empty id) is created for `masterId`.
QCoro::Task<DetailAnswer<ProductCategory>> productCategoryDetailModal(ProductCategory &category,
                                                                      QString masterId = {});
