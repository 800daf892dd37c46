#pragma once
// What the list models share when they follow a holder: a row is redrawn only when something it
// shows changed.

#include <QList>

#include <algorithm>

// Whether `a` and `b` show alike in every one of `roles` (a model's roleNames().keys(), read
// once per pass); `value(item, role)` reads a role.
template <typename Item, typename Value>
bool showAlike(const QList<int> &roles, const Item &a, const Item &b, Value value)
{
    return std::all_of(roles.cbegin(), roles.cend(),
                       [&](int role) { return value(a, role) == value(b, role); });
}
