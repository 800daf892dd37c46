#pragma once
// The sheets of a business's product groups (its menus): the list, in which the caller
// chooses one and the owner adds, edits and orders them, and the detail sheet of one group.

#include "models/productGroup.h"
#include "widgets/products/modals/catalogueSheet.h"
#include "widgets/products/productsOpeners.h"
