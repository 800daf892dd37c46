#pragma once
// Choose one product, or several, of the loaded catalogue (DataProvider's products, which the
// caller loads first): a search over the names, the chosen products first.

#include "widgets/products/modals/productPickRows.h"
#include "widgets/products/productsOpeners.h"
