#pragma once
// The signed-in member's in-app notifications: fetched a page at a time, grouped by age by
// DataProvider and shown by the notifications page.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/parsed.h"
#include "models/paging.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct CustomNotification {
    QString id;  // empty when the server gives none
    QString name;
    QString content;  // may carry the rich-text marks of the UI kit
    std::optional<QDateTime> date;
    bool isRead = false;
    // For vat, payment and order: the id of the sale it is about.
    QString route;
    NotificationType type = NotificationType::none;
    QString imgUrl;
    QString typeImgUrl;
    // The list shows the full date while it is set; never read from JSON.
    bool isExpanded = false;

    // The flags take JSON true or any text "true" in any letter case, everything else is false;
    // "type" takes an integer or an integer text (commas dropped), anything else is none, but
    // an index outside the kinds fails, as does a "date" that is no ISO-8601 text.
    static Parsed<CustomNotification> fromJson(const QJsonObject &json);

    QColor iconColor() const;
    // How long ago, by calendar fields of the clock's now and of `date`: "now", "12 minutes
    // ago", "Yesterday 09:30", "3 days ago", or the full date for another month; empty without
    // a date.
    QString myDate() const;

    // Marks it read.
    static QCoro::Task<MyResult> requestRead(const CustomNotification &notification);
};

struct CustomNotificationPaging {
    Paging paging;
    QList<CustomNotification> items;  // in the server's order

    static Parsed<CustomNotificationPaging> fromJson(const QJsonObject &json);

    // One page of 20, counted from 1. An expired sign-in comes back as a failure instead of
    // signing in again.
    static QCoro::Task<MyResult> request(int page);
};

// Notifications of one age ("new", "today", ...) under its translated heading.
struct CustomNotificationGroup {
    QString title;
    QList<CustomNotification> items;
};

Parsed<CustomNotificationPaging> dataToCustomNotificationPaging(const MyResult &result);
