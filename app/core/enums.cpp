#include "core/enums.h"

namespace enumdetail {

// Out of line so that every enum shares one copy of the conversion.
QString toQString(std::string_view name)
{
    return QLatin1StringView(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace enumdetail
