#pragma once
// The inventory service's routes that create, each with how to find what it made, and its
// changes that make nothing twice (core/creatingRoutes.h): one table, in rows by what they make.

#include "core/creatingRoutes.h"

// The business, its branches and its people; the sign-in.
CreatingTable inventoryOrganisationRoutes();
// The catalogue the business takes into use or makes (groups, categories, materials, variants),
// its products and their recipes.
CreatingTable inventoryMaterialRoutes();
// Stock documents and counts, a count's end, and the issue of stock from sales.
CreatingTable inventoryStockRoutes();
