#pragma once
// Who is signed in at the demo back office: each successful sign-in issues a new random
// access token for its account; requests carry it as "Authorization: Bearer <token>".
// Tokens live as long as the sandbox process. A new account and a new password wait for the
// 4-digit code the back office "sends by SMS": the sandbox prints it on its console.

#include "staff.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kelmtest {
struct RecordedRequest;
}

namespace sandbox {

class SignIns {
public:
    explicit SignIns(Staff &staff);

    // A new token when the phone and password are an account's, else none.
    std::optional<QString> signIn(const QString &phone, const QString &password);
    // A new token for the account without asking for its password (for the seeded owner).
    QString issue(const Account &account);
    // The account whose token the request carries; none without a known token.
    std::optional<Account> accountOf(const kelmtest::RecordedRequest &request) const;
    // Stops accepting the token the request carries; false when it carries no known token.
    bool expire(const kelmtest::RecordedRequest &request);
    // What the request carried to sign it, for the log, never the token itself: "no
    // Authorization", "no token", "token of <phone>", or "unknown token" (expired, or issued
    // by an earlier sandbox).
    QString tokenNote(const kelmtest::RecordedRequest &request) const;

    // A registration of a phone that has no account: what "member/signup" answers (the phone
    // not yet confirmed), or the reason it is refused.
    QString signUp(const QString &phone, const QString &password, const QString &passwordAgain,
                   QJsonObject *member);
    // A recovery code for the account of `phone`; false when there is none.
    bool forgot(const QString &phone);
    // The code sent to `phone`: a registration's code creates its account; a recovery's lets
    // the phone's password change. False for any other code.
    bool approve(const QString &phone, const QString &code);
    // The new password of a phone whose recovery code was approved: the reason it is refused,
    // empty when it is set.
    QString setPassword(const QString &phone, const QString &code, const QString &password,
                        const QString &passwordAgain);

private:
    struct Waiting {
        QString code;
        QString password;       // a registration's; empty for a recovery
        bool approved = false;  // a recovery's code was confirmed
    };

    // Prints the code as the SMS would bring it.
    QString sendCode(const QString &phone);

    Staff &staff;
    QHash<QString, QString> phoneByToken;
    QHash<QString, Waiting> registrations;  // by phone
    QHash<QString, Waiting> recoveries;     // by phone
};

// A value of a form-encoded text ("a=1&b=x+y"), decoded; empty when absent.
QString formValue(const QByteArray &form, const QString &key);

}  // namespace sandbox
