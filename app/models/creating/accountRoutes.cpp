// The member's own account makes no record twice: the back office keeps one account per phone,
// and the rest set a value (a password, a picture) or confirm a code.

#include "models/creating/creatingTables.h"

using namespace Qt::StringLiterals;

CreatingTable accountRoutes()
{
    return {.creating = {},
            .repeatable = {{.route = u"member/signup"_s},
                           {.route = u"member/phone/approve"_s},
                           {.route = u"member/password"_s},
                           {.route = u"member/password/update"_s},
                           {.route = u"member/image"_s},
                           {.route = u"ebarimt/approveQr"_s}}};
}
