#pragma once
// A percentage off that a business grants on a product, a product group or a category, within
// a date range, a daily time window and some weekdays, optionally only in some branches.

#include "core/myResult.h"
#include "core/parsed.h"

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
};

Parsed<QList<Discount>> dataToDiscounts(const MyResult &result);
