#pragma once
// How other folders open the owner's branch screens: the branches sheet and a branch's page.

#include "models/branch.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class DataProvider;
class QWidget;

// The branches of a business as a sheet that several screens open, each with its mode: edit a
// branch or create one (the default), choose one (the chosen branch comes back), or go from a
// branch to its pickup menu, its manager home or its menu order. Without `isShowMenu` the sheet
// lists the default business's branches as the business list holds them (after putting the
// given or loaded list there) and follows that list while it is open.
struct BranchesModalOptions {
    QList<Branch> branches{};  // empty: loaded for the business
    QString chosenName{};      // choose mode: the row of this name is marked
    bool isChoose = false;
    bool isManager = false;
    bool isMaster = false;  // the branch's menu order
    bool isShowCreateButton = true;
    bool isShowMenu = false;  // the branch's menu for pickup
    bool isShowTimes = false;
    QString subTitle{};
};

// A tap follows the first mode set: isChoose, isShowMenu, isManager, isMaster, else the branch
// page. Completes with the chosen branch in choose mode, else with none once closed.
QCoro::Task<std::optional<Branch>> branchesModal(QString masterId, BranchesModalOptions options,
                                                 DataProvider &provider);
// The page of one branch (`isNew`: a new branch of `masterId`), for the caller to push.
QWidget *makeBranchPage(QString branchId, QString masterId, bool isNew, DataProvider &provider);
