#pragma once
// Where the branch sheets lead: the branch page (to edit a branch or create one), and the
// pages that other features bring (a branch's products, its manager home, its menu order),
// shown as a page that names them until those features come.

#include <QCoroTask>
#include <QString>

class DataProvider;

// The branch page of `branchId`, or a new branch of `masterId` opening from the middle.
QCoro::Task<void> openBranchPage(QString branchId, QString masterId, bool isNew, DataProvider &provider);
// A page titled `name` with a back button, standing in for a screen not built yet.
QCoro::Task<void> openPlaceholderPage(QString name);

