/*
 * Keeps positions, employees, weekday schedules, daily balances and attendance periods in memory
 * and serves them as back office routes. Route handlers and the seeding and read-back methods work
 * on the same lists, so a test can seed a record, drive a request and read the result. A handler
 * checks the request, finds or builds the JSON record, changes it in place and answers an
 * envelope, or a refusal that leaves the lists as they were. Nested items are edited as copies and
 * inserted back, after which their totals are worked out again. Handlers capture this object, so
 * it must outlive the office's use of them.
 */
#include "support/fakeStaffOffice.h"

#include "support/fakeBackOffice.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// Gives an invalid date when the text does not fit, such as "2024-05-01" with dashes; callers rely
// on that to refuse or to find nothing.
QDate staffDate(const QString &text)
{
    return QDate::fromString(text, u"yyyy.MM.dd"_s);
}

// Hours come as a number or, on the weekday schedule, as text.
std::optional<double> hoursOf(const QJsonValue &value)
{
    // A JSON number must be taken here, since toString() gives an empty text for it and the parse
    // below would then fail.
    if (value.isDouble()) {
        return value.toDouble();
    }
    // Text "8.5" gives 8.5. Empty text, a missing value or a word fails the parse and gives
    // nullopt, which callers can tell apart from a real 0.
    bool ok = false;
    const double hours = value.toString().toDouble(&ok);
    return ok ? std::optional(hours) : std::nullopt;
}

// An item whose "time" is missing or not a number counts as 0, so items of 8, 4 and one without a
// time total 12.
double totalOf(const QJsonArray &items)
{
    double total = 0;
    for (const QJsonValue item : items) {
        total += item[u"time"_s].toDouble();
    }
    return total;
}

// A record's "items" with one changed by `change`; false when none has the id.
bool changeItem(QJsonObject &record, const QString &itemId, double hours)
{
    // QJsonArray and QJsonObject are values, so the item is changed in a copy and must be put back
    // into the array, and the array into the record. Without both steps the change is lost. The
    // record's total is left to the caller, because its key differs between schedules and
    // balances.
    QJsonArray items = record[u"items"_s].toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        if (item[u"id"_s].toString() == itemId) {
            item.insert(u"time"_s, hours);
            items.replace(i, item);
            record.insert(u"items"_s, items);
            return true;
        }
    }
    return false;
}

// Refusals go out as an error envelope with a message for the user, unlike the bare 401 that
// refusedCustomerChange() gives an unknown caller.
FakeResponse staffRefused(const QString &message)
{
    return FakeResponse::error(message);
}

// A customer rather than a staff member, by either of the flags the back office writes.
bool isCustomerRecord(const QJsonObject &employee)
{
    // "hasCustomer" decides whenever it is a boolean; "isCustomer" is read only when the first is
    // missing or of another type. So hasCustomer false with isCustomer true is a staff member, and
    // a record with neither flag is too.
    return employee[u"hasCustomer"_s].toBool(employee[u"isCustomer"_s].toBool(false));
}

// "yyyy-MM-dd HH:mm" as sent, or the ISO text the office answers with.
QDateTime attendanceTime(const QJsonValue &value)
{
    // A null or missing value becomes empty text, which fits neither format and gives an invalid
    // time. That is how a log with no end is recognised.
    const QString text = value.toString();
    const QDateTime sent = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
    return sent.isValid() ? sent : QDateTime::fromString(text, Qt::ISODate);
}

// Writes one form whichever way the time was sent: "2024-05-01 09:30" is stored as
// "2024-05-01T09:30:00". An invalid time becomes JSON null, which attendanceTime() reads back as
// invalid.
QJsonValue attendanceTimeJson(const QDateTime &time)
{
    return time.isValid() ? QJsonValue(time.toString(u"yyyy-MM-ddTHH:mm:ss"_s)) : QJsonValue(QJsonValue::Null);
}

// 09:00 to 17:30 is 30600 seconds, so 8.5 hours. A log that is still open, or whose end is not
// after its start, counts as 0 rather than a negative time.
double workedHours(const QJsonObject &log)
{
    const QDateTime start = attendanceTime(log[u"startDate"_s]);
    const QDateTime end = attendanceTime(log[u"endDate"_s]);
    return start.isValid() && end.isValid() && end > start ? start.secsTo(end) / 3600.0 : 0.0;
}

// The periods' "items" with the log `id` taken out; false when none has it.
bool removeLog(QList<QJsonObject> &periods, const QString &id)
{
    // The request names only the log, so the periods are searched in turn. The shortened array is
    // a copy and has to be inserted back into its period.
    for (QJsonObject &period : periods) {
        QJsonArray items = period[u"items"_s].toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i)[u"Oid"_s].toString() == id) {
                items.removeAt(i);
                period.insert(u"items"_s, items);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Handlers look at the own branch, the lookups and the lists when a request comes, so seeding and
// the setters work before or after this call.
void FakeStaffOffice::install(FakeBackOffice &office)
{
    installPositions(office);
    installEmployees(office);
    installEmployeeLinks(office);
    installCustomers(office);
    installDefaultTimes(office);
    installBalances(office);
    installAttendances(office);
    installAttendanceItems(office);
}

// The branch used when a request names none. "branch/employees" and the day periods made by
// attendanceOfDay() use it whatever the request says.
void FakeStaffOffice::setOwnBranch(const QString &branchId)
{
    m_ownBranch = branchId;
}

// Supplies a branch's JSON by id. Without a lookup, new attendance periods get an empty branch
// name, new employees get no business filled in and "employee/branches" answers an empty list.
void FakeStaffOffice::setBranchLookup(BranchLookup lookup)
{
    m_branchLookup = std::move(lookup);
}

// Tells whether a request comes from the owner: true lets a customer change through, false refuses
// it and nullopt means nobody is signed in. Without a caller function each request counts as the
// owner's.
void FakeStaffOffice::setCaller(Caller caller)
{
    m_caller = std::move(caller);
}

// The business must match exactly: an empty `masterId` finds only customers that have none, not
// those of all businesses.
QJsonArray FakeStaffOffice::customers(const QString &masterId) const
{
    QJsonArray found;
    for (const StoredEmployee &employee : m_employees) {
        if (isCustomerRecord(employee.record) && employee.record[u"masterId"_s].toString() == masterId) {
            found.append(employee.record);
        }
    }
    return found;
}

// Nullopt means the change may go ahead; otherwise the handler returns the response as it is.
// Handlers call this before they change a record.
std::optional<FakeResponse> FakeStaffOffice::refusedCustomerChange(const RecordedRequest &request) const
{
    // Two levels are packed in here: no value is a request without a known caller (401), and a
    // value of false is a known caller who is not the owner (a refusal with a message).
    const std::optional<bool> owner = m_caller ? m_caller(request) : std::optional(true);
    if (!owner) {
        return FakeResponse::raw(401);
    }
    if (!*owner) {
        return staffRefused(u"Зөвхөн байгууллагын эзэмшигч ажилтны хөнгөлөлт өөрчилнө"_s);
    }
    return std::nullopt;
}

// Stored as given: no id is made, so the seed must bring one if position() or an update is to find
// it.
void FakeStaffOffice::addPosition(const QJsonObject &position)
{
    m_positions.append(position);
}

// The branches are kept beside the record, not in it; an empty list leaves the employee out of the
// branch lists. Unlike the POST route, this fills in neither an id nor a position name.
void FakeStaffOffice::addEmployee(const QJsonObject &employee, const QStringList &branchIds)
{
    m_employees.append({employee, branchIds});
}

void FakeStaffOffice::addDefaultTime(const QJsonObject &defaultTime)
{
    QJsonObject stored = defaultTime;
    // Replaces a "totalTime" given in the seed, so the total agrees with the items from the start.
    stored.insert(u"totalTime"_s, totalOf(stored[u"items"_s].toArray()));
    m_defaultTimes.append(stored);
}

// An empty `branchId` gives the positions of all branches.
QJsonArray FakeStaffOffice::positions(const QString &branchId) const
{
    QJsonArray found;
    for (const QJsonObject &position : m_positions) {
        if (branchId.isEmpty() || position[u"branchId"_s].toString() == branchId) {
            found.append(position);
        }
    }
    return found;
}

// An unknown id gives an empty object, so callers can read its fields and get empty text or 0
// without a check.
QJsonObject FakeStaffOffice::position(const QString &id) const
{
    const auto found = std::find_if(m_positions.cbegin(), m_positions.cend(),
                                    [&](const QJsonObject &position) { return position[u"id"_s].toString() == id; });
    return found == m_positions.cend() ? QJsonObject() : *found;
}

// Goes by the branches linked to the employee, not by a "branchId" inside the record. One employee
// linked to two branches appears in both lists.
QJsonArray FakeStaffOffice::employees(const QString &branchId) const
{
    QJsonArray found;
    for (const StoredEmployee &employee : m_employees) {
        if (employee.branchIds.contains(branchId)) {
            found.append(employee.record);
        }
    }
    return found;
}

QJsonObject FakeStaffOffice::employee(const QString &id) const
{
    const StoredEmployee *found = findEmployee(id);
    return found ? found->record : QJsonObject();
}

QStringList FakeStaffOffice::branchesOf(const QString &employeeId) const
{
    const StoredEmployee *found = findEmployee(employeeId);
    return found ? found->branchIds : QStringList();
}

QJsonArray FakeStaffOffice::defaultTimes(const QString &branchId) const
{
    QJsonArray found;
    for (const QJsonObject &day : m_defaultTimes) {
        if (day[u"branchId"_s].toString() == branchId) {
            found.append(day);
        }
    }
    return found;
}

// Returns a copy, with nullopt for a day that has no balance yet.
std::optional<QJsonObject> FakeStaffOffice::balance(QDate date, const QString &branchId) const
{
    const StoredBalance *found = findBalance(date, branchId);
    return found ? std::optional(found->record) : std::nullopt;
}

// Points into m_employees, so the pointer must not be used after an employee is added or erased.
// It is null for an unknown id.
FakeStaffOffice::StoredEmployee *FakeStaffOffice::findEmployee(const QString &id)
{
    const auto found = std::find_if(m_employees.begin(), m_employees.end(), [&](const StoredEmployee &employee) {
        return employee.record[u"id"_s].toString() == id;
    });
    return found == m_employees.end() ? nullptr : &*found;
}

const FakeStaffOffice::StoredEmployee *FakeStaffOffice::findEmployee(const QString &id) const
{
    // The other overload only searches, so dropping const here changes no record, and the result
    // is const again for the caller.
    return const_cast<FakeStaffOffice *>(this)->findEmployee(id);
}

// The pointer reaches into m_defaultTimes and holds only until a day is added.
QJsonObject *FakeStaffOffice::findDefaultTime(const QString &id)
{
    const auto found = std::find_if(m_defaultTimes.begin(), m_defaultTimes.end(),
                                    [&](const QJsonObject &day) { return day[u"id"_s].toString() == id; });
    return found == m_defaultTimes.end() ? nullptr : &*found;
}

// A balance is identified by its day and branch together; two branches each have their own for the
// same date.
FakeStaffOffice::StoredBalance *FakeStaffOffice::findBalance(QDate date, const QString &branchId)
{
    const auto found = std::find_if(m_balances.begin(), m_balances.end(), [&](const StoredBalance &balance) {
        return balance.date == date && balance.record[u"branchId"_s].toString() == branchId;
    });
    return found == m_balances.end() ? nullptr : &*found;
}

const FakeStaffOffice::StoredBalance *FakeStaffOffice::findBalance(QDate date, const QString &branchId) const
{
    return const_cast<FakeStaffOffice *>(this)->findBalance(date, branchId);
}

// A request without a "branchId" is about the own branch.
QString FakeStaffOffice::branchOf(const RecordedRequest &request) const
{
    const QString named = request.queryValue(u"branchId"_s);
    return named.isEmpty() ? m_ownBranch : named;
}

// Empty when the position is unknown or `positionId` is empty, which is how an employee without a
// position gets a blank name.
QString FakeStaffOffice::positionName(const QString &positionId) const
{
    return position(positionId)[u"name"_s].toString();
}

// One counter serves all kinds, so numbers do not restart per kind: with the counter at 7, an
// employee gets "employee-7" and the next log "log-8". Tests should read ids from the answers
// rather than work them out.
QString FakeStaffOffice::newId(const QString &kind)
{
    return u"%1-%2"_s.arg(kind).arg(m_nextId++);
}

void FakeStaffOffice::installPositions(FakeBackOffice &office)
{
    office.on("GET", u"positions"_s, [this](const RecordedRequest &request) {
        return FakeResponse::envelope(positions(branchOf(request)));
    });
    office.on("POST", u"position"_s, [this](const RecordedRequest &request) {
        QJsonObject position = request.json().toObject();
        // A name made only of spaces is refused like a missing one, before an id is used up.
        if (position[u"name"_s].toString().trimmed().isEmpty()) {
            return staffRefused(u"Албан тушаалын нэр хоосон байна"_s);
        }
        // Replaces an id the request may have sent.
        position.insert(u"id"_s, newId(u"position"_s));
        if (position[u"branchId"_s].toString().isEmpty()) {
            position.insert(u"branchId"_s, m_ownBranch);
        }
        m_positions.append(position);
        return FakeResponse::envelope(position);
    });
    office.on("PUT", u"position"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        for (QJsonObject &position : m_positions) {
            if (position[u"id"_s] == sent[u"id"_s]) {
                // The sent fields are laid over the stored ones: sending only an id and a name
                // keeps the rate and branch as they were.
                for (auto it = sent.begin(); it != sent.end(); ++it) {
                    position.insert(it.key(), it.value());
                }
                return FakeResponse::envelope(position);
            }
        }
        return staffRefused(u"Албан тушаал олдсонгүй"_s);
    });
}

void FakeStaffOffice::installEmployees(FakeBackOffice &office)
{
    office.on("GET", u"master/employees"_s, [this](const RecordedRequest &request) {
        const QString masterId = request.queryValue(u"masterId"_s);
        // Without a business the list is that of one branch. With one, it goes through the records
        // themselves and so includes customers and employees linked to no branch.
        if (masterId.isEmpty()) {
            return FakeResponse::envelope(employees(branchOf(request)));
        }
        QJsonArray ofMaster;
        // as_const keeps the loop from detaching, and so copying, the list if it is shared.
        for (const StoredEmployee &employee : std::as_const(m_employees)) {
            if (employee.record[u"masterId"_s].toString() == masterId) {
                ofMaster.append(employee.record);
            }
        }
        return FakeResponse::envelope(ofMaster);
    });
    office.on("GET", u"branch/employees"_s, [this](const RecordedRequest &) {
        return FakeResponse::envelope(employees(m_ownBranch));
    });
    office.on("POST", u"employee"_s, [this](const RecordedRequest &request) {
        QJsonObject employee = request.json().toObject();
        const bool customer = isCustomerRecord(employee);
        // The right is asked before the fields are checked, so a caller who may not add customers
        // gets that answer even when the form is incomplete. Staff records skip the question.
        if (const std::optional<FakeResponse> refusal = customer ? refusedCustomerChange(request) : std::nullopt) {
            return *refusal;
        }
        // Each of the three must hold more than spaces; a phone of "  " is refused.
        for (const QString &key : {u"firstName"_s, u"lastName"_s, u"phone"_s}) {
            if (employee[key].toString().trimmed().isEmpty()) {
                return staffRefused(u"Ажилтны мэдээлэл дутуу байна"_s);
            }
        }
        employee.insert(u"id"_s, newId(u"employee"_s));
        employee.insert(u"positionName"_s, positionName(employee[u"positionId"_s].toString()));
        // Used for the link and the business lookup only; the record itself does not gain a
        // "branchId" when none was sent.
        const QString branchId = employee[u"branchId"_s].toString().isEmpty() ? m_ownBranch : employee[u"branchId"_s].toString();
        // The business is the branch's.
        if (employee[u"masterId"_s].toString().isEmpty() && m_branchLookup) {
            // A lookup that knows no business gives an undefined value, and inserting that leaves
            // the key out of the record.
            employee.insert(u"masterId"_s, m_branchLookup(branchId)[u"masterId"_s]);
        }
        // A customer works in no branch: the staff lists do not show it.
        m_employees.append({employee, customer ? QStringList() : QStringList{branchId}});
        return FakeResponse::envelope(employee);
    });
    office.on("PUT", u"employee"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        StoredEmployee *stored = findEmployee(sent[u"id"_s].toString());
        if (!stored) {
            return staffRefused(u"Ажилтан олдсонгүй"_s);
        }
        // Both sides count, so turning a staff member into a customer and turning a customer back
        // into staff each need the owner. Looking at the sent flags alone would let the second
        // through.
        const bool customer = isCustomerRecord(stored->record) || isCustomerRecord(sent);
        if (const std::optional<FakeResponse> refusal = customer ? refusedCustomerChange(request) : std::nullopt) {
            return *refusal;
        }
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            stored->record.insert(it.key(), it.value());
        }
        // The one field that does not follow the overlay above: leaving out "positionId" clears
        // the position, while leaving out, say, "phone" keeps the phone.
        if (!sent.contains(u"positionId"_s)) {
            stored->record.remove(u"positionId"_s);
        }
        // Must come after the removal above, so that a cleared or changed position does not keep
        // its old name.
        stored->record.insert(u"positionName"_s, positionName(stored->record[u"positionId"_s].toString()));
        return FakeResponse::envelope(stored->record);
    });
}

void FakeStaffOffice::installEmployeeLinks(FakeBackOffice &office)
{
    office.on("DELETE", u"branch/employee"_s, [this](const RecordedRequest &request) {
        StoredEmployee *stored = findEmployee(request.queryValue(u"employeeId"_s));
        if (!stored) {
            return staffRefused(u"Ажилтан олдсонгүй"_s);
        }
        // Either way only the links go; the record stays and employee() still finds it. Taking
        // away a branch that was not linked succeeds and changes nothing.
        if (request.queryValue(u"removeAll"_s) == u"true") {
            stored->branchIds.clear();
        } else {
            stored->branchIds.removeAll(branchOf(request));
        }
        return FakeResponse::envelope();
    });
    office.on("POST", u"branch/employee"_s, [this](const RecordedRequest &request) {
        StoredEmployee *stored = findEmployee(request.queryValue(u"employeeId"_s));
        const QString branchId = request.queryValue(u"branchId"_s);
        // The branch must be named here: there is no fallback to the own branch as in the DELETE
        // route.
        if (!stored || branchId.isEmpty()) {
            return staffRefused(u"Ажилтан эсвэл салбар олдсонгүй"_s);
        }
        // Linking twice leaves a single entry, so the employee's branch list shows no branch
        // double.
        if (!stored->branchIds.contains(branchId)) {
            stored->branchIds.append(branchId);
        }
        return FakeResponse::envelope();
    });
    office.on("GET", u"employee/branches"_s, [this](const RecordedRequest &request) {
        QJsonArray branches;
        for (const QString &id : branchesOf(request.queryValue(u"employeeId"_s))) {
            // Linked ids that the lookup does not know are left out of the answer. An unknown
            // employee has no links and gets an empty list, not a refusal.
            if (const QJsonObject known = m_branchLookup ? m_branchLookup(id) : QJsonObject(); !known.isEmpty()) {
                branches.append(known);
            }
        }
        return FakeResponse::envelope(branches);
    });
}

void FakeStaffOffice::installCustomers(FakeBackOffice &office)
{
    office.on("GET", u"employee/customer"_s, [this](const RecordedRequest &request) {
        return FakeResponse::envelope(customers(request.queryValue(u"masterId"_s)));
    });
    office.on("DELETE", u"employee"_s, [this](const RecordedRequest &request) {
        // Asked before the search, so a caller without the right does not learn whether the id
        // exists.
        if (const std::optional<FakeResponse> refusal = refusedCustomerChange(request)) {
            return *refusal;
        }
        const QString id = request.queryValue(u"employeeId"_s);
        const auto found = std::find_if(m_employees.begin(), m_employees.end(), [&](const StoredEmployee &employee) {
            return employee.record[u"id"_s].toString() == id;
        });
        // Staff members are answered as not found here; their route is "branch/employee", which
        // unlinks them and keeps the record.
        if (found == m_employees.end() || !isCustomerRecord(found->record)) {
            return staffRefused(u"Хөнгөлөлттэй ажилтан олдсонгүй"_s);
        }
        // Erasing moves later employees, so pointers from findEmployee() must not be held across
        // this.
        m_employees.erase(found);
        return FakeResponse::envelope();
    });
}

void FakeStaffOffice::installDefaultTimes(FakeBackOffice &office)
{
    office.on("GET", u"default/time/balance"_s, [this](const RecordedRequest &request) {
        return FakeResponse::envelope(defaultTimes(branchOf(request)));
    });
    office.on("POST", u"default/time/balance"_s, [this](const RecordedRequest &request) {
        bool ok = false;
        const int weeks = request.queryValue(u"weeks"_s).toInt(&ok);
        // Weekdays run from 1 to 7; 0, 8, and text that is not a whole number are refused.
        if (!ok || weeks < 1 || weeks > 7) {
            return staffRefused(u"Гариг буруу байна"_s);
        }
        const QJsonObject day{{u"id"_s, newId(u"defaultTime"_s)},
                              {u"branchId"_s, branchOf(request)},
                              {u"weeks"_s, weeks},
                              {u"weekName"_s, QString::number(weeks)},
                              {u"totalTime"_s, 0.0},
                              {u"items"_s, QJsonArray()}};
        m_defaultTimes.append(day);
        return FakeResponse::envelope(day);
    });
    office.on("POST", u"default/time/balance/item"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        QJsonObject *day = findDefaultTime(sent[u"timeId"_s].toString());
        const std::optional<double> hours = hoursOf(sent[u"time"_s]);
        // Both checks come before an id is made or the day is touched, so a refused request leaves
        // the schedule alone. The message is the same for a missing day and for unreadable hours.
        if (!day || !hours) {
            return staffRefused(u"Хуваарь олдсонгүй"_s);
        }
        const QString positionId = sent[u"positionId"_s].toString();
        QJsonArray items = (*day)[u"items"_s].toArray();
        items.append(QJsonObject{{u"id"_s, newId(u"defaultItem"_s)},
                                 {u"positionId"_s, positionId},
                                 {u"timeId"_s, (*day)[u"id"_s]},
                                 {u"positionName"_s, positionName(positionId)},
                                 {u"time"_s, *hours}});
        day->insert(u"items"_s, items);
        // Summed again from the items rather than added to, so the total cannot drift: items of 8
        // and 4 with a new 2.5 give 14.5.
        day->insert(u"totalTime"_s, totalOf(items));
        return FakeResponse::envelope();
    });
    office.on("PUT", u"default/time/balance/item"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        const std::optional<double> hours = hoursOf(sent[u"time"_s]);
        for (QJsonObject &day : m_defaultTimes) {
            // The item's id alone is sent, so the days are tried until one holds it. Unreadable
            // hours skip the change on each day and end in the refusal below.
            if (hours && changeItem(day, sent[u"id"_s].toString(), *hours)) {
                day.insert(u"totalTime"_s, totalOf(day[u"items"_s].toArray()));
                return FakeResponse::envelope();
            }
        }
        return staffRefused(u"Хуваарь олдсонгүй"_s);
    });
}

void FakeStaffOffice::installBalances(FakeBackOffice &office)
{
    office.on("GET", u"time/balance"_s, [this](const RecordedRequest &request) {
        const std::optional<QJsonObject> found =
            balance(staffDate(request.queryValue(u"date"_s)), branchOf(request));
        // A day without a balance is a successful answer with null data, not a refusal. An
        // unreadable date ends the same way, since it matches no stored day.
        return FakeResponse::envelope(found ? QJsonValue(*found) : QJsonValue::Null);
    });
    office.on("POST", u"time/balance"_s, [this](const RecordedRequest &request) {
        const QDate start = staffDate(request.queryValue(u"startDate"_s));
        const QDate end = staffDate(request.queryValue(u"endDate"_s));
        if (!start.isValid() || !end.isValid() || end < start) {
            return staffRefused(u"Огноо буруу байна"_s);
        }
        const QString branchId = branchOf(request);
        // Both ends are included, and days that already have a balance keep it with its items.
        // Opening 1 to 3 May when 2 May exists adds two balances, and repeating the request adds
        // none.
        for (QDate day = start; day <= end; day = day.addDays(1)) {
            if (!findBalance(day, branchId)) {
                m_balances.append({day, QJsonObject{{u"id"_s, newId(u"balance"_s)},
                                                    {u"branchId"_s, branchId},
                                                    {u"date"_s, day.toString(Qt::ISODate) + u"T00:00:00"_s},
                                                    {u"balanceTotalTime"_s, 0.0},
                                                    {u"noBalanceTotalTime"_s, 0.0},
                                                    {u"items"_s, QJsonArray()}}});
            }
        }
        return FakeResponse::envelope();
    });
    office.on("POST", u"time/balance/item"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        const auto found = std::find_if(m_balances.begin(), m_balances.end(), [&](const StoredBalance &balance) {
            return balance.record[u"id"_s] == sent[u"timeId"_s];
        });
        // Hours must be a JSON number here; text such as "8", which the weekday schedule takes, is
        // refused.
        if (found == m_balances.end() || !sent[u"time"_s].isDouble()) {
            return staffRefused(u"Цагийн баланс олдсонгүй"_s);
        }
        const QString positionId = sent[u"positionId"_s].toString();
        QJsonArray items = found->record[u"items"_s].toArray();
        items.append(QJsonObject{{u"id"_s, newId(u"balanceItem"_s)},
                                 {u"positionId"_s, positionId},
                                 {u"positionName"_s, positionName(positionId)},
                                 {u"time"_s, sent[u"time"_s]},
                                 {u"type"_s, 0}});
        found->record.insert(u"items"_s, items);
        // Kept equal to the sum of the items; the PUT route below does the same after a change.
        found->record.insert(u"balanceTotalTime"_s, totalOf(items));
        return FakeResponse::envelope();
    });
    // Item updates come to the balance's own path.
    office.on("PUT", u"time/balance"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        for (StoredBalance &balance : m_balances) {
            if (sent[u"time"_s].isDouble() && changeItem(balance.record, sent[u"id"_s].toString(), sent[u"time"_s].toDouble())) {
                balance.record.insert(u"balanceTotalTime"_s, totalOf(balance.record[u"items"_s].toArray()));
                return FakeResponse::envelope();
            }
        }
        return staffRefused(u"Цагийн баланс олдсонгүй"_s);
    });
}

// Kept as given, with nothing worked out: logs in a seeded period need their own "workedTime" and
// "rate" for the salary calculation to give more than 0.
void FakeStaffOffice::addAttendance(const QJsonObject &period)
{
    m_attendances.append(period);
}

// Counts from the next salary calculation; salaries already stored in logs stay until then.
void FakeStaffOffice::setHourlyWage(double wage)
{
    m_hourlyWage = wage;
}

// An empty `branchId` gives the periods of all branches, and the "attendances" route passes the
// request's value straight on, with no fallback to the own branch.
QJsonArray FakeStaffOffice::attendances(const QString &branchId) const
{
    QJsonArray found;
    for (const QJsonObject &period : m_attendances) {
        if (branchId.isEmpty() || period[u"branchId"_s].toString() == branchId) {
            found.append(period);
        }
    }
    return found;
}

// Searches the logs of all periods and gives an empty object when none has the id.
QJsonObject FakeStaffOffice::attendanceItem(const QString &id) const
{
    for (const QJsonObject &period : m_attendances) {
        for (const QJsonValue log : period[u"items"_s].toArray()) {
            if (log[u"Oid"_s].toString() == id) {
                return log.toObject();
            }
        }
    }
    return {};
}

// The pointer reaches into m_attendances, so it must be fetched again after a period is added or
// erased.
QJsonObject *FakeStaffOffice::findAttendance(const QString &id)
{
    for (QJsonObject &period : m_attendances) {
        if (period[u"Oid"_s].toString() == id) {
            return &period;
        }
    }
    return nullptr;
}

// Finds the own branch's period for a day or opens one, so several logs sent without a period on
// the same day end up together.
QJsonObject &FakeStaffOffice::attendanceOfDay(QDate day)
{
    for (QJsonObject &period : m_attendances) {
        // Compares the start day only: a period from 1 to 3 May is found for 1 May but not for 2
        // May, which gets a period of its own.
        if (period[u"branchId"_s].toString() == m_ownBranch && attendanceTime(period[u"startDate"_s]).date() == day) {
            return period;
        }
    }
    const QJsonObject branch = m_branchLookup ? m_branchLookup(m_ownBranch) : QJsonObject();
    m_attendances.append(QJsonObject{{u"Oid"_s, newId(u"attendance"_s)},
                                     {u"branchId"_s, m_ownBranch},
                                     {u"branchName"_s, branch[u"name"_s].toString()},
                                     {u"startDate"_s, attendanceTimeJson(QDateTime(day, QTime(0, 0)))},
                                     {u"endDate"_s, attendanceTimeJson(QDateTime(day, QTime(23, 59)))},
                                     {u"items"_s, QJsonArray()}});
    // The reference is good until the list next changes; the caller writes its log through it
    // before that.
    return m_attendances.last();
}

// Builds a log anew from the sent fields for both a new log and an edit, so an edit keeps only the
// id and the period. Names and rate are copied from the employee and position as they stand now,
// and later changes to those do not reach the log. Salary returns to 0 and approval to false, so
// salaries have to be calculated again after an edit.
QJsonObject FakeStaffOffice::storedLog(const QJsonObject &sent, const QJsonObject &period, const QString &id) const
{
    const QString employeeId = sent[u"employeeId"_s].toString();
    const QString positionId = sent[u"positionId"_s].toString();
    const QJsonObject employee = this->employee(employeeId);
    const QJsonObject position = this->position(positionId);
    QJsonObject log{{u"Oid"_s, id},
                    {u"employeeId"_s, employeeId},
                    {u"positionId"_s, positionId},
                    {u"positionName"_s, position[u"name"_s].toString()},
                    {u"attendanceId"_s, period[u"Oid"_s]},
                    {u"branchId"_s, period[u"branchId"_s]},
                    {u"lastName"_s, employee[u"lastName"_s].toString()},
                    {u"firstName"_s, employee[u"firstName"_s].toString()},
                    {u"rate"_s, position[u"rate"_s].toDouble()},
                    {u"salary"_s, 0.0},
                    {u"startDate"_s, attendanceTimeJson(attendanceTime(sent[u"startDate"_s]))},
                    {u"endDate"_s, attendanceTimeJson(attendanceTime(sent[u"endDate"_s]))},
                    {u"noBalance"_s, sent[u"noBalance"_s].toBool()},
                    {u"isApproved"_s, false}};
    // Worked out from the stored times, so it must follow the building of the log; an open log
    // gets 0 until an edit gives it an end.
    log.insert(u"workedTime"_s, workedHours(log));
    return log;
}

void FakeStaffOffice::installAttendances(FakeBackOffice &office)
{
    office.on("GET", u"attendances"_s, [this](const RecordedRequest &request) {
        // Dates come with dashes here, while the balance routes read them with dots.
        const QDate start = QDate::fromString(request.queryValue(u"start"_s), u"yyyy-MM-dd"_s);
        const QDate end = QDate::fromString(request.queryValue(u"end"_s), u"yyyy-MM-dd"_s);
        if (!start.isValid() || !end.isValid()) {
            return staffRefused(u"Огноо буруу байна"_s);
        }
        QJsonArray found;
        for (const QJsonValue value : attendances(request.queryValue(u"branchId"_s))) {
            const QDate first = attendanceTime(value[u"startDate"_s]).date();
            const QDateTime last = attendanceTime(value[u"endDate"_s]);
            // Keeps periods that overlap the asked days, not just those inside them. A period from
            // 30 April to 2 May is found for 1 to 7 May: it starts by the 7th and ends on or after
            // the 1st. One without an end counts as its first day only.
            if (first <= end && (last.isValid() ? last.date() : first) >= start) {
                found.append(value);
            }
        }
        return FakeResponse::envelope(found);
    });
    office.on("POST", u"attendance"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        const QDateTime start = attendanceTime(sent[u"startDate"_s]);
        const QDateTime end = attendanceTime(sent[u"endDate"_s]);
        // An end equal to the start is accepted; only an earlier one is refused.
        if (!start.isValid() || !end.isValid() || end < start) {
            return staffRefused(u"Огноо буруу байна"_s);
        }
        const QString branchId = sent[u"branchId"_s].toString().isEmpty() ? m_ownBranch : sent[u"branchId"_s].toString();
        const QJsonObject branch = m_branchLookup ? m_branchLookup(branchId) : QJsonObject();
        const QJsonObject period{{u"Oid"_s, newId(u"attendance"_s)},
                                 {u"branchId"_s, branchId},
                                 {u"branchName"_s, branch[u"name"_s].toString()},
                                 {u"startDate"_s, attendanceTimeJson(start)},
                                 {u"endDate"_s, attendanceTimeJson(end)},
                                 {u"items"_s, QJsonArray()}};
        m_attendances.append(period);
        return FakeResponse::envelope(period);
    });
    office.on("DELETE", u"attendance"_s, [this](const RecordedRequest &request) {
        const QString id = request.queryValue(u"id"_s);
        const auto found = std::find_if(m_attendances.begin(), m_attendances.end(),
                                        [&](const QJsonObject &period) { return period[u"Oid"_s].toString() == id; });
        if (found == m_attendances.end()) {
            return staffRefused(u"Цагийн бүртгэл олдсонгүй"_s);
        }
        // The logs live inside the period, so they go with it.
        m_attendances.erase(found);
        return FakeResponse::envelope();
    });
    // Salaries of a period: worked hours × rate × the hourly wage.
    office.on("GET", u"attendance/salary/calculate"_s, [this](const RecordedRequest &request) {
        // Although it is a GET, this writes the salaries into the stored logs and answers no data;
        // the caller reads them afterwards from "attendance/item" or the lists.
        QJsonObject *period = findAttendance(request.queryValue(u"attId"_s));
        if (!period) {
            return staffRefused(u"Цагийн бүртгэл олдсонгүй"_s);
        }
        QJsonArray items = (*period)[u"items"_s].toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject log = items.at(i).toObject();
            // Rounded to a whole amount for each log: 8.5 hours × 1.2 × 5001 is 51010.2 and is
            // stored as 51010. A log without hours or a rate gets 0.
            log.insert(u"salary"_s, std::round(log[u"workedTime"_s].toDouble() * log[u"rate"_s].toDouble() * m_hourlyWage));
            items.replace(i, log);
        }
        period->insert(u"items"_s, items);
        return FakeResponse::envelope();
    });
}

void FakeStaffOffice::installAttendanceItems(FakeBackOffice &office)
{
    office.on("GET", u"attendance/item"_s, [this](const RecordedRequest &request) {
        QJsonObject *period = findAttendance(request.queryValue(u"attId"_s));
        if (!period) {
            return staffRefused(u"Цагийн бүртгэл олдсонгүй"_s);
        }
        return FakeResponse::envelope((*period)[u"items"_s].toArray());
    });
    office.on("POST", u"attendance/item"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        // This route only creates: a log that already brings an id is refused, as is one for an
        // unknown employee.
        if (!sent[u"Oid"_s].toString().isEmpty() || employee(sent[u"employeeId"_s].toString()).isEmpty()) {
            return staffRefused(u"Ажилтан олдсонгүй"_s);
        }
        QJsonObject *period = findAttendance(sent[u"attendanceId"_s].toString());
        if (!period) {
            const QDateTime start = attendanceTime(sent[u"startDate"_s]);
            // Only an empty "attendanceId" leads to a period by day. An id that names no period is
            // refused rather than quietly filed elsewhere, and without a start there is no day to
            // choose.
            if (!sent[u"attendanceId"_s].toString().isEmpty() || !start.isValid()) {
                return staffRefused(u"Ирсэн цаг хоосон байна"_s);
            }
            // This may add a period and move the list, so `period` is taken from its result and no
            // earlier pointer is used.
            period = &attendanceOfDay(start.date());
        }
        QJsonArray items = (*period)[u"items"_s].toArray();
        items.append(storedLog(sent, *period, newId(u"log"_s)));
        period->insert(u"items"_s, items);
        return FakeResponse::envelope();
    });
    office.on("PUT", u"attendance/item"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        const QString id = sent[u"Oid"_s].toString();
        for (QJsonObject &period : m_attendances) {
            QJsonArray items = period[u"items"_s].toArray();
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (items.at(i)[u"Oid"_s].toString() == id) {
                    // The log stays in the period where it was found, at the same place in the
                    // list; an "attendanceId" in the request does not move it.
                    items.replace(i, storedLog(sent, period, id));
                    period.insert(u"items"_s, items);
                    return FakeResponse::envelope();
                }
            }
        }
        return staffRefused(u"Цагийн бүртгэл олдсонгүй"_s);
    });
    office.on("DELETE", u"attendance/item"_s, [this](const RecordedRequest &request) {
        // Takes out the log alone; a period left with no logs remains in the list.
        if (!removeLog(m_attendances, request.queryValue(u"id"_s))) {
            return staffRefused(u"Цагийн бүртгэл олдсонгүй"_s);
        }
        return FakeResponse::envelope();
    });
}

}  // namespace kelmtest
