#pragma once
// The sheet that creates, edits or deletes one product group: its name, rank and icon. It edits
// the group it is given, field by field; a dismissed sheet keeps those edits.

#include "models/productGroup.h"
#include "widgets/products/modals/catalogueSheet.h"

// A new group (empty id) is created for `masterId`.
QCoro::Task<DetailAnswer<ProductGroup>> productGroupDetailModal(ProductGroup &group,
                                                                QString masterId = {});
