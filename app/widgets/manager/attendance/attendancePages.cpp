/*
 * Picks the registration page for a branch and builds the parts such pages share: a refreshable
 * content area and a bar of stacked buttons.
 */
#include "widgets/manager/attendance/attendancePages.h"

#include "widgets/manager/attendance/managerAttendence.h"
#include "widgets/manager/attendance/managerAttendenceV2.h"

#include "components/screenState.h"
#include "components/widgets/pullToRefresh.h"

#include <QVBoxLayout>

QWidget *attendancePage(bool keepsBalances, const QString &branchId)
{
    if (keepsBalances) {
        return new ManagerAttendence(branchId);
    }
    return new ManagerAttendenceV2(branchId);
}

AttendanceArea attendanceArea(QWidget *content, std::function<QCoro::Task<void>()> refresh, QWidget *page)
{
    // The pull area is made first because the state's callback captures it. That callback goes
    // through pull->refresh(), so it takes the same path as a pull by the user.
    auto *pull = new PullToRefresh(std::move(refresh), page);
    auto *state = new ScreenState(content, [pull] { pull->refresh(); });
    pull->setWidget(state);
    return {pull, state};
}

QWidget *attendanceBottomBar(const QList<QWidget *> &buttons)
{
    auto *bottom = new QWidget;
    auto *column = new QVBoxLayout(bottom);
    column->setContentsMargins(16, 8, 16, 16);
    for (QWidget *button : buttons) {
        column->addWidget(button);
    }
    return bottom;
}
