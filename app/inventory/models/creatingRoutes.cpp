#include "inventory/models/creatingRoutes.h"

#include "core/creatingRoutes.h"

using namespace Qt::StringLiterals;

void installInventoryCreatingRoutes()
{
    // A sign-in and its renewal make no record.
    const CreatingTable rows{.creating = {},
                             .repeatable = {{.api = RequestApi::inventory, .route = u"authenticate"_s},
                                            {.api = RequestApi::inventory, .route = u"refresh-token"_s}}};
    creatingRoutes::install(rows);
}
