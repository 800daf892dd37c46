#pragma once
// Choose one product, or several, of the loaded catalogue (DataProvider's products, which the
// caller loads first): a search over the names, the chosen products first.

#include "widgets/products/modals/productPickRows.h"

#include <QCoroTask>

// Taps change `chosen` (the caller's, which must outlive the call) at once. True when "choose"
// was pressed, false when the sheet was dismissed. `manyReturn`: several may be chosen;
// `showImages`: each row shows the product's picture.
QCoro::Task<bool> productModal(ProductHandles &chosen, bool manyReturn = false, bool showImages = false);
