/*
 * Sorts notifications into five fixed groups and returns those that are not empty. ageBounds
 * computes four limits from now, and ageOf returns the position of the first limit a date lies
 * after. That position is also the index into the group array, so limits and titles must stay in
 * the same order.
 */
#include "providers/notificationGroups.h"

#include "localize/lang.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int ageCount = 5;

// The lower bounds of the first four ages; anything not later than the last is "earlier".
std::array<QDateTime, ageCount - 1> ageBounds(const QDateTime &now)
{
    constexpr qint64 day = 24 * 3600;
    const QDate today = now.date();
    // On a Wednesday at 15:00, dayOfWeek is 3, so the third limit lies two days back, on Monday at
    // 15:00.
    return {now.addSecs(-3600), QDateTime(today, QTime(0, 0)),
            now.addSecs(-(today.dayOfWeek() - 1) * day),
            QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0))};
}

int ageOf(const CustomNotification &notification, const std::array<QDateTime, ageCount - 1> &bounds)
{
    if (!notification.date) {
        return ageCount - 1;
    }
    // The comparison is strict: a date equal to a limit falls through to the next one. With no
    // match the distance is 4, the index of "earlier". A date in the future lies after the first
    // limit and counts as new.
    const auto later = std::find_if(bounds.cbegin(), bounds.cend(), [&](const QDateTime &bound) {
        return *notification.date > bound;
    });
    return static_cast<int>(later - bounds.cbegin());
}

bool alreadyListed(const CustomNotificationGroup &group, const CustomNotification &notification)
{
    return !notification.id.isEmpty()
        && std::any_of(group.items.cbegin(), group.items.cend(),
                       [&](const CustomNotification &n) { return n.id == notification.id; });
}

}  // namespace

QList<CustomNotificationGroup> groupNotificationsByAge(const QList<CustomNotification> &list,
                                                       const QDateTime &now)
{
    std::array<CustomNotificationGroup, ageCount> groups{
        CustomNotificationGroup{Lang::get(u"new"_s), {}},
        CustomNotificationGroup{Lang::get(u"today"_s), {}},
        CustomNotificationGroup{Lang::get(u"this_7_days"_s), {}},
        CustomNotificationGroup{Lang::get(u"this_month"_s), {}},
        CustomNotificationGroup{Lang::get(u"earlier"_s), {}}};
    const auto bounds = ageBounds(now);
    for (const CustomNotification &notification : list) {
        CustomNotificationGroup &group = groups.at(ageOf(notification, bounds));
        if (!alreadyListed(group, notification)) {
            group.items.append(notification);
        }
    }
    QList<CustomNotificationGroup> listed;
    for (CustomNotificationGroup &group : groups) {
        if (!group.items.isEmpty()) {
            listed.append(std::move(group));
        }
    }
    return listed;
}
