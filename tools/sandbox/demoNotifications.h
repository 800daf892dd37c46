#pragma once
// The member's demo notifications: 45 over the last two months, newest first, of every kind,
// some read and a few without a date, the sale ones leading to the demo sales.

#include <QDateTime>
#include <QJsonArray>

namespace sandbox {

QJsonArray demoNotifications(const QJsonArray &sales, const QDateTime &now);

}  // namespace sandbox
