#pragma once
// The sheets of a business's adding types (the option groups of its products): the list, in
// which the caller chooses one and the owner adds, edits and orders them, and the detail sheet
// of one type.

#include "models/addingType.h"
#include "widgets/products/modals/catalogueSheet.h"

// `hideSetting`: choose-only, without the edit and add buttons; a drag is shown, not sent.
QCoro::Task<CatalogueChoice<AddingType>> productTypesModal(QString masterId, QString selectedId,
                                                           bool hideSetting = false);
