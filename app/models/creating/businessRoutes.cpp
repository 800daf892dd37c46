#include "models/creating/creatingTables.h"

using namespace Qt::StringLiterals;

CreatingTable businessRoutes()
{
    // A logo and a product's visibility are set, not added.
    return {.creating = {},
            .repeatable = {{.route = u"master/logo"_s},
                           {.verb = HttpRequestType::get, .route = u"branch/menu/item/visible"_s}}};
}
