/*
 * Words a read error and builds its path from the innermost key outwards.
 */
#include "core/parsed.h"

QString ParseError::message() const
{
    if (path.isEmpty()) {
        return reason;
    }
    return QStringLiteral("\"%1\": %2").arg(path, reason);
}

ParseError ParseError::under(const QString &key) const
{
    if (path.isEmpty()) {
        return {key, reason};
    }
    // An index joins without a dot: under "items", [2].price becomes items[2].price, while price
    // becomes items.price.
    const QString separator = path.startsWith(u'[') ? QString() : QStringLiteral(".");
    return {key + separator + path, reason};
}
