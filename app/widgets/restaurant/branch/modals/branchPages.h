#pragma once
// Where the branch sheets lead of their own: the branch page, to edit a branch or create one.

#include <QCoroTask>
#include <QString>

class DataProvider;

// The branch page of `branchId`, or a new branch of `masterId` opening from the middle.
QCoro::Task<void> openBranchPage(QString branchId, QString masterId, bool isNew, DataProvider &provider);

