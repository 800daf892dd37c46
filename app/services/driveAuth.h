#pragma once
// Sign-in to the cloud drive of product pictures: OAuth 2 with the authorisation code, PKCE
// (S256) and the loopback redirect, read-only Drive access. The browser is opened through an
// opener that tests replace; the redirect is answered on 127.0.0.1 only. Endpoints, client id
// and secret are settings; requests go through a client that trusts the settings' extra CA and
// not the back office's pin. The refresh token is kept in the encrypted store, so a later
// opening signs in silently; signing out forgets it. Tokens are never printed.

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class HttpClient;
class QOAuth2AuthorizationCodeFlow;
class DriveReplyHandler;
class DriveAttempt;

class DriveAuth : public QObject {
    Q_OBJECT
public:
    // Opens the authorisation page. The default hands it to Utils::launchURL.
    using BrowserOpener = std::function<void(const QUrl &)>;
    // Process-wide, for tests that play the browser; an empty opener restores the default.
    static void setBrowserOpener(BrowserOpener opener);

    // The key of the refresh token in the encrypted store.
    static QString refreshTokenKey();

    // Where the refresh token is kept: the caller hands in the encrypted store.
    struct TokenStore {
        std::function<QCoro::Task<std::optional<QString>>(QString key)> get;
        std::function<QCoro::Task<void>(QString key, QString value)> set;
        std::function<QCoro::Task<void>(QString key)> remove;
    };

    explicit DriveAuth(TokenStore store, QObject *parent = nullptr);
    ~DriveAuth() override;

    bool isSignedIn() const { return !m_accessToken.isEmpty(); }
    // Signs in with the stored refresh token, without any window; false when there is none or
    // anything fails.
    QCoro::Task<bool> signInSilently();
    // Signs in through the browser. Completes when the account is granted; std::runtime_error
    // with the reason when the sign-in fails or a newer one replaces it.
    QCoro::Task<void> signIn();
    // Forgets the tokens, the stored one too.
    QCoro::Task<void> signOut();
    // {"Authorization": "Bearer …"} while signed in, else empty.
    QHash<QByteArray, QByteArray> authHeaders() const;

Q_SIGNALS:
    // An account came (true) or went (false).
    void accountChanged(bool signedIn);

private:
    QOAuth2AuthorizationCodeFlow *newFlow();
    // Ends the running attempt, if any: empty on success, else the reason.
    void endAttempt(const QString &error);
    // Starts an attempt after ending the running one; its end is awaited with awaitAttempt.
    DriveAttempt *startAttempt();
    static QCoro::Task<QString> awaitAttempt(DriveAttempt *attempt);
    void onGranted();

    TokenStore m_store;
    HttpClient *m_client;
    DriveReplyHandler *m_handler;
    QPointer<QOAuth2AuthorizationCodeFlow> m_flow;
    QString m_verifier;
    QString m_accessToken;
    QString m_refreshToken;
    QPointer<DriveAttempt> m_attempt;
};
