// The installation's settings file: read into settings with every problem reported, never a
// crash.

#include "fuzzInput.h"

#include "core/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeScratch(QStringLiteral("settings.json"), fuzz::bytes(data, size));
    QStringList errors;
    (void)Config::load(path, &errors);
    return 0;
}
