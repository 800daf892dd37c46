#pragma once
// Order rows as the back office sends them: one sale line with its order's header.

#include <QJsonObject>
#include <QString>

#include <initializer_list>
#include <utility>

namespace kitchenTest {

// A paid eat-in line of order `no` from a desktop; `changes` set or replace keys.
QJsonObject orderRow(const QString &no, const QString &itemId,
                     std::initializer_list<std::pair<QString, QJsonValue>> changes = {});

}  // namespace kitchenTest
