// A body parsed in slices on several threads against the same body parsed whole: the first byte
// sets how far apart the cuts lie, the rest is the body. The slices must give the very value of
// the whole parse, or give up.

#include "fuzzInput.h"

#include "core/json.h"
#include "core/jsonParallel.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QByteArray body = fuzz::bytes(data + 1, size - 1);
    const std::optional<QJsonValue> sliced = json::detail::parseInSlices(body, 1 + data[0] % 16);
    if (!sliced) {
        return 0;
    }
    const Parsed<QJsonValue> whole = json::parse(body);
    if (!whole || *whole != *sliced) {
        std::abort();
    }
    return 0;
}
