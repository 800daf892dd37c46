#pragma once
// The sheets of a business's product groups (its menus): the list, in which the caller
// chooses one and the owner adds, edits and orders them, and the detail sheet of one group.

#include "models/productGroup.h"
#include "widgets/products/modals/catalogueSheet.h"

// `hideSetting`: choose-only, without the edit and add buttons; a drag is shown, not sent.
QCoro::Task<CatalogueChoice<ProductGroup>> productGroupsModal(QString masterId, QString selectedId,
                                                              bool hideSetting = false);
