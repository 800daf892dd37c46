#pragma once
// The sheets of one group's product categories: the list, in which the caller chooses one and
// the owner adds, edits and orders them, and the detail sheet of one category.

#include "models/productGroup.h"
#include "widgets/products/modals/catalogueSheet.h"
#include "widgets/products/productsOpeners.h"
