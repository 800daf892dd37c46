#pragma once
// The sheet that creates, edits or deletes one adding type: its name, rank, the fewest and the
// most options to pick (none: no limit) and whether several may be picked. It edits the type it
// is given, field by field; a dismissed sheet keeps those edits. The two limits are not checked
// against each other.

#include "models/addingType.h"
#include "widgets/products/modals/catalogueDetail.h"

// A new type (empty id) is created for `masterId`.
QCoro::Task<DetailAnswer<AddingType>> productTypeDetailModal(AddingType &type, QString masterId = {});

// What the most-options tile shows: the number, or "unlimited" for none and for 0.
QString maxSelectText(const std::optional<int> &maxSelect);
