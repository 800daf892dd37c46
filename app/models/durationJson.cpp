/*
 * Reads a duration text with Utils::parseDuration and records a bad one as a failure of the
 * caller's reader, returning zero.
 */
#include "models/durationJson.h"

#include "core/utils.h"

namespace json {

std::chrono::microseconds readDuration(Reader &r, const char *key)
{
    const std::optional<QString> text = r.nullable<QString>(key);
    if (!r.ok()) {
        return {};
    }
    Parsed<std::chrono::microseconds> duration = Utils::parseDuration(text);
    if (!duration) {
        r.fail(key, duration.error().reason);
        return {};
    }
    return *duration;
}

}  // namespace json
