#pragma once
// The branch page's texts of its values and its readings of what the editors answer: number
// ranges as "start:end", hours as "HH:mm-HH:mm" (prices go through core/typedNumber).

#include "models/branch.h"

#include <QList>
#include <QString>

#include <optional>

#include <utility>

namespace branchValues {

// The range sheet's answer "start:end"; fewer than two parts give 0 and 0.
std::pair<int, int> readRange(const QString &text);
// "08:00-22:30".
QString hoursText(Branch::Time open, Branch::Time close);
// "3-7".
QString rangeText(int start, int end);
// A table range a floor can have: from table 1 on, the first not above the last.
bool isTableRange(int start, int end);
// A new floor of the branch: the next number, and as many tables as the floor with the highest
// tables has, right after them (1 to 99 for a branch without floors).
BranchFloor nextFloor(const Branch &branch);
// The number of a floor among `others` that shares a table number with `floor`; none.
std::optional<int> overlappingFloor(const BranchFloor &floor, const QList<BranchFloor> &others);

}  // namespace branchValues
