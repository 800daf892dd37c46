#pragma once
// Shared values and helpers of the core: `utils::` holds module-level values, `Utils` the
// process-wide settings and common operations.

#include <QStringList>

namespace utils {

// The supported languages, in this order; also the translation files that are loaded.
inline const QStringList languages = {
    QStringLiteral("en"), QStringLiteral("mn"), QStringLiteral("es"), QStringLiteral("fr"),
    QStringLiteral("it"), QStringLiteral("ja"), QStringLiteral("kk"), QStringLiteral("ko"),
    QStringLiteral("ru"), QStringLiteral("zh")};

}  // namespace utils
