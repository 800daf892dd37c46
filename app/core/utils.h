#pragma once
// The core's `utils` module: `utils::` holds module-level values (languages, screen metrics,
// input masks, formats), `Utils` the process-wide settings and common operations.

#include "core/formats.h"
#include "core/inputMasks.h"
#include "core/metrics.h"
#include "core/parsed.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace utils {

// The supported languages, in this order; also the translation files that are loaded.
inline const QStringList languages = {
    QStringLiteral("en"), QStringLiteral("mn"), QStringLiteral("es"), QStringLiteral("fr"),
    QStringLiteral("it"), QStringLiteral("ja"), QStringLiteral("kk"), QStringLiteral("ko"),
    QStringLiteral("ru"), QStringLiteral("zh")};

}  // namespace utils

class Utils {
public:
    Utils() = delete;

    // At least eight characters with a capital and a small Latin letter and a digit.
    static bool validatePassword(const QString &text);
    // Eight digits, optionally after "+9" or "09".
    static bool validatePhone(const QString &text);

    // "hours:minutes:seconds" as JSON carries times of day and durations (08:30:00,
    // 00:15:00.5); missing leading parts count 0, parts before the hours are ignored, seconds
    // are taken to the nearest microsecond. Nothing gives zero; a part that is not a number (or
    // one too large to hold) fails.
    static Parsed<std::chrono::microseconds> parseDuration(const std::optional<QString> &text);
    // Whole hours (not wrapped at 24), minutes and seconds, two digits at least: "26:03:04".
    static QString durationToString(std::chrono::microseconds duration);

    // Run first at start-up, before the preferences store is opened: deletes the store's file
    // when it is empty, not a JSON object or unreadable JSON, so the store starts empty instead
    // of failing. Never fails.
    static void recoverCorruptedSharedPreferences();
    static void recoverCorruptedSharedPreferences(const QString &path);

    // Sizes of the root window (core/metrics.h).
    static double screenMinSize();
    // Scaled from a design 390 wide, growing no further than a 600-wide window gives.
    static double dynamicSize(double x);
    // Scaled by the window's area; half as large again unless its shorter side is above 1000.
    static double dynamicSize1(double x);
};
