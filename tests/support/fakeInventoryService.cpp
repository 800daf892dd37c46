/*
 * Plays an inventory back office in memory for tests: businesses, their branches, employees with a
 * permission per business, and the tokens of whoever has signed in. Tests fill the lists through
 * the add, employ and attach calls, and the HTTP handlers read and change the same lists, so what
 * one route writes the next one sees. A request first meets the gate, which wants a live access
 * token outside a few open paths. The handler then turns that token back into an employee id and,
 * where a business is concerned, checks the person's rights in it. Token failures get a bare 401,
 * while handlers refuse with an error response carrying a message.
 */
#include "fakeInventoryService.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// Narrow UTF-8 text, so each use goes through QString::fromUtf8.
constexpr auto notEmployed = "Та энэ мастерт бүртгэлгүй байна";

// Cuts the six letters of the scheme and trims the blank after it: "Bearer access-5" gives
// "access-5". Without such a header the result is empty.
QString bearerOf(const RecordedRequest &request)
{
    const QByteArray header = request.header("Authorization");
    return header.startsWith("Bearer") ? QString::fromUtf8(header.mid(6)).trimmed() : QString();
}

// A missing field, a null or a number all become a null string, so the isEmpty() checks in the
// handlers catch an absent field and an empty one alike.
QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

}  // namespace

FakeInventoryService::FakeInventoryService()
{
    // The handlers capture this, so the object has to stay where it was built for as long as its
    // server answers requests.
    installRoutes();
}

bool FakeInventoryService::start(const TestCertificate &certificate)
{
    return m_server.start(certificate);
}

// One counter serves every prefix, so numbers are not consecutive within a kind: with the counter
// at 4, a business gets im-5 and the branch added next ib-6.
QString FakeInventoryService::nextId(const QString &prefix)
{
    return prefix + u'-' + QString::number(++m_serial);
}

// Does not look for a code already in use; createMaster checks that before it calls here.
QString FakeInventoryService::addMaster(const QString &name, const QString &code)
{
    const QString oid = nextId(u"im"_s);
    m_masters.append({oid, name, code});
    return oid;
}

// The branch starts with nobody attached, and masterId is stored as given without looking the
// business up.
QString FakeInventoryService::addBranch(const QString &masterId, const QString &name, const QString &code)
{
    const QString oid = nextId(u"ib"_s);
    m_branches.append({oid, name, code, masterId, {}});
    return oid;
}

// A new employee has no mail and no rights, and so belongs to no business until employ is called.
QString FakeInventoryService::addEmployee(const QString &name, const QString &phone, const QString &password)
{
    const QString oid = nextId(u"ie"_s);
    m_employees.append({oid, name, phone, password, QString(), {}});
    return oid;
}

// Rights hold one permission per business, so a second call for the same pair replaces the earlier
// permission. An unknown employee id changes nothing.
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
        // Keeps each employee at most once per branch, which lets the detaching route remove a
        // single entry and be done.
        if (branch.oid == branchId && !branch.employeeIds.contains(employeeId)) {
            branch.employeeIds.append(employeeId);
        }
    }
}

// With no business under the code the result is nullopt; createMaster uses that as its test for a
// free code and master/check as its answer.
std::optional<QString> FakeInventoryService::masterIdOf(const QString &code) const
{
    for (const Master &master : m_masters) {
        if (master.code == code) {
            return master.oid;
        }
    }
    return std::nullopt;
}

// Branches come in the order they were added, each with an empty employees array, because
// branchJson is asked to leave the people out.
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
    // Only access tokens go. The refresh tokens stay, so the next gated request gets a 401 and the
    // client can still renew.
    m_access.clear();
}

bool FakeInventoryService::accepts(const QString &accessToken) const
{
    return m_access.contains(accessToken);
}

// Both maps lead from token to employee id. Earlier pairs of the same person are left alone here,
// so signing in twice leaves two live pairs; m_lastAccess and m_lastRefresh hold just the newest.
QJsonObject FakeInventoryService::issuePair(const QString &employeeId)
{
    m_lastAccess = nextId(u"access"_s);
    m_lastRefresh = nextId(u"refresh"_s);
    m_access.insert(m_lastAccess, employeeId);
    m_refresh.insert(m_lastRefresh, employeeId);
    return QJsonObject{{u"token"_s, m_lastAccess}, {u"refreshToken"_s, m_lastRefresh}};
}

// Empty when the token is missing or no longer live, which matches no employee, since ids come
// from nextId and are never empty.
QString FakeInventoryService::signedIn(const RecordedRequest &request) const
{
    return m_access.value(bearerOf(request));
}

// No value means the request may go on; a value is the refusal to send.
std::optional<FakeResponse> FakeInventoryService::gate(const RecordedRequest &request) const
{
    // Signing in, renewing, registering an administrator and asking whether a business is
    // registered come before any sign-in.
    static const QStringList open{u"authenticate"_s, u"refresh-token"_s, u"admin"_s, u"master/check"_s};
    // Paths are compared whole and without the method, so master/check is open while master itself
    // still needs a token.
    if (open.contains(request.path) || accepts(bearerOf(request))) {
        return std::nullopt;
    }
    return FakeResponse::raw(401);
}

// The permission is the one held in the given business, so the same person can look different from
// one business to another. Someone without rights there is shown with read.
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

// Walks all employees and picks the attached ones, so people appear in the order they were
// registered, not in the order they were attached. Without withEmployees the array is still
// present but empty.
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

// Registers the gate and every route once, from the constructor. The catalogue and stock fakes put
// their routes on the same server and know nothing of sign-ins, so each is given a callback that
// resolves the request's token here.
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
    installStaffRoutes();
    // The business a request without one in its query works for: the signed-in person's first.
    m_catalogue.install(m_server, [this](const RecordedRequest &r) {
        const QString me = signedIn(r);
        for (const Employee &employee : m_employees) {
            if (employee.oid == me && !employee.rights.isEmpty()) {
                // First means lowest in key order, not the earliest employment: of im-10 and im-2,
                // im-10 is chosen, as the ids compare as text.
                return employee.rights.firstKey();
            }
        }
        return QString();
    });
    // The stock fake needs to know who is acting, so it gets the id and name of the signed-in
    // person, or two empty strings when there is none.
    m_stock.install(m_server, [this](const RecordedRequest &r) {
        const QString me = signedIn(r);
        for (const Employee &employee : m_employees) {
            if (employee.oid == me) {
                return QPair<QString, QString>(employee.oid, employee.name);
            }
        }
        return QPair<QString, QString>();
    });
    // Answers whether the code is registered and nothing else about the business, as this path is
    // open before sign-in.
    m_server.on("GET", u"master/check"_s, [this](const RecordedRequest &r) {
        const bool known = masterIdOf(r.queryValue(u"code"_s)).has_value();
        return FakeResponse::envelope(QJsonObject{{u"hasInventory"_s, known}});
    });
    // The answer is an array even for a single match, and an unknown code gives an empty array
    // instead of an error.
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

// An unknown phone and a wrong password get the same message. Success adds a fresh pair and leaves
// earlier sign-ins valid.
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

// Trades a refresh token for a new pair. While m_refuseRefresh is set every renewal fails with
// 401, and the token is not used up by it.
FakeResponse FakeInventoryService::renew(const RecordedRequest &request)
{
    const QString token = text(request.json().toObject().value(u"token"));
    if (m_refuseRefresh || !m_refresh.contains(token)) {
        return FakeResponse::raw(401);
    }
    // A refresh token serves once: the pair it belonged to is spent.
    const QString employeeId = m_refresh.take(token);
    // Drops every access token of this person, also those from other sign-ins, while their other
    // refresh tokens remain. Erasing returns the next position, so the loop header has no step of
    // its own.
    for (auto it = m_access.begin(); it != m_access.end();) {
        it = it.value() == employeeId ? m_access.erase(it) : std::next(it);
    }
    return FakeResponse::envelope(issuePair(employeeId));
}

// Registers a person with no rights in any business; those come later, for instance from
// createMaster. A phone already known is reported before the phone and password are checked for
// form, and a password of 7 characters is refused where 8 passes.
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
    // addEmployee takes no mail and appends at the end, so the new record is the last one; nothing
    // may be added between these two lines.
    m_employees.last().mail = text(body.value(u"mail"));
    return FakeResponse::envelope();
}

// Refuses an empty code or one already registered before anything is stored. A body without
// branches makes a business with none.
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

// Lists the businesses in which the signed-in person holds any permission, in the order the
// businesses were added.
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

// An administrator sees every branch of the business, others just the branches they are attached
// to. Having no rights in the business is an error, whereas having rights but no branch gives an
// empty list.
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
            // People are included only for the exact text true; a missing parameter leaves the
            // employees array empty.
            list.append(branchJson(branch, request.queryValue(u"withEmployees"_s) == u"true"_s));
        }
    }
    return FakeResponse::envelope(list);
}

// Describes the caller as the named business sees them, so masterId is needed even though the
// token already tells who is asking.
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

// Both passwords are read from the query, not from the body, and the old one must match before the
// new one is stored.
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

// Everyone with a permission in the business, attached to a branch or not.
QJsonArray FakeInventoryService::employees(const QString &masterId) const
{
    QJsonArray list;
    for (const Employee &employee : m_employees) {
        if (employee.rights.contains(masterId)) {
            list.append(employeeJson(employee, masterId));
        }
    }
    return list;
}

// Ids in the order of attachment; an unknown branch gives an empty list, the same as a branch with
// nobody in it.
QStringList FakeInventoryService::branchEmployees(const QString &branchId) const
{
    for (const Branch &branch : m_branches) {
        if (branch.oid == branchId) {
            return branch.employeeIds;
        }
    }
    return {};
}

// The pointer leads into m_branches and holds only until a branch is added or removed. Null when
// there is no such id.
FakeInventoryService::Branch *FakeInventoryService::branch(const QString &oid)
{
    const auto found = std::find_if(m_branches.begin(), m_branches.end(), [&oid](const Branch &b) { return b.oid == oid; });
    return found == m_branches.end() ? nullptr : &*found;
}

// As with branch(), the pointer is lost once m_employees grows, so look the person up again after
// addEmployee.
FakeInventoryService::Employee *FakeInventoryService::employee(const QString &oid)
{
    const auto found =
        std::find_if(m_employees.begin(), m_employees.end(), [&oid](const Employee &e) { return e.oid == oid; });
    return found == m_employees.end() ? nullptr : &*found;
}

// Returns the refusal to send, or no value when the signed-in person administers the business.
// Callers therefore return at once when a value comes back.
std::optional<FakeResponse> FakeInventoryService::refuseNonAdmin(const RecordedRequest &request,
                                                                 const QString &masterId) const
{
    const QString me = signedIn(request);
    for (const Employee &person : m_employees) {
        // Someone with no entry for the business falls back to read and is refused like any other
        // non-administrator.
        if (person.oid == me && person.rights.value(masterId, PermissionType::read) == PermissionType::admin) {
            return std::nullopt;
        }
    }
    return FakeResponse::error(u"Танд энэ үйлдлийг хийх эрх байхгүй байна"_s);
}

// Routes that manage branches and staff. Each checks the caller's rights through refuseNonAdmin
// before it changes anything.
void FakeInventoryService::installStaffRoutes()
{
    m_server.on("POST", u"branches"_s, [this](const RecordedRequest &r) { return createBranches(r); });
    m_server.on("DELETE", u"branch"_s, [this](const RecordedRequest &r) {
        const QString oid = r.queryValue(u"branchId"_s);
        const Branch *found = branch(oid);
        if (!found) {
            return FakeResponse::error(u"Салбар олдсонгүй"_s);
        }
        // The request names only the branch, so the business to check is taken from the record.
        // This has to come before the removal, which invalidates found.
        if (auto refused = refuseNonAdmin(r, found->masterId)) {
            return *refused;
        }
        m_branches.removeIf([&oid](const Branch &b) { return b.oid == oid; });
        return FakeResponse::envelope();
    });
    m_server.on("POST", u"branch/employees"_s, [this](const RecordedRequest &r) {
        const QString masterId = r.queryValue(u"masterId"_s);
        if (auto refused = refuseNonAdmin(r, masterId)) {
            return *refused;
        }
        Branch *found = branch(r.queryValue(u"branchId"_s));
        // A branch of another business is reported as not found, since the rights were checked
        // only for masterId.
        if (!found || found->masterId != masterId) {
            return FakeResponse::error(u"Салбар олдсонгүй"_s);
        }
        // Checks the whole list before attaching anyone: with one known and one unknown person in
        // it, neither is attached.
        for (const QJsonValue &person : r.json().toArray()) {
            const Employee *known = employee(text(person[u"oid"_s]));
            if (!known || !known->rights.contains(masterId)) {
                return FakeResponse::error(u"Ажилтан олдсонгүй"_s);
            }
        }
        for (const QJsonValue &person : r.json().toArray()) {
            // People already in the branch are skipped by attach, so sending the same list twice
            // succeeds and changes nothing the second time.
            attach(found->oid, text(person[u"oid"_s]));
        }
        return FakeResponse::envelope();
    });
    m_server.on("DELETE", u"branch/employee"_s, [this](const RecordedRequest &r) {
        if (auto refused = refuseNonAdmin(r, r.queryValue(u"masterId"_s))) {
            return *refused;
        }
        Branch *found = branch(r.queryValue(u"branchId"_s));
        // The condition also does the work: removeOne detaches the person and reports false when
        // they were not attached.
        if (!found || !found->employeeIds.removeOne(r.queryValue(u"memberId"_s))) {
            return FakeResponse::error(u"Ажилтан олдсонгүй"_s);
        }
        return FakeResponse::envelope();
    });
    m_server.on("GET", u"employees"_s, [this](const RecordedRequest &r) {
        const QString masterId = r.queryValue(u"masterId"_s);
        if (auto refused = refuseNonAdmin(r, masterId)) {
            return *refused;
        }
        return FakeResponse::envelope(employees(masterId));
    });
    m_server.on("POST", u"employees"_s, [this](const RecordedRequest &r) { return createEmployees(r); });
    m_server.on("POST", u"employee"_s, [this](const RecordedRequest &r) { return createOneEmployee(r); });
    m_server.on("PUT", u"employee"_s, [this](const RecordedRequest &r) { return updateEmployee(r); });
    m_server.on("DELETE", u"employee"_s, [this](const RecordedRequest &r) {
        const QString masterId = r.queryValue(u"masterId"_s);
        if (auto refused = refuseNonAdmin(r, masterId)) {
            return *refused;
        }
        Employee *found = employee(r.queryValue(u"memberId"_s));
        // Removing the right is what ends the employment; it fails when there was none. The
        // employee record stays, so sign-in and rights in other businesses are kept.
        if (!found || !found->rights.remove(masterId)) {
            return FakeResponse::error(u"Ажилтан олдсонгүй"_s);
        }
        // Branch lists are separate from rights, so the person must be taken out of this
        // business's branches too, or branchEmployees would still name them.
        for (Branch &b : m_branches) {
            if (b.masterId == masterId) {
                b.employeeIds.removeAll(found->oid);
            }
        }
        return FakeResponse::envelope();
    });
}

// Adds a list of branches, where each entry names its own business. All entries are checked first,
// so one refused entry means none is added.
FakeResponse FakeInventoryService::createBranches(const RecordedRequest &request)
{
    const QJsonArray list = request.json().toArray();
    for (const QJsonValue &one : list) {
        if (auto refused = refuseNonAdmin(request, text(one[u"masterId"_s]))) {
            return *refused;
        }
        if (text(one[u"code"_s]).isEmpty()) {
            return FakeResponse::error(u"Салбарын код хоосон байна"_s);
        }
    }
    for (const QJsonValue &one : list) {
        addBranch(text(one[u"masterId"_s]), text(one[u"name"_s]), text(one[u"code"_s]));
    }
    return FakeResponse::envelope();
}

// Takes a list of people into the business. An empty phone anywhere refuses the whole list before
// the first person is added, because the phone is what identifies them.
FakeResponse FakeInventoryService::createEmployees(const RecordedRequest &request)
{
    const QString masterId = request.queryValue(u"masterId"_s);
    if (auto refused = refuseNonAdmin(request, masterId)) {
        return *refused;
    }
    const QJsonArray list = request.json().toArray();
    for (const QJsonValue &one : list) {
        if (text(one[u"phone"_s]).isEmpty()) {
            return FakeResponse::error(u"Утасны дугаар хоосон байна"_s);
        }
    }
    for (const QJsonValue &one : list) {
        // A person known by phone joins the business; a new one is made (without a password
        // until they set one).
        const QString phone = text(one[u"phone"_s]);
        // Searched anew for each entry, as addEmployee may move the list. A phone that occurs
        // twice in one request is thus added once and found the second time. For a known person
        // the name and password sent are ignored.
        const auto known = std::find_if(m_employees.begin(), m_employees.end(),
                                        [&phone](const Employee &e) { return e.phone == phone; });
        const QString oid = known != m_employees.end() ? known->oid
                                                       : addEmployee(text(one[u"name"_s]), phone, text(one[u"password"_s]));
        // An existing permission is kept: an administrator listed here again is not lowered to
        // editAndDelete. The lookup cannot be null, since oid was just found or added.
        if (!employee(oid)->rights.contains(masterId)) {
            employ(masterId, oid, PermissionType::editAndDelete);
        }
    }
    return FakeResponse::envelope();
}

// Unlike createEmployees, it takes a single object, refuses someone already in the business, and
// answers with the new record, whose oid the client can use in later calls.
FakeResponse FakeInventoryService::createOneEmployee(const RecordedRequest &request)
{
    const QString masterId = request.queryValue(u"masterId"_s);
    if (auto refused = refuseNonAdmin(request, masterId)) {
        return *refused;
    }
    const QJsonObject body = request.json().toObject();
    const QString phone = text(body.value(u"phone"));
    if (phone.isEmpty()) {
        return FakeResponse::error(u"Утасны дугаар хоосон байна"_s);
    }
    // Both conditions must hold for the same person, so a phone counts as taken only within this
    // business.
    const bool taken = std::any_of(m_employees.cbegin(), m_employees.cend(), [&](const Employee &e) {
        return e.phone == phone && e.rights.contains(masterId);
    });
    if (taken) {
        return FakeResponse::error(QString::fromUtf8(alreadyRegistered));
    }
    const QString oid = addEmployee(text(body.value(u"name")), phone, text(body.value(u"password")));
    employ(masterId, oid, PermissionType::editAndDelete);
    return FakeResponse::envelope(employeeJson(*employee(oid), masterId));
}

// Changes only the fields named in PropertiesToUpdate: a body with a new name and phone but
// listing just name leaves the phone as it was. Names other than the three handled here are passed
// over.
FakeResponse FakeInventoryService::updateEmployee(const RecordedRequest &request)
{
    const QString masterId = request.queryValue(u"masterId"_s);
    if (auto refused = refuseNonAdmin(request, masterId)) {
        return *refused;
    }
    const QJsonObject body = request.json().toObject();
    Employee *found = employee(text(body.value(u"oid")));
    if (!found || !found->rights.contains(masterId)) {
        return FakeResponse::error(u"Ажилтан олдсонгүй"_s);
    }
    for (const QJsonValue &key : body.value(u"PropertiesToUpdate").toArray()) {
        const QJsonValue value = body.value(key.toString());
        if (key == u"name"_s) {
            found->name = text(value);
        } else if (key == u"phone"_s) {
            found->phone = text(value);
        } else if (key == u"permissionType"_s && value.isDouble()) {
            const int index = value.toInt();
            // Keeps the cast below within the known permissions: 0 up to and including the index
            // of admin pass, while -1 or one above admin is refused.
            if (index < 0 || index > enumIndex(PermissionType::admin)) {
                return FakeResponse::error(u"Эрх буруу байна"_s);
            }
            // Replaces the permission in this business only; rights elsewhere are untouched.
            found->rights.insert(masterId, PermissionType(index));
        }
    }
    return FakeResponse::envelope(employeeJson(*found, masterId));
}

}  // namespace kelmtest
