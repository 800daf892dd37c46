#pragma once
// Who is signed in at the demo back office: each successful sign-in issues a new random
// access token for its account; requests carry it as "Authorization: Bearer <token>".
// Tokens live as long as the sandbox process.

#include "staff.h"

#include <QHash>
#include <QString>

#include <optional>

namespace kelmtest {
struct RecordedRequest;
}

namespace sandbox {

class SignIns {
public:
    explicit SignIns(const Staff &staff);

    // A new token when the phone and password are an account's, else none.
    std::optional<QString> signIn(const QString &phone, const QString &password);
    // A new token for the account without asking for its password (for the seeded owner).
    QString issue(const Account &account);
    // The account whose token the request carries; none without a known token.
    std::optional<Account> accountOf(const kelmtest::RecordedRequest &request) const;
    // Stops accepting the token the request carries; false when it carries no known token.
    bool expire(const kelmtest::RecordedRequest &request);

private:
    const Staff &staff;
    QHash<QString, QString> phoneByToken;
};

// A value of a form-encoded text ("a=1&b=x+y"), decoded; empty when absent.
QString formValue(const QByteArray &form, const QString &key);

}  // namespace sandbox
