/*
 * Keeps the data behind the attendance logs and builds the requests that change it. openLog finds
 * a log's employee and position in the lists loadStaff fills, so the staff has to be loaded first.
 * The form's methods change the state and emit formChanged last, so a listener reads the new
 * selection. logToSave then joins that selection with the typed times, and the static builders
 * wrap the model's calls in lambdas, which send nothing until they are run.
 */
#include "widgets/manager/attendance/attendanceLogsSession.h"

#include "core/myTextFormats.h"

#include <algorithm>

using namespace Qt::StringLiterals;

AttendanceLogsSession::AttendanceLogsSession(QObject *parent) : QObject(parent)
{
}

QCoro::Task<AttendanceLogsSession::StaffLoad> AttendanceLogsSession::loadStaff(QString branchId)
{
    // m_isInit is true while the staff still has to be fetched. It turns false only after both
    // lists are parsed, so a failed or dropped load starts over with both requests.
    if (!m_isInit) {
        co_return StaffLoad{.ok = true, .stopped = false, .error = {}};
    }
    const auto readEmployees = [branchId] { return Employee::request(QString(), branchId); };
    const std::optional<MyResult> employees = co_await m_requests.run(readEmployees);
    // No result means this load was dropped, which is reported as stopped without an error text;
    // the lists and m_isInit stay as they were.
    if (!employees) {
        co_return StaffLoad{.ok = false, .stopped = true, .error = {}};
    }
    const auto readPositions = [branchId] { return Position::request(branchId); };
    const std::optional<MyResult> positions = co_await m_requests.run(readPositions);
    if (!positions) {
        co_return StaffLoad{.ok = false, .stopped = true, .error = {}};
    }
    // Both answers are needed before either list is replaced. When both failed, the employees'
    // message is the one reported.
    if (!employees->status || !positions->status) {
        co_return StaffLoad{.ok = false, .stopped = false, .error = !employees->status ? employees->messageWS() : positions->messageWS()};
    }
    Parsed<QList<Employee>> employeeList = dataToEmployees(*employees);
    Parsed<QList<Position>> positionList = dataToPositions(*positions);
    if (!employeeList || !positionList) {
        co_return StaffLoad{.ok = false, .stopped = false, .error = !employeeList ? employeeList.error().message() : positionList.error().message()};
    }
    m_employees = std::move(employeeList).value();
    m_positions = std::move(positionList).value();
    m_isInit = false;
    // The form starts with the first position of the new list, or with none when the list is
    // empty; an earlier choice is replaced.
    m_selectedPosition = m_positions.isEmpty() ? std::nullopt : std::optional(m_positions.first());
    co_return StaffLoad{.ok = true, .stopped = false, .error = {}};
}

void AttendanceLogsSession::take(QList<AttendanceItem> items, int employeeCount, std::optional<Timebalance> balance)
{
    m_items = std::move(items);
    m_timebalance = std::move(balance);
    m_employeeCount = employeeCount;
}

// Setting m_isInit makes the next loadStaff fetch the staff again. The old staff lists and the
// form's state are left alone here.
void AttendanceLogsSession::clear()
{
    m_timebalance.reset();
    m_items.clear();
    m_employeeCount = 0;
    m_isInit = true;
}

QStringList AttendanceLogsSession::balanceTexts() const
{
    QStringList texts;
    if (m_timebalance) {
        for (const TimebalanceItem &item : m_timebalance->items) {
            texts.append(item.positionName + u" : "_s + attendanceTimes::hoursText(item.time));
        }
    }
    return texts;
}

double AttendanceLogsSession::salaryTotal() const
{
    double salary = 0;
    for (const AttendanceItem &log : m_items) {
        salary += log.salary;
    }
    return salary;
}

// The fresh log carries nothing over from one opened before, while the selected position is kept.
void AttendanceLogsSession::pickEmployee(const Employee &employee)
{
    m_tempAtt = AttendanceItem();
    m_selectedEmployee = employee;
    Q_EMIT formChanged();
}

void AttendanceLogsSession::pickPosition(const Position &position)
{
    m_selectedPosition = position;
    Q_EMIT formChanged();
}

QString AttendanceLogsSession::openLog(const AttendanceItem &log)
{
    const auto employee = std::find_if(m_employees.cbegin(), m_employees.cend(),
                                       [&](const Employee &known) { return known.id == log.employeeId; });
    if (employee == m_employees.cend()) {
        // An empty first name has nothing to capitalise.
        const QString name = log.firstName.isEmpty() ? QString() : ExtendedString::toCapitalize(log.firstName);
        return name + u" нэртэй хэрэглэгч олдсонгүй"_s;
    }
    const auto position = std::find_if(m_positions.cbegin(), m_positions.cend(),
                                       [&](const Position &known) { return known.id == log.positionId; });
    if (position == m_positions.cend()) {
        return u"Хэрэглэгчийн "_s + log.positionName + u" нэртэй хэрэглэгч олдсонгүй"_s;
    }
    // Both lookups come before the first assignment, so a log that cannot be opened leaves the
    // form unchanged and emits nothing.
    m_tempAtt = log;
    m_selectedEmployee = *employee;
    m_selectedPosition = *position;
    Q_EMIT formChanged();
    return {};
}

void AttendanceLogsSession::closeForm()
{
    m_selectedEmployee.reset();
    m_tempAtt = AttendanceItem();
    Q_EMIT formChanged();
}

std::optional<AttendanceItem> AttendanceLogsSession::logToSave(const attendanceTimes::LogTimes &times) const
{
    if (!m_selectedEmployee) {
        return std::nullopt;
    }
    // Works on a copy, so the form's log stays as it was if the save fails. The copy keeps the Oid
    // of an opened log, which saveRequest relies on; without a selected position the id is sent
    // empty.
    AttendanceItem log = m_tempAtt;
    log.startDate = times.start;
    log.endDate = times.end;
    log.employeeId = m_selectedEmployee->id;
    log.positionId = m_selectedPosition ? m_selectedPosition->id : QString();
    return log;
}

ResultRequest AttendanceLogsSession::saveRequest(AttendanceItem log)
{
    // An empty Oid marks a log that was never stored and is posted as new; otherwise the existing
    // one is updated.
    return [log = std::move(log)] { return log.Oid.isEmpty() ? log.requestPostItem() : log.requestPutItem(); };
}

ResultRequest AttendanceLogsSession::deleteRequest(QString logId)
{
    return [logId = std::move(logId)] { return AttendanceItem::requestDeleteItem(logId); };
}

ResultRequest AttendanceLogsSession::salaryRequest(QString branchId, QString attendanceId)
{
    return [branchId = std::move(branchId), attendanceId = std::move(attendanceId)] {
        return AttendanceItem::requestSalary(branchId, attendanceId);
    };
}
