#pragma once
// The sheets of one group's product categories: the list, in which the caller chooses one and
// the owner adds, edits and orders them, and the detail sheet of one category.

#include "models/productGroup.h"
#include "widgets/products/modals/catalogueSheet.h"

#include <optional>

// Without `groupId` nothing is asked: the overlay says "Group ID is required." and no sheet
// opens. `hideSetting`: choose-only, without the edit and add buttons; a drag is still sent.
QCoro::Task<CatalogueChoice<ProductCategory>> productCategoriesModal(QString masterId, std::optional<QString> groupId,
                                                                     QString selectedId, bool hideSetting = false);
