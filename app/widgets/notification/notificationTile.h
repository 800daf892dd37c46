#pragma once
// A notification as a list row (the page's and the detail sheet's): its type's icon in the
// type's colour, or its picture with the type in a badge; the content in the word markup, set
// heavier while unread; the date line under it.

#include "models/customNotification.h"

#include <functional>

class DefaultTile;

struct NotificationTileOptions {
    bool inSheet = false;  // the sheet's: the badge shows the type's picture, the text is never heavy
    std::function<void()> onTap{};
    std::function<void()> onDateTap{};
};

DefaultTile *notificationTile(const CustomNotification &notification, const NotificationTileOptions &options);
// The icon of a notification's type.
QChar notificationTypeIcon(NotificationType type);
