#pragma once
// Tick one or more branches of the default business (what DataProvider holds; no request): the
// devices screen filters by one, the loyalty screens choose where a coupon or discount applies.

#include "models/branch.h"

#include <QCoroTask>

#include <memory>

using BranchHandles = QList<std::shared_ptr<Branch>>;

enum class BranchModalAnswer {
    dismissed,
    clear,   // "choose" with no branch ticked
    chosen,  // "choose": `chosen` holds the branches
};

// Each tap changes `chosen` (the caller's, which must outlive the call) at once: a ticked branch
// is appended, an unticked one leaves (every entry with its id), also when the sheet is then
// dismissed. Branches of another business stay in the list untouched.
QCoro::Task<BranchModalAnswer> branchModal(BranchHandles &chosen);
