#pragma once
// What every counter of the cart agrees on about a line. Lines made here leave their set ids
// absent; lines that came back from the server may carry them as empty texts, so both mean
// "none" everywhere.

#include "models/memberSale.h"

#include <QString>

#include <optional>

namespace cartLine {

inline bool present(const std::optional<QString> &id)
{
    return id && !id->isEmpty();
}

// None and empty text alike become none.
inline std::optional<QString> normalized(const std::optional<QString> &id)
{
    return present(id) ? id : std::nullopt;
}

inline bool sameId(const std::optional<QString> &a, const std::optional<QString> &b)
{
    return normalized(a) == normalized(b);
}

// A plain line or the root of a set; option lines belong to a parent.
inline bool isTopLevel(const MemberSaleItem &line)
{
    return !present(line.parentId);
}

// Ordered quantities count whole units: 2.5 counts 2.
inline int wholeUnits(double qty)
{
    return static_cast<int>(qty);
}

}  // namespace cartLine
