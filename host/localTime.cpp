/*
 * Fills in TZ on Linux when it is unset or empty.
 */
#include "localTime.h"

#include <cstdlib>

void prepareLocalTime()
{
#if defined(__linux__)
    const char *zone = std::getenv("TZ");
    if (zone == nullptr || *zone == '\0') {
        setenv("TZ", ":/etc/localtime", 1);
    }
#endif
}
