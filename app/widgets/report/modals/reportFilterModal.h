#pragma once
// The report screen's sheets: the filter (a business and a branch, each chosen from a list
// sheet) and the grouping (by day, month or year). The filter sheet works on a copy and gives
// it back on "done"; a dismissed sheet leaves the caller's filter as it was.

#include "models/branch.h"
#include "models/master.h"
#include "models/reportFilter.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class DefaultTile;

namespace reportFilter {

constexpr qreal listRowHeight = 64;
constexpr int listTop = 76;
constexpr qreal listCap = 0.95;

// The first opening offers "all" and then the member's businesses (`masters`, as they are now).
void seed(ReportFilter &filter, const QList<std::shared_ptr<Master>> &masters);
// The business tapped: "all" clears the branch; a branch chosen before stays with another
// business.
void chooseMaster(ReportFilter &filter, std::shared_ptr<Master> master);

}  // namespace reportFilter

// The filter sheet over a copy of `filter`, seeded from `masters` when it has none; the copy
// on "done", nothing when dismissed.
QCoro::Task<std::optional<ReportFilter>> reportFilterModal(ReportFilter filter,
                                                           QList<std::shared_ptr<Master>> masters);
// The business list, marking the entries named `current`; the one tapped.
QCoro::Task<std::shared_ptr<Master>> reportFilterRestaurantsModal(QList<std::shared_ptr<Master>> masters,
                                                                   QString current);
QCoro::Task<std::shared_ptr<Branch>> reportFilterBranchesModal(QList<std::shared_ptr<Branch>> branches,
                                                                QString current);
// 0 by day, 1 by month, 2 by year.
QCoro::Task<std::optional<int>> reportChooseDateRange(int grouping);
