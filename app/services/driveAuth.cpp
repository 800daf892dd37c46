/*
 * Signs in to Google Drive with an OAuth authorization code and PKCE, or silently with a stored
 * refresh token, and offers the access token as a request header. Each sign-in starts a
 * DriveAttempt and then builds a fresh flow. Grants, flow errors, bad redirects and bad token
 * answers meet in endAttempt, and the waiting coroutine turns the recorded reason into its result;
 * an empty reason means success. A newer sign-in ends the one before it, so one attempt at most is
 * open.
 */
#include "services/driveAuth.h"

#include "core/cipher.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/myHttpOverrides.h"
#include "core/oncePromise.h"
#include "core/utils.h"
#include "services/driveToken.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QString driveScope = u"https://www.googleapis.com/auth/drive.readonly"_s;

DriveAuth::BrowserOpener &browserOpener()
{
    static DriveAuth::BrowserOpener opener;
    return opener;
}

// Runs detached, so it takes its arguments by value: the coroutine keeps its own copies after the
// caller has returned. A store that fails costs only the remembering; the current sign-in stays
// valid.
QCoro::Task<void> rememberRefreshToken(DriveAuth::TokenStore store, QString token)
{
    try {
        co_await store.set(DriveAuth::refreshTokenKey(), token);
    } catch (const std::exception &error) {
        qWarning("The drive sign-in is not remembered: %s", error.what());
    }
}

// The URL alphabet without padding, as PKCE requires: 32 bytes become 43 characters.
QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace

// One sign-in attempt. It ends once and keeps its reason, so the awaiting coroutine reads it
// even when it ended before the wait began; each attempt has its own object because two ends
// in a row on one shared signal resumed a finished waiter.
class DriveAttempt : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool hasEnded() const { return m_ended; }
    QString error() const { return m_error; }
    void end(const QString &error)
    {
        // The first end wins: an error that arrives after a grant cannot turn the success into a
        // failure.
        if (m_ended) {
            return;
        }
        // Both fields are set before the signal, so whoever it wakes reads the final state.
        m_ended = true;
        m_error = error;
        Q_EMIT ended(error);
    }

Q_SIGNALS:
    void ended(const QString &error);

private:
    bool m_ended = false;
    QString m_error;
};

// The loopback redirect's listener, and the judge of every token answer: Qt's own handler
// waits forever on an answer that failed or is not a token, so a bad answer ends the attempt.
class DriveReplyHandler : public QOAuthHttpServerReplyHandler {
    Q_OBJECT
public:
    // 127.0.0.1 only: nobody on the network can hand us a code.
    explicit DriveReplyHandler(QObject *parent)
        : QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, parent)
    {
    }

Q_SIGNALS:
    void tokenFailed(const QString &error);

protected:
    void networkReplyFinished(QNetworkReply *reply) override
    {
        const QByteArray body = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Deletion waits for the event loop, so the reply can still be read below.
        reply->deleteLater();
        // Status 0 means that no HTTP answer came at all, for example when the connection was
        // refused; the network error is then the reason.
        if (status == 0) {
            Q_EMIT tokenFailed(reply->errorString());
            return;
        }
        const Parsed<DriveToken> token = readDriveToken(body);
        if (status != 200 || !token) {
            // The answer's own error text names the reason without any secret.
            const QString reason = QJsonDocument::fromJson(body).object().value(u"error"_s).toString();
            // A 400 with the error "invalid_grant" reads "the token endpoint answered 400
            // invalid_grant". A 200 that holds no readable token and no error text gives the
            // parser's message instead.
            Q_EMIT tokenFailed(u"the token endpoint answered %1 %2"_s.arg(status).arg(
                reason.isEmpty() ? (token ? QString() : token.error().message()) : reason));
            return;
        }
        // Qt's flow listens to this signal: it takes the tokens from the map and then reports the
        // grant.
        Q_EMIT tokensReceived(QJsonDocument::fromJson(body).object().toVariantMap());
    }
};

void DriveAuth::setBrowserOpener(BrowserOpener opener)
{
    browserOpener() = std::move(opener);
}

QString DriveAuth::refreshTokenKey()
{
    return u"driveRefreshToken"_s;
}

DriveAuth::DriveAuth(TokenStore store, QObject *parent)
    : QObject(parent), m_store(std::move(store)), m_client(MyHttpOverrides::createHttpClient(this)), m_handler(new DriveReplyHandler(this))
{
    // The handler is made once and serves each flow in turn, so these connections belong to the
    // constructor and not to newFlow.
    connect(m_handler, &DriveReplyHandler::tokenFailed, this, &DriveAuth::endAttempt);
    connect(m_handler, &QAbstractOAuthReplyHandler::callbackReceived, this, [this](const QVariantMap &data) {
        if (!m_flow) {
            return;
        }
        // A refusal by the user comes back this way, as "access_denied", and carries no code to
        // exchange.
        if (const QString error = data.value(u"error"_s).toString(); !error.isEmpty()) {
            endAttempt(error);
        } else if (data.value(u"state"_s).toString() != m_flow->state()) {
            // Qt drops such a redirect without a word; the attempt ends here instead.
            endAttempt(u"the redirect's state does not match"_s);
        }
    });
}

DriveAuth::~DriveAuth() = default;

QOAuth2AuthorizationCodeFlow *DriveAuth::newFlow()
{
    // A failed refresh leaves Qt's flow stuck in its refreshing state: each attempt has its own.
    // The old one says nothing more: its late grant would end the new attempt.
    if (m_flow) {
        m_flow->disconnect(this);
        m_flow->deleteLater();
    }
    const Config &config = Config::current();
    auto *flow = new QOAuth2AuthorizationCodeFlow(m_client, this);
    flow->setAuthorizationUrl(QUrl(config.driveAuthorizeUrl));
    flow->setAccessTokenUrl(QUrl(config.driveTokenUrl));
    flow->setClientIdentifier(config.driveClientId);
    flow->setClientIdentifierSharedKey(config.driveClientSecret);
    flow->setScope(driveScope);
    flow->setReplyHandler(m_handler);
    flow->setModifyParametersFunction([this](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            // A new verifier for each authorization request. Only its SHA-256 travels through the
            // browser; the verifier itself follows with the code, which shows the token endpoint
            // that both requests come from the same program.
            m_verifier = base64Url(cipher::randomBytes(32));
            parameters->replace(u"code_challenge"_s,
                                base64Url(QCryptographicHash::hash(m_verifier.toLatin1(), QCryptographicHash::Sha256)));
            parameters->replace(u"code_challenge_method"_s, u"S256"_s);
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            parameters->replace(u"code_verifier"_s, m_verifier);
            // Qt 6.4 hands on the redirect's code still encoded and encodes it again: undo
            // both, then encode it once.
            const QByteArray sent = parameters->value(u"code"_s).toByteArray();
            // Received as "4%252Fab", the code decodes to "4%2Fab", then to "4/ab", and is sent as
            // "4%2Fab".
            const QString code = QUrl::fromPercentEncoding(QUrl::fromPercentEncoding(sent).toUtf8());
            parameters->replace(u"code"_s, QUrl::toPercentEncoding(code));
        }
    });
    connect(flow, &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl &url) {
        if (const BrowserOpener &opener = browserOpener()) {
            opener(url);
        } else {
            // A slot cannot await, so the launch runs detached. The fully encoded form keeps the
            // escapes inside the query's values.
            detached(Utils::launchURL(url.toString(QUrl::FullyEncoded)), this);
        }
    });
    connect(flow, &QAbstractOAuth::granted, this, &DriveAuth::onGranted);
    connect(flow, &QAbstractOAuth2::error, this,
            [this](const QString &error, const QString &description, const QUrl &) {
                endAttempt(description.isEmpty() ? error : error + u": "_s + description);
            });
    connect(flow, &QAbstractOAuth::requestFailed, this,
            [this](QAbstractOAuth::Error) { endAttempt(u"the sign-in request failed"_s); });
    m_flow = flow;
    return flow;
}

void DriveAuth::endAttempt(const QString &error)
{
    // Harmless without an attempt or after its end, so each source of failure may call it without
    // checking.
    if (m_attempt) {
        m_attempt->end(error);
    }
}

DriveAttempt *DriveAuth::startAttempt()
{
    // The old attempt must end before m_attempt moves on, or its coroutine would keep waiting.
    // Callers start the attempt before newFlow, so that the new flow's signals find the right one.
    endAttempt(u"replaced by a newer sign-in"_s);
    m_attempt = new DriveAttempt(this);
    return m_attempt;
}

QCoro::Task<QString> DriveAuth::awaitAttempt(DriveAttempt *attempt)
{
    // The attempt is a child of this object and may be deleted with it during the wait. The guard
    // then reads null, and no member is touched afterwards.
    const QPointer<DriveAttempt> guard(attempt);
    QString error;
    if (!attempt->hasEnded()) {
        const OncePromise<bool> ended = firstEmission(attempt, &DriveAttempt::ended);
        co_await ended;
    }
    if (guard) {
        error = guard->error();
        // The coroutine that waited disposes of the attempt, once the reason has been copied.
        guard->deleteLater();
    } else {
        error = u"the sign-in ended with its owner"_s;
    }
    co_return error;
}

void DriveAuth::onGranted()
{
    if (!m_flow || m_flow->token().isEmpty()) {
        endAttempt(u"no access token was granted"_s);
        return;
    }
    m_accessToken = m_flow->token();
    const QString refresh = m_flow->refreshToken();
    // A token answer may leave out the refresh token, and a refresh may yield the one already
    // known; the store is written only for a new one.
    if (!refresh.isEmpty() && refresh != m_refreshToken) {
        m_refreshToken = refresh;
        detached(rememberRefreshToken(m_store, refresh), this);
    }
    // The tokens are in place before the attempt ends, so a caller that resumes from signIn can
    // use authHeaders at once.
    endAttempt(QString());
    Q_EMIT accountChanged(true);
}

QCoro::Task<bool> DriveAuth::signInSilently()
{
    // The store may answer late, after the owner has deleted this object; self is therefore tested
    // first, before any member is read.
    const QPointer<DriveAuth> self(this);
    std::optional<QString> stored;
    try {
        stored = co_await m_store.get(refreshTokenKey());
    } catch (const std::exception &) {
        stored.reset();
    }
    // A sign-in the owner started while the store answered goes on: the silent one gives way.
    if (!self || !stored || stored->isEmpty() || Config::current().driveClientId.isEmpty()
        || (m_attempt && !m_attempt->hasEnded())) {
        co_return false;
    }
    DriveAttempt *attempt = startAttempt();
    // Set before the refresh, so that onGranted recognises the token and does not store it again.
    // A refused refresh returns false and leaves the stored token in place.
    m_refreshToken = *stored;
    QOAuth2AuthorizationCodeFlow *flow = newFlow();
    flow->setRefreshToken(*stored);
    flow->refreshAccessToken();
    const QString error = co_await awaitAttempt(attempt);
    co_return error.isEmpty();
}

QCoro::Task<void> DriveAuth::signIn()
{
    if (Config::current().driveClientId.isEmpty()) {
        throw std::runtime_error("no drive client id is set (driveClientId)");
    }
    DriveAttempt *attempt = startAttempt();
    QOAuth2AuthorizationCodeFlow *flow = newFlow();
    // Opens the browser through authorizeWithBrowser; the redirect and the token exchange then
    // arrive as signals while this coroutine waits.
    flow->grant();
    const QString error = co_await awaitAttempt(attempt);
    if (!error.isEmpty()) {
        // Reaches the caller at its co_await. A signIn overtaken by a second one throws "replaced
        // by a newer sign-in".
        throw std::runtime_error(error.toStdString());
    }
}

QCoro::Task<void> DriveAuth::signOut()
{
    const QPointer<DriveAuth> self(this);
    endAttempt(u"signed out"_s);
    // Asked before the tokens are cleared, because the answer decides whether listeners are told.
    const bool wasSignedIn = isSignedIn();
    m_accessToken.clear();
    m_refreshToken.clear();
    if (m_flow) {
        m_flow->deleteLater();
    }
    co_await m_store.remove(refreshTokenKey());
    // The object may have gone while the store was removing the token.
    if (self && wasSignedIn) {
        Q_EMIT accountChanged(false);
    }
}

QHash<QByteArray, QByteArray> DriveAuth::authHeaders() const
{
    // Signed out, the result is empty, so a request carries no Authorization header instead of a
    // bare "Bearer ".
    if (m_accessToken.isEmpty()) {
        return {};
    }
    return {{"Authorization", "Bearer " + m_accessToken.toUtf8()}};
}

#include "driveAuth.moc"
