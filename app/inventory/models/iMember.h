#pragma once
// A person who may sign in to the inventory service for a business, and the rights it has
// there (PermissionType, core/enums.h). Of the rights only `admin` changes what the module shows.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Employee;
struct Member;

struct IEmployee {
    std::optional<QString> oid;
    std::optional<QString> name;
    std::optional<QString> mail;
    std::optional<QString> imageUrl;
    std::optional<QString> phone;
    std::optional<QString> password;  // only on the way to the service, when one is created
    PermissionType permissionType = PermissionType::read;

    static Parsed<IEmployee> fromJson(const QJsonObject &json);
    static Parsed<QList<IEmployee>> fromJsonList(const QJsonValue &list);
    // To create: {"name", "mail", "imageUrl", "phone", "password"}.
    OrderedJson toJson() const;
    OrderedJson toUpdateJson() const;
    OrderedJson toBranchJson() const;

    // The signed-in person, with `editAndDelete`; its main password is not copied (the form
    // that registers it sets the one typed).
    static IEmployee fromMember(const Member &member);
    static IEmployee fromEmployee(const Employee &employee);

    static QCoro::Task<MyResult> getEmployees(const QString &masterId);
    static QCoro::Task<MyResult> createEmployees(const QList<IEmployee> &employees, const QString &masterId);
    static QCoro::Task<MyResult> createEmployee(const IEmployee &employee, const QString &masterId);
    static QCoro::Task<MyResult> updateEmployee(const IEmployee &employee, const QString &masterId);
    static QCoro::Task<MyResult> deleteEmployee(const QString &masterId, const QString &memberId);
    static QCoro::Task<MyResult> deleteEmployeeFromBranch(const QString &masterId, const QString &branchId,
                                                          const QString &memberId);
    // The signed-in person as an employee of the business (the service knows it by the token).
    static QCoro::Task<MyResult> getEmployee(const QString &masterId);
    // Fails with "Хэрэглэгч бүртгэлтэй байна!" when the person is registered already.
    static QCoro::Task<MyResult> createAdmin(const IEmployee &employee);
    // Both passwords travel in the query, as the service expects: that URL is never shown.
    static QCoro::Task<MyResult> updatePassword(const QString &oldPassword, const QString &newPassword);

    bool operator==(const IEmployee &) const = default;
};
