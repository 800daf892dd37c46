#pragma once
// The demo accounts (the owner and one account per device role) and the branch members that
// bind a role's account to a device. A branch member carries its account's sign-in as the
// login key the program decodes: base64 of the reversed account, "|1|", the reversed password,
// "|1|", the PIN, "|1|" and "1" or "0" for whether the PIN is asked.

#include "demoRole.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace sandbox {

struct Business;

struct Account {
    QString phone;
    QString password;
    QJsonObject member;  // as "member" answers it
};

class Staff {
public:
    static Staff demo();

    // The owner first, then the kiosk, chef, manager and waiter accounts.
    QList<Account> accounts;

    const Account &owner() const;
    // The kiosk's account, which placed the demo sales.
    const Account &kiosk() const;
    const Account &chef() const;
    std::optional<Account> find(const QString &phone) const;
    // The account of a person who signed up: a customer without a business, the phone
    // confirmed. addCustomer keeps it.
    static Account customer(const QString &phone, const QString &password);
    void addCustomer(const QString &phone, const QString &password);
    // False when no account has that phone.
    bool setPassword(const QString &phone, const QString &password);
    // What "device/members" answers for the device `deviceId` playing `role`: its role (the
    // dine-in kiosk also the manager's).
    QJsonArray members(DemoRole role, const QString &deviceId, const Business &business) const;
    // The PIN of every demo role but the waiter's. Only the pickup kiosk asks it: for the
    // staff's menu group and before a payment its staff take by hand (cash, card, account).
    static inline const QString rolePin = QStringLiteral("2580");
    // The waiter's PIN, asked before the waiter takes a payment.
    static inline const QString waiterPin = QStringLiteral("1234");
    // The PIN the back office checks for the account signed in with `phone`.
    QString pinOf(const QString &phone) const;

    static QString loginKey(const QString &account, const QString &password, const QString &pin, bool hasPin);
};

}  // namespace sandbox
