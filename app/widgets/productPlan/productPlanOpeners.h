#pragma once
// How other folders open a branch's sale plan.

#include <QString>

class QWidget;

// The sale plan of one branch, for the caller to push.
QWidget *makeProductPlan(QString branchId);
