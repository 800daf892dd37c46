/*
 * Installs the organisation, material and stock tables of creating routes, one table after
 * another.
 */
#include "inventory/models/creatingRoutes.h"

#include "inventory/models/creating/inventoryTables.h"

void installInventoryCreatingRoutes()
{
    for (const CreatingTable &rows : {inventoryOrganisationRoutes(), inventoryMaterialRoutes(), inventoryStockRoutes()}) {
        creatingRoutes::install(rows);
    }
}
