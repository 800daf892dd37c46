#pragma once
// The inventory service's sign-in and its token pair. The pair lives in memory only: after a
// restart, or once cleared at a log-out, the user signs in to the service again.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

// The pair a sign-in or a renewal answers: {"token", "refreshToken"}.
struct InventoryTokenPair {
    QString access;
    QString refresh;

    static Parsed<InventoryTokenPair> fromJson(const QJsonObject &json);
};

class InventoryLogin {
public:
    InventoryLogin() = delete;

    // POST "authenticate" {"phone", "password"}; a success makes the answer's pair current.
    static QCoro::Task<MyResult> authenticate(const QString &phone, const QString &password);
    // POST "refresh-token" {"token": the refresh token}, never renewed itself; a success makes
    // the answer's pair current. An answer without the pair is a failure.
    static QCoro::Task<MyResult> refreshToken(const QString &refreshToken);

    // The pair of a successful answer; an answer without one fails.
    static Parsed<InventoryTokenPair> tokenPairFrom(const MyResult &result);

    static void setToken(const QString &accessToken, const QString &refreshToken);
    static void clearTokens();
    static QString accessToken();
    static QString currentRefreshToken();
};
