/*
 * Loads one attendance period's logs and supplies the AttendanceLogs base with what is particular
 * to that period. A load runs its requests one after another: the branch rule unless already
 * known, the logs, the balance where the rule calls for it, then the staff. A step that fails or
 * is replaced ends the load, so showLoaded is reached only with a complete set. Placing times, the
 * head line and the period id given to a log all draw on m_attendance or the loaded logs.
 */
#include "widgets/manager/attendance/managerAttendanceV1.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myBackButton.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/branch.h"

using namespace Qt::StringLiterals;

// The subtitle reads `attendance` in the base initializer, which runs before the argument is moved
// into m_attendance; the later subtitle updates must read the member.
ManagerAttendanceV1::ManagerAttendanceV1(Attendance attendance, QWidget *parent)
    : AttendanceLogs(PageAppBarOptions{.title = u"Цаг бүртгэлийн дэлгэрэнгүй"_s,
                                       .subTitle = periodText(attendance),
                                       .backButton = new MyBackButton([this] { leave(); })},
                     nullptr, parent),
      m_attendance(std::move(attendance))
{
    setObjectName(u"managerAttendanceV1"_s);
    m_back = appBar()->findChild<MyBackButton *>();
    // Until the first load the totals follow the logs the period came with.
    session()->setItems(m_attendance.items);
    screen::translated(this, [this] { appBar()->setSubTitle(periodText(m_attendance)); });
    begin();
}

QString ManagerAttendanceV1::periodText(const Attendance &attendance)
{
    // A missing date leaves its side of the dash empty, so an open period ends in " - ".
    const QString start = attendance.startDate ? ExtendedDateTime::toyyyyMMddHHmmE(*attendance.startDate) : QString();
    const QString end = attendance.endDate ? ExtendedDateTime::toyyyyMMddHHmmE(*attendance.endDate) : QString();
    return start + u" - "_s + end;
}

// An open form does not hold the screen back: it is closed and the screen leaves in the same call.
// The answer is the same whether or not anything changed, and the periods list reloads on exactly
// this text.
void ManagerAttendanceV1::leave()
{
    if (selectedEmployee()) {
        closeForm();
    }
    if (Navigator *navigator = Navigator::root()) {
        navigator->close(this, u"refresh"_s);
    }
}

// Whether the period's branch keeps balances; the device's branch when the period names none.
QCoro::Task<bool> ManagerAttendanceV1::loadBranchRule()
{
    // Read once per screen. The flag is set only on success, so a failed or stopped read is tried
    // again by the next load.
    if (m_ruleKnown) {
        co_return true;
    }
    if (m_attendance.branchId.isEmpty()) {
        m_calcBalance = Branch::current().isCalcBalance;
        m_ruleKnown = true;
        co_return true;
    }
    // The lambda owns a copy of the id, so running it does not depend on this screen's members.
    const auto readBranch = [id = m_attendance.branchId] { return Branch::request(id); };
    const std::optional<MyResult> branch = co_await requests().run(readBranch);
    if (!branch) {
        co_return false;
    }
    // A refused request becomes a parse error, so the one test below covers both a refusal and an
    // unreadable answer.
    const Parsed<Branch> read = branch->status ? dataToBranch(*branch) : Parsed<Branch>(ParseError{QString(), branch->messageWS()});
    if (!read) {
        showFailed(read.error().message());
        co_return false;
    }
    m_calcBalance = read->isCalcBalance;
    m_ruleKnown = true;
    co_return true;
}

QCoro::Task<void> ManagerAttendanceV1::refresh()
{
    // The rule comes first because it decides whether a balance is requested at all.
    const bool known = co_await loadBranchRule();
    if (!known) {
        co_return;
    }
    const QString branchId = m_attendance.branchId;
    const auto readLogs = [id = m_attendance.Oid] { return AttendanceItem::request(id); };
    const std::optional<MyResult> logs = co_await requests().run(readLogs);
    if (!logs) {
        co_return;  // closed, or a newer load took over
    }
    if (!logs->status) {
        showFailed(logs->messageWS());
        co_return;
    }
    // Stays empty where the branch keeps no balances or the period has no start day to ask for.
    std::optional<Timebalance> balance;
    if (m_calcBalance && m_attendance.startDate) {
        const auto readBalance = [day = *m_attendance.startDate, branchId] { return Timebalance::request(day, branchId); };
        const std::optional<MyResult> answer = co_await requests().run(readBalance);
        if (!answer) {
            co_return;
        }
        Parsed<std::optional<Timebalance>> read =
            answer->status ? dataToTimebalance(*answer) : Parsed<std::optional<Timebalance>>(ParseError{QString(), answer->messageWS()});
        if (!read) {
            showFailed(read.error().message());
            co_return;
        }
        balance = std::move(read).value();
    }
    const StaffLoad staff = co_await loadStaff(branchId);
    if (!staff.ok) {
        co_return;
    }
    // The same answer is read twice, as a flat list and grouped by employee; both readings must
    // succeed before either is shown.
    Parsed<QList<AttendanceItem>> items = dataToAttendanceItems(*logs);
    const Parsed<EmployeeAttendanceItems> grouped = dataToSubAttendanceItems(*logs);
    if (!items || !grouped) {
        showFailed(!items ? items.error().message() : grouped.error().message());
        co_return;
    }
    showLoaded(std::move(items).value(), *grouped, std::move(balance));
}

attendanceTimes::LogTimes ManagerAttendanceV1::placeTimes(const QString &startText, const QString &endText) const
{
    if (!m_attendance.startDate) {
        // No day to place the times on.
        return {std::nullopt, std::nullopt, u"field_incorrect_value"_s};
    }
    // A period still open counts as one of its first day.
    const QDateTime end = m_attendance.endDate.value_or(*m_attendance.startDate);
    // With no end date both dates are equal and the same-day rule applies: 10:00 to 02:00 is
    // refused instead of ending on the next morning.
    return attendanceTimes::inPeriod(*m_attendance.startDate, end, startText, endText);
}

QString ManagerAttendanceV1::balanceHeadLine() const
{
    // Fractions are summed first and rounded once: 7.4 + 7.4 = 14.8 shows 15, where rounding each
    // log would give 14.
    double worked = 0;
    for (const AttendanceItem &log : items()) {
        worked += log.workedTime;
    }
    return u"Нийт ажилласан цаг : "_s + attendanceTimes::hoursText(worked);
}

void ManagerAttendanceV1::prepareLog(AttendanceItem &log) const
{
    log.attendanceId = m_attendance.Oid;
}
