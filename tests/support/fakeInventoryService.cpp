#include "fakeInventoryService.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

constexpr auto notEmployed = "Та энэ мастерт бүртгэлгүй байна";

QString bearerOf(const RecordedRequest &request)
{
    const QByteArray header = request.header("Authorization");
    return header.startsWith("Bearer") ? QString::fromUtf8(header.mid(6)).trimmed() : QString();
}

QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

}  // namespace

FakeInventoryService::FakeInventoryService()
{
    installRoutes();
}

bool FakeInventoryService::start(const TestCertificate &certificate)
{
    return m_server.start(certificate);
}

QString FakeInventoryService::nextId(const QString &prefix)
{
    return prefix + u'-' + QString::number(++m_serial);
}

QString FakeInventoryService::addMaster(const QString &name, const QString &code)
{
    const QString oid = nextId(u"im"_s);
    m_masters.append({oid, name, code});
    return oid;
}

QString FakeInventoryService::addBranch(const QString &masterId, const QString &name, const QString &code)
{
    const QString oid = nextId(u"ib"_s);
    m_branches.append({oid, name, code, masterId, {}});
    return oid;
}

QString FakeInventoryService::addEmployee(const QString &name, const QString &phone, const QString &password)
{
    const QString oid = nextId(u"ie"_s);
    m_employees.append({oid, name, phone, password, QString(), {}});
    return oid;
}

void FakeInventoryService::employ(const QString &masterId, const QString &employeeId, PermissionType permission)
{
    for (Employee &employee : m_employees) {
        if (employee.oid == employeeId) {
            employee.rights.insert(masterId, permission);
        }
    }
}

void FakeInventoryService::attach(const QString &branchId, const QString &employeeId)
{
    for (Branch &branch : m_branches) {
        if (branch.oid == branchId && !branch.employeeIds.contains(employeeId)) {
            branch.employeeIds.append(employeeId);
        }
    }
}

std::optional<QString> FakeInventoryService::masterIdOf(const QString &code) const
{
    for (const Master &master : m_masters) {
        if (master.code == code) {
            return master.oid;
        }
    }
    return std::nullopt;
}

QJsonArray FakeInventoryService::branches(const QString &masterId) const
{
    QJsonArray list;
    for (const Branch &branch : m_branches) {
        if (branch.masterId == masterId) {
            list.append(branchJson(branch, false));
        }
    }
    return list;
}

QString FakeInventoryService::password(const QString &employeeId) const
{
    for (const Employee &employee : m_employees) {
        if (employee.oid == employeeId) {
            return employee.password;
        }
    }
    return QString();
}

void FakeInventoryService::expireNow()
{
    m_access.clear();
}

bool FakeInventoryService::accepts(const QString &accessToken) const
{
    return m_access.contains(accessToken);
}

QJsonObject FakeInventoryService::issuePair(const QString &employeeId)
{
    m_lastAccess = nextId(u"access"_s);
    m_lastRefresh = nextId(u"refresh"_s);
    m_access.insert(m_lastAccess, employeeId);
    m_refresh.insert(m_lastRefresh, employeeId);
    return QJsonObject{{u"token"_s, m_lastAccess}, {u"refreshToken"_s, m_lastRefresh}};
}

QString FakeInventoryService::signedIn(const RecordedRequest &request) const
{
    return m_access.value(bearerOf(request));
}

std::optional<FakeResponse> FakeInventoryService::gate(const RecordedRequest &request) const
{
    // Signing in, renewing, registering an administrator and asking whether a business is
    // registered come before any sign-in.
    static const QStringList open{u"authenticate"_s, u"refresh-token"_s, u"admin"_s, u"master/check"_s};
    if (open.contains(request.path) || accepts(bearerOf(request))) {
        return std::nullopt;
    }
    return FakeResponse::raw(401);
}

QJsonObject FakeInventoryService::employeeJson(const Employee &employee, const QString &masterId) const
{
    return QJsonObject{{u"oid"_s, employee.oid},
                       {u"name"_s, employee.name},
                       {u"mail"_s, employee.mail.isEmpty() ? QJsonValue() : QJsonValue(employee.mail)},
                       {u"imageUrl"_s, QJsonValue()},
                       {u"phone"_s, employee.phone},
                       {u"password"_s, QJsonValue()},
                       {u"permissionType"_s, enumIndex(employee.rights.value(masterId, PermissionType::read))}};
}

QJsonObject FakeInventoryService::branchJson(const Branch &branch, bool withEmployees) const
{
    QJsonArray employees;
    for (const Employee &employee : m_employees) {
        if (withEmployees && branch.employeeIds.contains(employee.oid)) {
            employees.append(employeeJson(employee, branch.masterId));
        }
    }
    return QJsonObject{{u"oid"_s, branch.oid},
                       {u"name"_s, branch.name},
                       {u"code"_s, branch.code},
                       {u"masterId"_s, branch.masterId},
                       {u"employees"_s, employees}};
}

QJsonObject FakeInventoryService::masterJson(const Master &master) const
{
    return QJsonObject{{u"oid"_s, master.oid}, {u"name"_s, master.name}, {u"code"_s, master.code}};
}

void FakeInventoryService::installRoutes()
{
    m_server.setGate([this](const RecordedRequest &request) { return gate(request); });
    m_server.on("POST", u"authenticate"_s, [this](const RecordedRequest &r) { return authenticate(r); });
    m_server.on("POST", u"refresh-token"_s, [this](const RecordedRequest &r) { return renew(r); });
    m_server.on("POST", u"admin"_s, [this](const RecordedRequest &r) { return createAdmin(r); });
    m_server.on("POST", u"master"_s, [this](const RecordedRequest &r) { return createMaster(r); });
    m_server.on("GET", u"dependent/masters"_s, [this](const RecordedRequest &r) { return dependentMasters(r); });
    m_server.on("GET", u"branches"_s, [this](const RecordedRequest &r) { return visibleBranches(r); });
    m_server.on("GET", u"employee"_s, [this](const RecordedRequest &r) { return signedInEmployee(r); });
    m_server.on("PUT", u"employee/password"_s, [this](const RecordedRequest &r) { return changePassword(r); });
    // The business a request without one in its query works for: the signed-in person's first.
    m_catalogue.install(m_server, [this](const RecordedRequest &r) {
        const QString me = signedIn(r);
        for (const Employee &employee : m_employees) {
            if (employee.oid == me && !employee.rights.isEmpty()) {
                return employee.rights.firstKey();
            }
        }
        return QString();
    });
    m_stock.install(m_server, [this](const RecordedRequest &r) {
        const QString me = signedIn(r);
        for (const Employee &employee : m_employees) {
            if (employee.oid == me) {
                return QPair<QString, QString>(employee.oid, employee.name);
            }
        }
        return QPair<QString, QString>();
    });
    m_server.on("GET", u"master/check"_s, [this](const RecordedRequest &r) {
        const bool known = masterIdOf(r.queryValue(u"code"_s)).has_value();
        return FakeResponse::envelope(QJsonObject{{u"hasInventory"_s, known}});
    });
    m_server.on("GET", u"master"_s, [this](const RecordedRequest &r) {
        const QString code = r.queryValue(u"code"_s);
        QJsonArray found;
        for (const Master &master : m_masters) {
            if (master.code == code) {
                QJsonObject json = masterJson(master);
                json.insert(u"branches"_s, branches(master.oid));
                found.append(json);
            }
        }
        return FakeResponse::envelope(found);
    });
}

FakeResponse FakeInventoryService::authenticate(const RecordedRequest &request)
{
    const QJsonObject body = request.json().toObject();
    for (const Employee &employee : m_employees) {
        if (employee.phone == text(body.value(u"phone")) && employee.password == text(body.value(u"password"))) {
            return FakeResponse::envelope(issuePair(employee.oid));
        }
    }
    return FakeResponse::error(QString::fromUtf8(wrongSignIn));
}

FakeResponse FakeInventoryService::renew(const RecordedRequest &request)
{
    const QString token = text(request.json().toObject().value(u"token"));
    if (m_refuseRefresh || !m_refresh.contains(token)) {
        return FakeResponse::raw(401);
    }
    // A refresh token serves once: the pair it belonged to is spent.
    const QString employeeId = m_refresh.take(token);
    for (auto it = m_access.begin(); it != m_access.end();) {
        it = it.value() == employeeId ? m_access.erase(it) : std::next(it);
    }
    return FakeResponse::envelope(issuePair(employeeId));
}

FakeResponse FakeInventoryService::createAdmin(const RecordedRequest &request)
{
    const QJsonObject body = request.json().toObject();
    const QString phone = text(body.value(u"phone"));
    const bool known = std::any_of(m_employees.cbegin(), m_employees.cend(),
                                   [&phone](const Employee &employee) { return employee.phone == phone; });
    if (known) {
        return FakeResponse::error(QString::fromUtf8(alreadyRegistered));
    }
    if (phone.isEmpty() || text(body.value(u"password")).size() < 8) {
        return FakeResponse::error(u"Утас, нууц үг буруу"_s);
    }
    addEmployee(text(body.value(u"name")), phone, text(body.value(u"password")));
    m_employees.last().mail = text(body.value(u"mail"));
    return FakeResponse::envelope();
}

FakeResponse FakeInventoryService::createMaster(const RecordedRequest &request)
{
    const QJsonObject body = request.json().toObject();
    const QString code = text(body.value(u"code"));
    if (code.isEmpty() || masterIdOf(code)) {
        return FakeResponse::error(u"Мастер бүртгэлтэй байна"_s);
    }
    const QString masterId = addMaster(text(body.value(u"name")), code);
    for (const QJsonValue &branch : body.value(u"branches").toArray()) {
        addBranch(masterId, text(branch[u"name"]), text(branch[u"code"]));
    }
    // Whoever registers the business administers it.
    employ(masterId, signedIn(request), PermissionType::admin);
    return FakeResponse::envelope();
}

FakeResponse FakeInventoryService::dependentMasters(const RecordedRequest &request) const
{
    const QString me = signedIn(request);
    QJsonArray list;
    for (const Employee &employee : m_employees) {
        if (employee.oid != me) {
            continue;
        }
        for (const Master &master : m_masters) {
            if (employee.rights.contains(master.oid)) {
                list.append(masterJson(master));
            }
        }
    }
    return FakeResponse::envelope(list);
}

FakeResponse FakeInventoryService::visibleBranches(const RecordedRequest &request) const
{
    const QString masterId = request.queryValue(u"masterId"_s);
    const QString me = signedIn(request);
    const auto employee = std::find_if(m_employees.cbegin(), m_employees.cend(),
                                       [&me](const Employee &e) { return e.oid == me; });
    if (employee == m_employees.cend() || !employee->rights.contains(masterId)) {
        return FakeResponse::error(QString::fromUtf8(notEmployed));
    }
    const bool admin = employee->rights.value(masterId) == PermissionType::admin;
    QJsonArray list;
    for (const Branch &branch : m_branches) {
        if (branch.masterId == masterId && (admin || branch.employeeIds.contains(me))) {
            list.append(branchJson(branch, request.queryValue(u"withEmployees"_s) == u"true"_s));
        }
    }
    return FakeResponse::envelope(list);
}

FakeResponse FakeInventoryService::signedInEmployee(const RecordedRequest &request) const
{
    const QString masterId = request.queryValue(u"masterId"_s);
    const QString me = signedIn(request);
    for (const Employee &employee : m_employees) {
        if (employee.oid == me && employee.rights.contains(masterId)) {
            return FakeResponse::envelope(employeeJson(employee, masterId));
        }
    }
    return FakeResponse::error(QString::fromUtf8(notEmployed));
}

FakeResponse FakeInventoryService::changePassword(const RecordedRequest &request)
{
    const QString me = signedIn(request);
    for (Employee &employee : m_employees) {
        if (employee.oid == me) {
            if (employee.password != request.queryValue(u"oldPassword"_s)) {
                return FakeResponse::error(u"Хуучин нууц үг буруу байна"_s);
            }
            employee.password = request.queryValue(u"newPassword"_s);
            return FakeResponse::envelope();
        }
    }
    return FakeResponse::error(QString::fromUtf8(notEmployed));
}

}  // namespace kelmtest
