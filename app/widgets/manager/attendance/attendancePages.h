#pragma once
// The time registration the manager's home opens: by day where the branch keeps balances,
// by periods elsewhere.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

class PullToRefresh;
class QWidget;
class ScreenState;

// Owned by the caller.
QWidget *attendancePage(bool keepsBalances, const QString &branchId);

// What both registration pages are built on: `content` in a state view inside a pull area that
// runs `refresh`, owned by `page`.
struct AttendanceArea {
    PullToRefresh *pull = nullptr;
    ScreenState *state = nullptr;
};
AttendanceArea attendanceArea(QWidget *content, std::function<QCoro::Task<void>()> refresh, QWidget *page);
// The bar pinned under a page that holds its main buttons, one above the other.
QWidget *attendanceBottomBar(const QList<QWidget *> &buttons);
