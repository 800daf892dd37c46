#include "widgets/manager/attendance/managerAttendence.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/customBackButton.h"
#include "components/timelineDate/datePicker.h"
#include "core/clock.h"
#include "core/navigator.h"
#include "localize/lang.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int dayStripDays = 100;
constexpr int dayStripAhead = 4;

// The strip is made before the screen, so its picks reach the screen through this.
DatePicker *dayStrip(std::function<void(const QDateTime &)> onPick)
{
    const QDateTime now = Clock::now();
    return new DatePicker({.startDate = now.addDays(dayStripAhead),
                           .initialSelectedDate = now,
                           .daysCount = dayStripDays,
                           .onDateChange = std::move(onPick)});
}

}  // namespace

ManagerAttendence::ManagerAttendence(QString branchId, QWidget *parent)
    : AttendanceLogs(PageAppBarOptions{.backButton = new CustomBackButton(56, 0, [this] { goBack(); })},
                     dayStrip([this](const QDateTime &day) { setDate(day); }), parent),
      m_branchId(std::move(branchId)), m_date(Clock::now())
{
    setObjectName(u"managerAttendence"_s);
    m_strip = findChild<DatePicker *>();
    screen::translated(this, [this] { appBar()->setTitle(Lang::get(u"time_registration"_s)); });
    begin();
}

void ManagerAttendence::setDate(const QDateTime &day)
{
    m_date = QDateTime(day.date(), QTime(0, 0));
    reload();
}

// With the form open the own back button closes the form; else it leaves.
void ManagerAttendence::goBack()
{
    if (selectedEmployee()) {
        closeForm();
        return;
    }
    if (Navigator *navigator = Navigator::root()) {
        navigator->close(this);
    }
}

QCoro::Task<void> ManagerAttendence::refresh()
{
    // The day and branch of this load; a pick meanwhile loads again after it.
    const QDateTime day = m_date;
    const QString branchId = m_branchId;
    const auto readPeriods = [day, branchId] { return Attendance::request(day, day, branchId); };
    const std::optional<MyResult> periods = co_await m_requests.run(readPeriods);
    if (!periods) {
        co_return;  // closed, or a newer load took over
    }
    if (!periods->status) {
        showFailed(periods->messageWS());
        co_return;
    }
    const auto readBalance = [day, branchId] { return Timebalance::request(day, branchId); };
    const std::optional<MyResult> balance = co_await m_requests.run(readBalance);
    if (!balance) {
        co_return;
    }
    if (!balance->status) {
        showFailed(balance->messageWS());
        co_return;
    }
    const StaffLoad staff = co_await loadStaff(branchId);
    if (!staff.ok) {
        co_return;  // stopped, or its failure shows
    }
    Parsed<QList<Attendance>> list = dataToAttendances(*periods);
    const Parsed<EmployeeAttendanceItems> grouped = dataToSubAttendanceItemss(*periods);
    // A day without a balance has none; anything but an object is a failure.
    Parsed<std::optional<Timebalance>> timebalance = dataToTimebalance(*balance);
    if (!list || !grouped || !timebalance) {
        showFailed(!list ? list.error().message()
                         : (!grouped ? grouped.error().message() : timebalance.error().message()));
        co_return;
    }
    m_attendances = std::move(list).value();
    // The day's salary total counts its only period.
    QList<AttendanceItem> items = m_attendances.size() == 1 ? m_attendances.first().items : QList<AttendanceItem>();
    showLoaded(std::move(items), *grouped, std::move(timebalance).value());
}

attendanceTimes::LogTimes ManagerAttendence::placeTimes(const QString &startText, const QString &endText) const
{
    return attendanceTimes::onDay(m_date.date(), startText, endText);
}

bool ManagerAttendence::showsNoBalanceSwitch() const
{
    return selectedPosition() && selectedPosition()->isIntern;
}

QString ManagerAttendence::balanceHeadLine() const
{
    return Lang::get(u"daily_balance_time"_s) + u" : "_s
        + attendanceTimes::hoursText(m_timebalance ? m_timebalance->balanceTotalTime : 0);
}

QString ManagerAttendence::salaryBranchId() const
{
    return m_timebalance && !m_timebalance->branchId.isEmpty() ? m_timebalance->branchId : m_branchId;
}

QString ManagerAttendence::salaryAttendanceId() const
{
    return m_attendances.isEmpty() ? QString() : m_attendances.first().Oid;
}
