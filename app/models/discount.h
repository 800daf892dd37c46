#pragma once
// A percentage off that a business grants on a product, a product group or a category, within
// a date range, a daily time window and some weekdays, optionally only in some branches.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// The link of a discount to one branch it is limited to.
struct DiscountBranch {
    QString discountId;  // empty while the discount is not created
    QString branchId;
    QString branchName;  // for display

    static Parsed<DiscountBranch> fromJson(const QJsonObject &json);
    // {"discountId", "branchId"}: the name is for display only.
    OrderedJson toMap() const;
};

struct Discount {
    std::optional<QString> id;  // none for a discount not yet created
    QString masterId;
    QString productId;  // empty unless a product discount
    QString groupId;
    QString groupName;
    QString categoryId;
    QString categoryName;
    double productPrice = 0;  // the product's sale price, for display
    QString requirment;  // the discount's name
    double percent = 0;
    bool isActive = false;
    std::chrono::microseconds startHours{};  // daily window, since midnight
    std::chrono::microseconds endHours{};
    QDateTime startDate;
    QDateTime endDate;
    QList<DiscountBranch> branches;  // none: every branch
    // Sunday 1, Monday 2, ... Saturday 64; 127 is every day.
    std::optional<int> weekdaysMask;

    static Parsed<Discount> fromJson(const QJsonObject &json);
    // A discount the owner starts: every day, the whole day, both dates `now`, nothing chosen.
    static Discount fresh(const QString &masterId, const QDateTime &now);

    // The body of a create and an update; display-only keys (names, the product price) stay out.
    OrderedJson toMap() const;
    OrderedJson toMapbranches() const;

    // The price after the discount; a percent outside 0..100 leaves the price whole.
    double discountedPrice() const;

    static QCoro::Task<MyResult> request(const QString &masterId);
    QCoro::Task<MyResult> requestCreate() const;
    // The whole record: no field-wise update here.
    QCoro::Task<MyResult> requestUpdate() const;
    static QCoro::Task<MyResult> requestDelete(const QString &id);
};

// The weekdays in the editor's order (Monday first), with their bits and names.
struct DiscountWeekday {
    int bit;
    QString shortName;
    QString name;
};
const QList<DiscountWeekday> &discountWeekdays();
constexpr int everyWeekday = 127;
// "Бүх өдөр" for none, 0 and 127, the work week and the weekend by name, else the short names
// of the days set, Monday first.
QString weekdaysText(std::optional<int> mask);

// A daily window's end as the back office stores it: "9:30:00.000000".
QString discountHoursText(std::chrono::microseconds duration);

Parsed<QList<Discount>> dataToDiscounts(const MyResult &result);
