#pragma once
// The fake inventory service: a second back office on a port of its own (same test
// certificate), with its own routes and recorder, so a test sees which service each request
// reached. It signs people in by phone and password and hands out a new token pair on each
// sign-in and renewal; a request with an access token it did not issue, or one it has let
// expire, answers 401 (except the sign-in, the renewal, the administrator's registration and
// the check whether a business is registered). It keeps a small store of businesses, branches and people with their
// rights per business, and answers the organisation routes from it:
//
//     FakeInventoryService inventory;
//     QVERIFY(inventory.start(office.certificate()));
//     const QString master = inventory.addMaster(u"Demo"_s, u"M-100"_s);
//     const QString person = inventory.addEmployee(u"Bold"_s, u"99112233"_s, u"Secret#1"_s);
//     inventory.employ(master, person, PermissionType::admin);
//     ... point inventoryBase at inventory.baseUrl() ...
//     QCOMPARE(inventory.server().requests("POST", "refresh-token").size(), 1);

#include "fakeBackOffice.h"
#include "fakeInventoryCatalogue.h"
#include "fakeInventoryStock.h"
#include "inventory/models/iMember.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelmtest {

class FakeInventoryService {
public:
    static constexpr auto alreadyRegistered = "Хэрэглэгч бүртгэлтэй байна!";
    static constexpr auto wrongSignIn = "Утасны дугаар эсвэл нууц үг буруу байна";

    FakeInventoryService();

    bool start(const TestCertificate &certificate);
    QString baseUrl() const { return m_server.baseUrl(); }
    // Its routes and recorded requests; a test may add or replace routes.
    FakeBackOffice &server() { return m_server; }
    // The material catalogue and the products, with their routes.
    FakeInventoryCatalogue &catalogue() { return m_catalogue; }
    // The stock documents and counts, with their routes.
    FakeInventoryStock &stock() { return m_stock; }

    // The store; each returns the new record's id.
    QString addMaster(const QString &name, const QString &code);
    QString addBranch(const QString &masterId, const QString &name, const QString &code);
    QString addEmployee(const QString &name, const QString &phone, const QString &password);
    void employ(const QString &masterId, const QString &employeeId, PermissionType permission);
    void attach(const QString &branchId, const QString &employeeId);

    std::optional<QString> masterIdOf(const QString &code) const;
    QJsonArray branches(const QString &masterId) const;
    // The business's people with their rights there, as "employees" lists them.
    QJsonArray employees(const QString &masterId) const;
    // The ids of the people attached to a branch.
    QStringList branchEmployees(const QString &branchId) const;
    QString password(const QString &employeeId) const;

    // Every access token issued so far stops being accepted (refresh tokens still are).
    void expireNow();
    // Renewals answer 401 while set.
    void setRefuseRefresh(bool refuse) { m_refuseRefresh = refuse; }
    // The pair last handed out, and whether an access token is accepted now.
    QString accessToken() const { return m_lastAccess; }
    QString refreshToken() const { return m_lastRefresh; }
    bool accepts(const QString &accessToken) const;

private:
    struct Employee {
        QString oid;
        QString name;
        QString phone;
        QString password;
        QString mail;
        QMap<QString, PermissionType> rights;  // per business
    };
    struct Branch {
        QString oid;
        QString name;
        QString code;
        QString masterId;
        QStringList employeeIds;
    };
    struct Master {
        QString oid;
        QString name;
        QString code;
    };

    void installRoutes();
    std::optional<FakeResponse> gate(const RecordedRequest &request) const;
    QString signedIn(const RecordedRequest &request) const;
    QJsonObject issuePair(const QString &employeeId);
    QJsonObject employeeJson(const Employee &employee, const QString &masterId) const;
    QJsonObject branchJson(const Branch &branch, bool withEmployees) const;
    QJsonObject masterJson(const Master &master) const;
    QString nextId(const QString &prefix);

    FakeResponse authenticate(const RecordedRequest &request);
    FakeResponse renew(const RecordedRequest &request);
    FakeResponse createAdmin(const RecordedRequest &request);
    FakeResponse createMaster(const RecordedRequest &request);
    FakeResponse dependentMasters(const RecordedRequest &request) const;
    FakeResponse visibleBranches(const RecordedRequest &request) const;
    FakeResponse signedInEmployee(const RecordedRequest &request) const;
    FakeResponse changePassword(const RecordedRequest &request);
    // Branch and staff administration: only an administrator of the business may.
    void installStaffRoutes();
    std::optional<FakeResponse> refuseNonAdmin(const RecordedRequest &request, const QString &masterId) const;
    Branch *branch(const QString &oid);
    Employee *employee(const QString &oid);
    FakeResponse createBranches(const RecordedRequest &request);
    FakeResponse createEmployees(const RecordedRequest &request);
    FakeResponse createOneEmployee(const RecordedRequest &request);
    FakeResponse updateEmployee(const RecordedRequest &request);

    FakeBackOffice m_server;
    FakeInventoryCatalogue m_catalogue;
    FakeInventoryStock m_stock;
    QList<Master> m_masters;
    QList<Branch> m_branches;
    QList<Employee> m_employees;
    QMap<QString, QString> m_access;   // access token -> employee id
    QMap<QString, QString> m_refresh;  // refresh token -> employee id
    QString m_lastAccess;
    QString m_lastRefresh;
    bool m_refuseRefresh = false;
    int m_serial = 0;
};

}  // namespace kelmtest
