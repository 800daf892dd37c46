// The preferences file: the start-up repair, then the store opened on what it left, then every
// key read with every getter.

#include "fuzzInput.h"

#include "core/preferences.h"
#include "core/utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    const QString path =
        fuzz::writeScratch(QStringLiteral("shared_preferences.json"), fuzz::bytes(data, size));
    Utils::recoverCorruptedSharedPreferences(path);
    Preferences &preferences = Preferences::instance();
    preferences.open(path);
    for (const QString &key : {preferenceKeys::language, preferenceKeys::isDark, preferenceKeys::cartAnimation,
                               preferenceKeys::appMode, preferenceKeys::isFullScreen,
                               preferenceKeys::isVertical, preferenceKeys::deviceCode}) {
        (void)preferences.contains(key);
        (void)preferences.getString(key);
        (void)preferences.getBool(key);
        (void)preferences.getInt(key);
    }
    return 0;
}
