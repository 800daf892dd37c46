#pragma once
// The time registration the manager's home opens: by day where the branch keeps balances,
// by periods elsewhere.

#include <QString>

class QWidget;

// Owned by the caller.
QWidget *attendancePage(bool keepsBalances, const QString &branchId);
