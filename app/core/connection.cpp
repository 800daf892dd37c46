#include "core/connection.h"

#include "core/config.h"
#include "core/myHttpOverrides.h"
#include "core/navigator.h"
#include "core/replyDeadline.h"
#include "core/securityAlert.h"
#include "core/sendOnce.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QMetaEnum>
#include <QTimer>

namespace {

bool pinning = false;
bool alertShown = false;
Connection::Timeouts currentTimeouts;

std::shared_ptr<Connection> &singleton()
{
    static std::shared_ptr<Connection> connection;
    return connection;
}

// The client's network thread closes its sockets when it ends, and TLS sockets need the
// application then: the client goes with the application, not after it, among the statics.
void dropAtExit()
{
    static const bool added = [] {
        qAddPostRoutine([] { singleton().reset(); });
        return true;
    }();
    Q_UNUSED(added);
}

// Any JSON value as its text; none or null sends no body.
QByteArray jsonBody(const OrderedJson &data)
{
    return data.isNull() ? QByteArray() : data.toJson();
}

// An answer with a status outside 2xx, in words the user reads: never Qt's text, which names
// the request's address.
QString serverAnswered(int statusCode)
{
    return Lang::getDynamic(QStringLiteral("server_error_status"), QString::number(statusCode));
}

// Qt's own words for a failure, for the log only: English, and with the URL cut to what carries
// no secret (query values, a password among them, and user info stay out).
QString clientMessage(const QNetworkReply &reply)
{
    QString message = reply.errorString();
    if (message.isEmpty()) {
        return QString::fromLatin1(
            QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error()));
    }
    const QUrl url = reply.url();
    const QString safe =
        url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
    for (const QString &form : {url.toString(), url.toDisplayString(),
                                QString::fromUtf8(url.toEncoded())}) {
        message.replace(form, safe);
    }
    return message;
}

// A failure without an answer in words the user reads, in the interface language.
QString unansweredText(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return Lang::get(QStringLiteral("connection_refused"));
    case QNetworkReply::HostNotFoundError: return Lang::get(QStringLiteral("server_not_found"));
    case QNetworkReply::TimeoutError: return Lang::get(QStringLiteral("server_did_not_answer_in_time"));
    // Qt reports a close before any answer either way, by timing: one text for both.
    case QNetworkReply::RemoteHostClosedError: return Lang::get(QStringLiteral("connection_closed_before_answer"));
    case QNetworkReply::SslHandshakeFailedError: return Lang::get(QStringLiteral("secure_connection_failed"));
    default: return Lang::get(QStringLiteral("server_not_reached"));
    }
}

Connection::Answer answerOf(QNetworkReply &reply, const ReplyDeadline *deadline)
{
    const QString expired = deadline ? deadline->expired() : QString();
    Connection::Answer answer;
    answer.statusCode = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.reasonPhrase = QString::fromUtf8(
        reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    answer.body = reply.isOpen() ? reply.readAll() : QByteArray();  // closed once aborted
    answer.contentType = reply.rawHeader("Content-Type");
    answer.error = expired.isEmpty() ? reply.error() : QNetworkReply::TimeoutError;
    // Qt wanted to send the request again, which its body does not allow: to follow a redirect
    // (an answer like any other) or after the connection closed before the answer began (an
    // answer cut off or not HTTP ends as RemoteHostClosedError instead).
    const bool notResent = answer.error == QNetworkReply::ContentReSendError;
    answer.closedUnanswered = notResent && answer.statusCode == 0;
    if (notResent) {
        answer.error = answer.statusCode != 0 ? QNetworkReply::NoError : QNetworkReply::RemoteHostClosedError;
    }
    answer.failed = answer.error != QNetworkReply::NoError || answer.statusCode < 200
        || answer.statusCode > 299;
    const bool closedBeforeAnswer =
        answer.error == QNetworkReply::RemoteHostClosedError && answer.statusCode == 0;
    answer.answerLost = closedBeforeAnswer || (deadline && deadline->expiredAfterSending());
    if (answer.failed) {
        answer.errorText = !expired.isEmpty() ? expired
            : answer.statusCode != 0          ? serverAnswered(answer.statusCode)
                                              : unansweredText(answer.error);
        answer.errorDetail = clientMessage(reply);
    }
    return answer;
}

QString certHash(const QSslCertificate &certificate)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256).toBase64());
}

// Why the pinned connection refuses what `host` presented, as a translation key; none when it
// accepts it.
std::optional<QString> refusal(const QString &host, const QSslCertificate &certificate)
{
    const Config &config = Config::current();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!config.trustedHosts.contains(host, Qt::CaseInsensitive)) {
        return QStringLiteral("certificate_host_not_trusted");
    }
    if (certificate.isNull()) {
        return QStringLiteral("certificate_missing");
    }
    if (certificate.expiryDate() < now) {
        return QStringLiteral("certificate_expired");
    }
    if (certificate.effectiveDate() > now) {
        return QStringLiteral("certificate_not_yet_valid");
    }
    // The settings hold one pin; an empty one matches nothing.
    if (!config.certificatePin.isEmpty() && certHash(certificate) == config.certificatePin) {
        return std::nullopt;
    }
    return QStringLiteral("certificate_hash_mismatch");
}

void presentSecurityAlert(const QPointer<Navigator> &context, const QString &host,
                          const QString &reason)
{
    if (!context) {
        return;  // the flag stays set: no further warning until pinning is switched
    }
    auto *alert = new SecurityAlert(host, reason);
    QObject::connect(alert, &SecurityAlert::retryClicked, context, [navigator = context.data(), alert] {
        alertShown = false;
        navigator->close(alert);
    });
    QObject::connect(alert, &SecurityAlert::exitClicked, alert, [] { QCoreApplication::exit(0); });
    DialogOptions options;
    options.dismissible = false;
    context->pushDialog(alert, options);
}

}  // namespace

Connection::Connection(Navigator *context, Headers headers)
    : m_client(MyHttpOverrides::createHttpClient()), m_context(context), m_headers(std::move(headers))
{
    if (pinning) {
        setupPublicKeyPinning();
    }
}

Connection::~Connection() = default;

std::shared_ptr<Connection> Connection::create(Navigator *context, Headers headers)
{
    return std::shared_ptr<Connection>(new Connection(context, std::move(headers)));
}

std::shared_ptr<Connection> Connection::instance(Navigator *context)
{
    std::shared_ptr<Connection> &connection = singleton();
    if (!connection) {
        dropAtExit();
        connection.reset(new Connection(context, Headers()));
    }
    return connection;
}

std::shared_ptr<QNetworkAccessManager> Connection::plainClient()
{
    const std::shared_ptr<Connection> connection = instance(Navigator::root());
    return std::shared_ptr<QNetworkAccessManager>(connection, connection->m_client.get());
}

void Connection::switchPinning(bool enabled)
{
    if (enabled == pinning) {
        return;
    }
    pinning = enabled;
    // Requests in flight keep the old connection until they end.
    singleton().reset();
    alertShown = false;
}

bool Connection::pinningEnabled()
{
    return pinning;
}

bool Connection::securityAlertShown()
{
    return alertShown;
}

Connection::Timeouts Connection::timeouts()
{
    return currentTimeouts;
}

void Connection::setTimeouts(const Timeouts &timeouts)
{
    currentTimeouts = timeouts;
}

Connection::Answer Connection::readAnswer(QNetworkReply &reply, const ReplyDeadline *deadline)
{
    return answerOf(reply, deadline);
}

QCoro::Task<Connection::Answer> Connection::send(HttpRequestType requestType, QUrl url, OrderedJson data,
                                                 Effect effect)
{
    // The client, and so the reply, lives until the answer has been read.
    const std::shared_ptr<Connection> self = shared_from_this();
    const QNetworkRequest request = requestInterceptor(url);
    const bool isGet = requestType == HttpRequestType::get;
    const QByteArray verb = enumName(requestType).toUpper().toLatin1();
    const QByteArray body = isGet ? QByteArray() : jsonBody(data);
    const Answer answer = co_await sendOne(request, verb, body);
    if (isGet && effect == Effect::read && answer.closedUnanswered) {
        // Most likely a kept-alive connection the server had closed: the read did not start.
        co_return co_await sendOne(request, verb, body);
    }
    co_return answer;
}

QCoro::Task<Connection::Answer> Connection::sendOne(QNetworkRequest request, QByteArray verb, QByteArray body)
{
    QNetworkReply *reply = sendOnce(*m_client, request, verb, body);
    const auto *deadline = new ReplyDeadline(reply, currentTimeouts.connect, currentTimeouts.receive);
    co_await reply;
    const Answer answer = answerOf(*reply, deadline);
    reply->deleteLater();
    co_return answer;
}

QNetworkRequest Connection::requestInterceptor(const QUrl &url) const
{
    // Read now, so a new token or language applies from the next request on.
    QNetworkRequest request(url);
    if (m_headers) {
        m_headers(request);
    } else {
        request.setRawHeader(QByteArrayLiteral("Authorization"),
                             QByteArrayLiteral("Bearer ") + Utils::token().toUtf8());
        request.setRawHeader(QByteArrayLiteral("lang"), currentLanguageCode().toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    }
    // The token must never follow a redirect to another host: a redirect is an answer like any
    // other status outside 2xx.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

void Connection::setupPublicKeyPinning()
{
    m_client->setCertificateCheck([this](const QString &host, const QSslCertificate &certificate) {
        return acceptsCertificate(host, certificate);
    });
}

bool Connection::acceptsCertificate(const QString &host, const QSslCertificate &certificate)
{
    const std::optional<QString> reason = refusal(host, certificate);
    if (reason) {
        // The log in English whatever the interface speaks; the warning in the interface's language.
        const QString english = Lang(QLocale(QLocale::English)).getString(*reason).value_or(*reason);
        qWarning("Certificate of %s refused: %s", qPrintable(host), qPrintable(english));
        showSecurityAlert(host, Lang::get(*reason));
    }
    return !reason;
}

void Connection::showSecurityAlert(const QString &host, const QString &reason)
{
    if (alertShown) {
        return;
    }
    alertShown = true;
    // After the current frame, never in the middle of a handshake.
    QTimer::singleShot(0, [context = m_context, host, reason] {
        presentSecurityAlert(context, host, reason);
    });
}
