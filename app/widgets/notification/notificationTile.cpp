/*
 * Maps a notification to the options of one DefaultTile, for both the list and the detail sheet.
 * The inSheet flag switches the weight, the badge picture, the date line and the line limit.
 */
#include "widgets/notification/notificationTile.h"

#include "components/lists/notificationRowsModel.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myTextSpan.h"
#include "core/theme.h"

// A type without a case of its own gets the general notifications icon.
QChar notificationTypeIcon(NotificationType type)
{
    switch (type) {
    case NotificationType::vat: return Icons::receipt;
    case NotificationType::payment: return Icons::payments;
    case NotificationType::order: return Icons::restaurant;
    default: return Icons::notifications;
    }
}

DefaultTile *notificationTile(const CustomNotification &notification, const NotificationTileOptions &options)
{
    // Unread raises both weights together, to Bold and Normal instead of Medium and Light.
    const bool heavy = !notification.isRead && !options.inSheet;
    ExtendedString::InlineSpanOptions look;
    look.bold = heavy ? QFont::Bold : QFont::Medium;
    look.fontWeight = heavy ? QFont::Normal : QFont::Light;
    look.fontSize = 14;
    look.lineHeight = 20;
    const QColor typeColour = notification.iconColor();
    const bool picture = !notification.imgUrl.isEmpty();
    // With a picture the type's colour moves to the badge and the icon turns white; without one
    // the icon itself has the colour. The sheet gets no hint, since it prints the date in a row of
    // its own. The hint handler is set even without onDateTap, so it tests the callback first:
    // calling an empty std::function throws.
    DefaultTileOptions tile{
        .leadingType = picture ? LeadingType::networkImageTyped : LeadingType::icon,
        .image = notification.imgUrl,
        .badgeImage = options.inSheet ? notification.typeImgUrl : QString(),
        .icon = notificationTypeIcon(notification.type),
        .hint = options.inSheet ? QString() : NotificationRowsModel::dateLine(notification),
        .onHintTap = [onDateTap = options.onDateTap](const QVariant &) {
            if (onDateTap) {
                onDateTap();
            }
        },
        .onTap = options.onTap,
        .hintColor = Theme::colors().outline,
        .iconColor = picture ? QColor(Qt::white) : typeColour,
        .badgeColor = typeColour,
        .leadingSize = 56,
        .richTitleMaxLines = options.inSheet ? 100 : 3,
        .richTitle = ExtendedString::toInlineSpan(notification.content, look),
    };
    auto *row = new DefaultTile(tile);
    row->setAccessibleName(notification.content);
    return row;
}
