/*
 * Turns branch values into short texts and reads number ranges back, without keeping state.
 * nextFloor proposes a range, while isTableRange and overlappingFloor test one and leave the
 * reaction to the caller.
 */
#include "widgets/restaurant/branch/branchValues.h"

#include "core/myTextFormats.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace branchValues {

namespace {

constexpr int highestTableNo = 9999;

}  // namespace

std::pair<int, int> readRange(const QString &text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2) {
        return {0, 0};
    }
    // A part that is not a number reads as 0, and parts after the second are ignored.
    return {parts.at(0).toInt(), parts.at(1).toInt()};
}

QString hoursText(Branch::Time open, Branch::Time close)
{
    return ExtendedDuration::toHHmm(open) + u'-' + ExtendedDuration::toHHmm(close);
}

QString rangeText(int start, int end)
{
    return QString::number(start) + u'-' + QString::number(end);
}

bool isTableRange(int start, int end)
{
    return start >= 1 && start <= end;
}

BranchFloor nextFloor(const Branch &branch)
{
    BranchFloor fresh{.id = {}, .branchId = branch.id, .floorNo = branch.newFloorNo(), .startTableNo = 1, .endTableNo = 99};
    if (branch.floors.isEmpty()) {
        return fresh;
    }
    const auto last = std::max_element(branch.floors.cbegin(), branch.floors.cend(), [](const BranchFloor &a, const BranchFloor &b) {
        return a.endTableNo < b.endTableNo;
    });
    // After a floor with tables 25 to 40 this gives 16, so the new floor gets 41 to 56.
    const int tables = qMax(1, last->endTableNo - last->startTableNo + 1);
    // The range sheet takes four digits.
    fresh.startTableNo = qMin(last->endTableNo + 1, highestTableNo);
    // The cap can shorten a floor: after 9980 to 9995 the next is 9996 to 9999.
    fresh.endTableNo = qMin(fresh.startTableNo + tables - 1, highestTableNo);
    return fresh;
}

std::optional<int> overlappingFloor(const BranchFloor &floor, const QList<BranchFloor> &others)
{
    for (const BranchFloor &other : others) {
        if (floor.startTableNo <= other.endTableNo && other.startTableNo <= floor.endTableNo) {
            return other.floorNo;
        }
    }
    return std::nullopt;
}

}  // namespace branchValues
