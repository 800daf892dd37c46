#include "support/fakeStaffOffice.h"

#include "support/fakeBackOffice.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

QDate staffDate(const QString &text)
{
    return QDate::fromString(text, u"yyyy.MM.dd"_s);
}

// Hours come as a number or, on the weekday schedule, as text.
std::optional<double> hoursOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        return value.toDouble();
    }
    bool ok = false;
    const double hours = value.toString().toDouble(&ok);
    return ok ? std::optional(hours) : std::nullopt;
}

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

FakeResponse staffRefused(const QString &message)
{
    return FakeResponse::error(message);
}

}  // namespace

void FakeStaffOffice::install(FakeBackOffice &office)
{
    installPositions(office);
    installEmployees(office);
    installEmployeeLinks(office);
    installDefaultTimes(office);
    installBalances(office);
}

void FakeStaffOffice::setOwnBranch(const QString &branchId)
{
    m_ownBranch = branchId;
}

void FakeStaffOffice::setBranchLookup(BranchLookup lookup)
{
    m_branchLookup = std::move(lookup);
}

void FakeStaffOffice::addPosition(const QJsonObject &position)
{
    m_positions.append(position);
}

void FakeStaffOffice::addEmployee(const QJsonObject &employee, const QStringList &branchIds)
{
    m_employees.append({employee, branchIds});
}

void FakeStaffOffice::addDefaultTime(const QJsonObject &defaultTime)
{
    QJsonObject stored = defaultTime;
    stored.insert(u"totalTime"_s, totalOf(stored[u"items"_s].toArray()));
    m_defaultTimes.append(stored);
}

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

QJsonObject FakeStaffOffice::position(const QString &id) const
{
    const auto found = std::find_if(m_positions.cbegin(), m_positions.cend(),
                                    [&](const QJsonObject &position) { return position[u"id"_s].toString() == id; });
    return found == m_positions.cend() ? QJsonObject() : *found;
}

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

std::optional<QJsonObject> FakeStaffOffice::balance(QDate date, const QString &branchId) const
{
    const StoredBalance *found = findBalance(date, branchId);
    return found ? std::optional(found->record) : std::nullopt;
}

FakeStaffOffice::StoredEmployee *FakeStaffOffice::findEmployee(const QString &id)
{
    const auto found = std::find_if(m_employees.begin(), m_employees.end(), [&](const StoredEmployee &employee) {
        return employee.record[u"id"_s].toString() == id;
    });
    return found == m_employees.end() ? nullptr : &*found;
}

const FakeStaffOffice::StoredEmployee *FakeStaffOffice::findEmployee(const QString &id) const
{
    return const_cast<FakeStaffOffice *>(this)->findEmployee(id);
}

QJsonObject *FakeStaffOffice::findDefaultTime(const QString &id)
{
    const auto found = std::find_if(m_defaultTimes.begin(), m_defaultTimes.end(),
                                    [&](const QJsonObject &day) { return day[u"id"_s].toString() == id; });
    return found == m_defaultTimes.end() ? nullptr : &*found;
}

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

QString FakeStaffOffice::branchOf(const RecordedRequest &request) const
{
    const QString named = request.queryValue(u"branchId"_s);
    return named.isEmpty() ? m_ownBranch : named;
}

QString FakeStaffOffice::positionName(const QString &positionId) const
{
    return position(positionId)[u"name"_s].toString();
}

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
        if (position[u"name"_s].toString().trimmed().isEmpty()) {
            return staffRefused(u"Албан тушаалын нэр хоосон байна"_s);
        }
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
        if (masterId.isEmpty()) {
            return FakeResponse::envelope(employees(branchOf(request)));
        }
        QJsonArray ofMaster;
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
        for (const QString &key : {u"firstName"_s, u"lastName"_s, u"phone"_s}) {
            if (employee[key].toString().trimmed().isEmpty()) {
                return staffRefused(u"Ажилтны мэдээлэл дутуу байна"_s);
            }
        }
        employee.insert(u"id"_s, newId(u"employee"_s));
        employee.insert(u"positionName"_s, positionName(employee[u"positionId"_s].toString()));
        const QString branchId = employee[u"branchId"_s].toString().isEmpty() ? m_ownBranch : employee[u"branchId"_s].toString();
        // The business is the branch's.
        if (employee[u"masterId"_s].toString().isEmpty() && m_branchLookup) {
            employee.insert(u"masterId"_s, m_branchLookup(branchId)[u"masterId"_s]);
        }
        m_employees.append({employee, {branchId}});
        return FakeResponse::envelope(employee);
    });
    office.on("PUT", u"employee"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        StoredEmployee *stored = findEmployee(sent[u"id"_s].toString());
        if (!stored) {
            return staffRefused(u"Ажилтан олдсонгүй"_s);
        }
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            stored->record.insert(it.key(), it.value());
        }
        if (!sent.contains(u"positionId"_s)) {
            stored->record.remove(u"positionId"_s);
        }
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
        if (!stored || branchId.isEmpty()) {
            return staffRefused(u"Ажилтан эсвэл салбар олдсонгүй"_s);
        }
        if (!stored->branchIds.contains(branchId)) {
            stored->branchIds.append(branchId);
        }
        return FakeResponse::envelope();
    });
    office.on("GET", u"employee/branches"_s, [this](const RecordedRequest &request) {
        QJsonArray branches;
        for (const QString &id : branchesOf(request.queryValue(u"employeeId"_s))) {
            if (const QJsonObject known = m_branchLookup ? m_branchLookup(id) : QJsonObject(); !known.isEmpty()) {
                branches.append(known);
            }
        }
        return FakeResponse::envelope(branches);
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
        day->insert(u"totalTime"_s, totalOf(items));
        return FakeResponse::envelope();
    });
    office.on("PUT", u"default/time/balance/item"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        const std::optional<double> hours = hoursOf(sent[u"time"_s]);
        for (QJsonObject &day : m_defaultTimes) {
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
        return FakeResponse::envelope(found ? QJsonValue(*found) : QJsonValue::Null);
    });
    office.on("POST", u"time/balance"_s, [this](const RecordedRequest &request) {
        const QDate start = staffDate(request.queryValue(u"startDate"_s));
        const QDate end = staffDate(request.queryValue(u"endDate"_s));
        if (!start.isValid() || !end.isValid() || end < start) {
            return staffRefused(u"Огноо буруу байна"_s);
        }
        const QString branchId = branchOf(request);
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

}  // namespace kelmtest
