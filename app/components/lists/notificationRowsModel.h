#pragma once
// The notifications page's rows as one keyed list: each age group's heading followed by its
// notifications. A new page that lands in a group already shown inserts its rows only, and a
// notification read or opened out redraws its own row.

#include "components/lists/keyedListModel.h"
#include "models/customNotification.h"

#include <optional>

struct NotificationRow {
    QString key;    // the heading's title, or the group's title and the notification's id
    QString group;  // the group's title
    std::optional<CustomNotification> notification;  // none: the group's heading
};

class NotificationRowsModel : public KeyedListModel<NotificationRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the heading's title or the notification's content.
    enum Role {
        IsHeadingRole = Qt::UserRole + 1,
        IsReadRole,
        IsExpandedRole,
        DateRole,  // the date line as shown
        NameRole,
        ImageRole,
        TypeRole,
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

    // The rows of `groups`, in order: a notification without an id is keyed by its place in
    // its group.
    static QList<NotificationRow> rowsOf(const QList<CustomNotificationGroup> &groups);
    // The date line of a notification: the full date while opened out, else how long ago.
    static QString dateLine(const CustomNotification &notification);

protected:
    QString idOf(const NotificationRow &row) const override { return row.key; }
    QVariant value(const NotificationRow &row, int role) const override;
};
