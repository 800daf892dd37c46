#pragma once
// Choose the products of an option link among the loaded catalogue (DataProvider's products):
// a search, a group and category filter, and two ways of narrowing the offer.

#include "widgets/products/modals/productPickRows.h"

#include <QCoroTask>

#include <optional>

// Taps change `chosen` (the caller's, which must outlive the call) at once. True when "choose"
// was pressed, false when the sheet was dismissed. `many`: several may be chosen (check boxes).
// `excludeId` leaves that product out (an empty id none); `requireTypeId` true offers only
// products with an adding type, false only those without, none every product.
QCoro::Task<bool> subProductPickerModal(ProductHandles &chosen, bool many, QString title,
                                        std::optional<QString> excludeId = std::nullopt,
                                        std::optional<bool> requireTypeId = std::nullopt);
