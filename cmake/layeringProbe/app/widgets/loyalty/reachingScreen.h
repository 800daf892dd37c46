#pragma once
// A screen that reaches into another feature folder past its openers header: the
// "layeringProbe" test expects the layering check to refuse the screen header and to let the
// openers header and widgets/common pass.

#include "widgets/common/staff/staffList.h"
#include "widgets/products/products.h"
#include "widgets/products/productsOpeners.h"
