/*
 * Flattens notification groups into one list of heading and item rows, and answers the view's
 * roles from them. An empty optional marks a heading, and value() branches on that before it reads
 * any notification field. The keys made in rowsOf() are what idOf() returns, so they have to tell
 * the rows apart.
 */
#include "components/lists/notificationRowsModel.h"

#include "core/myTextFormats.h"

using namespace Qt::StringLiterals;

QHash<int, QByteArray> NotificationRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "text"}, {IsHeadingRole, "isHeading"}, {IsReadRole, "isRead"},
            {IsExpandedRole, "isExpanded"}, {DateRole, "date"}, {NameRole, "name"},
            {ImageRole, "image"}, {TypeRole, "type"}};
}

QList<NotificationRow> NotificationRowsModel::rowsOf(const QList<CustomNotificationGroup> &groups)
{
    QList<NotificationRow> rows;
    for (const CustomNotificationGroup &group : groups) {
        rows.append({.key = group.title, .group = group.title, .notification = std::nullopt});
        for (qsizetype place = 0; place < group.items.size(); ++place) {
            const CustomNotification &item = group.items.at(place);
            // The prefixes keep the two kinds of key apart: the first item without an id gives #0,
            // while an item whose id is 0 gives =0.
            const QString id = item.id.isEmpty() ? u"#"_s + QString::number(place) : u"="_s + item.id;
            rows.append({.key = group.title + u'\n' + id, .group = group.title, .notification = item});
        }
    }
    return rows;
}

QString NotificationRowsModel::dateLine(const CustomNotification &notification)
{
    // An opened notification without a date also falls through to the short form.
    if (notification.isExpanded && notification.date) {
        return ExtendedDateTime::toyyyyMMddHHmmss(*notification.date);
    }
    return notification.myDate();
}

QVariant NotificationRowsModel::value(const NotificationRow &row, int role) const
{
    // Headings answer two roles; the rest get an invalid QVariant.
    if (!row.notification) {
        switch (role) {
        case Qt::DisplayRole: return row.group;
        case IsHeadingRole: return true;
        default: return {};
        }
    }
    const CustomNotification &item = *row.notification;
    switch (role) {
    case Qt::DisplayRole: return item.content;
    case IsHeadingRole: return false;
    case IsReadRole: return item.isRead;
    case IsExpandedRole: return item.isExpanded;
    case DateRole: return dateLine(item);
    case NameRole: return item.name;
    case ImageRole: return item.imgUrl;
    case TypeRole: return static_cast<int>(item.type);
    default: return {};
    }
}
