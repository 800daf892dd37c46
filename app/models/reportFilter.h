#pragma once
// The report screen's choice of business and branch and its grouping settings.

#include "models/branch.h"
#include "models/master.h"

#include <QList>
#include <QString>

#include <memory>

struct ReportFilter {
    // Offered by the filter sheet, which fills an empty list itself.
    QList<std::shared_ptr<Master>> masters;
    std::shared_ptr<Master> master;  // none: all businesses
    std::shared_ptr<Branch> branch;  // none: all branches
    // Separate the report by business or by branch; the screens always leave them off.
    bool allMaster = false;
    bool allBranch = false;
    // 0 by day, 1 by month, 2 by year.
    int revenueGrouping = 1;
    int productGrouping = 1;
    bool showMasterSeparation = true;
    bool showBranchSeparation = true;

    explicit ReportFilter(QList<std::shared_ptr<Master>> masters = {});

    // The chosen one's name, or the translation of "all".
    QString masterName() const;
    QString branchName() const;
    // An entry for all branches (no id, no business), then the chosen business's branches.
    QList<std::shared_ptr<Branch>> branches() const;
};
