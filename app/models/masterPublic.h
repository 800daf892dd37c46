#pragma once
// One business of the public list that customers browse to order for pickup.

#include "core/parsed.h"

#include <QJsonObject>
#include <QString>

#include <chrono>
#include <optional>

struct MasterPublic {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> hint;  // short description
    std::optional<QString> logoUrl;
    std::chrono::microseconds openHour{};  // since midnight; zero when the answer has none
    std::chrono::microseconds closeHour{};

    static Parsed<MasterPublic> fromJson(const QJsonObject &json);

    // "open" alone when both hours read the same, else "open" or "closed" at the clock's time
    // (to the minute) with the hours: "open | 09:00-22:00". A closing hour before the opening
    // hour does not pass midnight: such a business reads closed all day.
    QString times() const;
};
