#pragma once
// The sheet of one floor: its number and table range, saved with the floor's own request
// (created when it has no id yet, updated otherwise), and deleted after a question. It edits a
// copy: what it answers is the floor as the back office keeps it, so a dismissed sheet changes
// nothing. A range that does not start at table 1 or ends before it starts, a number another
// floor of the branch has, and tables another floor has, are refused before anything is sent.

#include "models/branchFloor.h"

#include <QCoroTask>
#include <QList>

#include <optional>

struct FloorSheetAnswer {
    enum class Kind { saved, deleted };
    Kind kind = Kind::saved;
    BranchFloor floor;  // saved: as kept; deleted: the floor that went
};

// `others`: the branch's other floors.
QCoro::Task<std::optional<FloorSheetAnswer>> floorDetailModal(BranchFloor floor, QList<BranchFloor> others);
