#pragma once
// What the list models share when they follow a holder: a row is redrawn only when something it
// shows changed.

#include <QAbstractItemModel>
#include <QList>

#include <algorithm>

// Whether `a` and `b` show alike in every role of `model`; `value(item, role)` reads a role.
template <typename Item, typename Value>
bool showAlike(const QAbstractItemModel &model, const Item &a, const Item &b, Value value)
{
    const QList<int> roles = model.roleNames().keys();
    return std::all_of(roles.cbegin(), roles.cend(),
                       [&](int role) { return value(a, role) == value(b, role); });
}
