/*
 * Maps the id of a settings tile to the Branch fields it edits, by means of pointers to members.
 * Opening and closing hours come from a table of pairs, the order kinds from two fixed ids. An
 * unknown id gives null or an empty optional, so callers can try an id without knowing its kind.
 */
#include "widgets/manager/managerBranchEdits.h"

#include <array>

using namespace Qt::StringLiterals;

namespace managerBranchEdits {

namespace {

// The delivery hours' sheet is titled as the pickup hours' one.
const std::array<Hours, 3> hourTiles{{
    {u"open_or_close_hour"_s, u"time_settings"_s, &Branch::openHour, &Branch::closedHour, u"times"_s},
    {u"pickupTime"_s, u"pickupTimeSettings"_s, &Branch::pickupOpenHour, &Branch::pickupClosedHour, u"pickupTimes"_s},
    {u"deliveryTime"_s, u"pickupTimeSettings"_s, &Branch::deliveryOpenHour, &Branch::deliveryClosedHour,
     u"deliveryTimes"_s},
}};

}  // namespace

// The result points into the constant table, so the caller must not delete it.
const Hours *hours(const QString &tileId)
{
    for (const Hours &pair : hourTiles) {
        if (pair.tileId == tileId) {
            return &pair;
        }
    }
    return nullptr;
}

std::optional<HourPair> hoursOf(const Branch &branch, const QString &tileId)
{
    const Hours *pair = hours(tileId);
    if (!pair) {
        return std::nullopt;
    }
    return HourPair{branch.*(pair->open), branch.*(pair->close)};
}

void setHours(Branch &branch, const Hours &hours, HourPair pair)
{
    branch.*(hours.open) = pair.open;
    branch.*(hours.close) = pair.close;
}

// Returns which field to use, not its value: "isPickup" gives &Branch::isPickup, to be applied to
// a branch for reading or writing.
bool Branch::*orderKind(const QString &tileId)
{
    if (tileId == u"isPickup"_s) {
        return &Branch::isPickup;
    }
    return tileId == u"isDelivery"_s ? &Branch::isDelivery : nullptr;
}

std::optional<bool> orderKindOf(const Branch &branch, const QString &tileId)
{
    bool Branch::*kind = orderKind(tileId);
    // Applying a null member pointer would be undefined, so an unknown id ends here.
    if (!kind) {
        return std::nullopt;
    }
    return branch.*kind;
}

}  // namespace managerBranchEdits
