#pragma once
// The one client of the main API. Every request carries exactly the API headers (the access
// token and the interface language read when it is sent, and the JSON content type), obeys the
// connect and receive time-outs, and keeps the body of an error answer. When the back office's
// version list switches pinning on, the next connection accepts only the configured certificate
// of a trusted host, and a refused certificate queues one security warning.

#include "core/enums.h"
#include "core/orderedJson.h"

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class HttpClient;
class Navigator;
class QNetworkAccessManager;
class ReplyDeadline;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    struct Timeouts {
        std::chrono::milliseconds connect{60000};  // until the request is on its way
        std::chrono::milliseconds receive{30000};  // the longest pause while it is sent or answered
    };

    // What came back for one request.
    struct Answer {
        int statusCode = 0;  // 0 when no HTTP answer arrived
        QString reasonPhrase;
        QByteArray body;  // also of an error answer
        // A transport failure (no answer, refused certificate, time-out) or a status outside 2xx.
        bool failed = false;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        // On failure, what the user reads: in the interface language, never naming the request's
        // address.
        QString errorText;
        // On failure, Qt's own words for the log, in English, without the URL's query or user
        // info; never shown.
        QString errorDetail;
        QByteArray contentType;
        // The connection closed before any byte of an answer came (a kept-alive connection the
        // server had already closed, or a server that hung up on the request).
        bool closedUnanswered = false;
        // The request went out and no answer came: a time-out once it was on its way, or the
        // connection closed before the answer. The server may have acted on it.
        bool answerLost = false;
    };

    // What a request does at the server. A read may be sent once more when its connection
    // closed before any byte of an answer; a change never reaches the server twice.
    enum class Effect { read, change };

    // How the requests of a connection are headed; the main API's (token, language, JSON) when
    // none is given.
    using Headers = std::function<void(QNetworkRequest &request)>;

    ~Connection();

    // A connection of another service: the same certificate policy (under the pinning in force
    // now), time-outs and sending, with `headers` alone in place of the main API's.
    static std::shared_ptr<Connection> create(Navigator *context, Headers headers);

    // The process's connection; made with `context` (where its security warning shows) when
    // there is none.
    static std::shared_ptr<Connection> instance(Navigator *context);
    // For the requests that bring their own headers (sign-in, log): the connection's client,
    // with its certificate policy and without API headers or time-outs. Holding it keeps the
    // client alive across a pinning switch; replies are the caller's to delete.
    static std::shared_ptr<QNetworkAccessManager> plainClient();

    // Pinning is off until the version list switches it. A change drops the connection (the
    // next request makes a new one with the new policy) and clears securityAlertShown.
    static void switchPinning(bool enabled);
    static bool pinningEnabled();
    // A security warning is open or queued; further refusals stay silent meanwhile.
    static bool securityAlertShown();

    static Timeouts timeouts();
    // Applies to requests sent from now on (tests shorten them).
    static void setTimeouts(const Timeouts &timeouts);

    // What a finished reply of any of the program's clients (plainClient's too) came back with;
    // `deadline`: the time limits it ran under, if any.
    static Answer readAnswer(QNetworkReply &reply, const ReplyDeadline *deadline = nullptr);

    // GET without a body; POST, PUT and DELETE with `data` (an object or a list) as JSON. Every
    // request goes out through core/sendOnce.h, so Qt never sends it again by itself; a GET
    // that reads is sent once more when its connection closed unanswered. POST, PUT and DELETE
    // are changes whatever `effect` says. No redirect is followed.
    QCoro::Task<Answer> send(HttpRequestType requestType, QUrl url, OrderedJson data, Effect effect);

private:
    Connection(Navigator *context, Headers headers);

    QNetworkRequest requestInterceptor(const QUrl &url) const;
    QCoro::Task<Answer> sendOne(QNetworkRequest request, QByteArray verb, QByteArray body);
    void setupPublicKeyPinning();
    bool acceptsCertificate(const QString &host, const QSslCertificate &certificate);
    void showSecurityAlert(const QString &host, const QString &reason);

    std::unique_ptr<HttpClient> m_client;
    QPointer<Navigator> m_context;
    Headers m_headers;
};
