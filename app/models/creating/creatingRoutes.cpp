/*
 * Builds all five route tables first, then installs them one by one, sales first.
 */
#include "models/creating/creatingTables.h"

void installCreatingRoutes()
{
    for (const CreatingTable &rows : {saleRoutes(), staffRoutes(), catalogueRoutes(), businessRoutes(), accountRoutes()}) {
        creatingRoutes::install(rows);
    }
}
