#pragma once
// What the manager's home edits of its branch in place: three pairs of hours and two order
// kinds, each a tile, the fields of Branch it writes and the `field` its update names.

#include "components/modals/startAndEndTimePickerModal.h"
#include "models/branch.h"

#include <QString>

#include <optional>

namespace managerBranchEdits {

struct Hours {
    QString tileId;
    QString sheetTitleKey;
    Branch::Time Branch::*open;
    Branch::Time Branch::*close;
    QString field;
};

// The hours of that tile; none for another tile.
const Hours *hours(const QString &tileId);
std::optional<HourPair> hoursOf(const Branch &branch, const QString &tileId);
void setHours(Branch &branch, const Hours &hours, HourPair pair);

// The order kind switched by that tile ("isPickup", "isDelivery"); none for another tile.
bool Branch::*orderKind(const QString &tileId);
std::optional<bool> orderKindOf(const Branch &branch, const QString &tileId);

}  // namespace managerBranchEdits
