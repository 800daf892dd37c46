#include "models/localServices.h"

#include "core/config.h"
#include "core/connection.h"
#include "core/detached.h"
#include "core/joinedRun.h"
#include "core/orderedJson.h"
#include "core/replyDeadline.h"
#include "core/sendOnce.h"
#include "core/serviceProcess.h"
#include "models/memberSale.h"
#include "models/printModels.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

LocalService::Timeouts serviceTimeouts;
QString serviceVersion;


using ServiceAnswer = Connection::Answer;

// Nobody listens, or the service went away before it answered.
bool unreachable(const ServiceAnswer &answer)
{
    return answer.error == QNetworkReply::ConnectionRefusedError
        || answer.error == QNetworkReply::HostNotFoundError
        || answer.error == QNetworkReply::RemoteHostClosedError;
}

struct ServiceClientDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};

QNetworkRequest serviceRequest(const LocalServiceHeaders &headers)
{
    const Config &config = Config::current();
    QUrl url;
    url.setScheme(u"http"_s);
    url.setHost(config.localServiceHost);
    url.setPort(config.localServicePort);
    url.setPath(u"/"_s);
    QNetworkRequest request(url);
    request.setRawHeader("content-type", "application/json");
    for (const auto &[name, value] : headers) {
        request.setRawHeader(name.toLower().toUtf8(), value.toUtf8());
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    return request;
}

// One request on a client of its own, closed once it has ended. It reaches the service once
// whatever happens to the connection: a purchase or a receipt sent again would charge the card
// or print the fiscal receipt twice. `answerTimeout`: none waits as long as the service takes.
QCoro::Task<ServiceAnswer> sendToService(QByteArray method, LocalServiceHeaders headers,
                                         QByteArray body,
                                         std::optional<std::chrono::milliseconds> answerTimeout)
{
    const std::unique_ptr<QNetworkAccessManager, ServiceClientDeleter> client(new QNetworkAccessManager);
    QNetworkReply *reply = sendOnce(*client, serviceRequest(headers), method, body);
    // Qt does not tell when a request without a body has gone out: only its answer is timed.
    const std::optional<std::chrono::milliseconds> connect =
        body.isEmpty() ? std::nullopt : std::optional(serviceTimeouts.connect);
    const auto *deadline = new ReplyDeadline(reply, connect, answerTimeout);
    co_await reply;
    const ServiceAnswer answer = Connection::readAnswer(*reply, deadline);
    co_return answer;
}

// UTF-8 for JSON without a charset, the named charset when it is known, else Latin-1.
QString decodedServiceBody(const QByteArray &contentType, const QByteArray &body)
{
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mediaType = parts.first().trimmed().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        if (parameter.toLower().startsWith("charset=")) {
            QByteArray charset = parameter.mid(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) {
                charset = charset.mid(1, charset.size() - 2);
            }
            QStringDecoder decoder(charset.constData());
            return decoder.isValid() ? decoder.decode(body) : QString::fromLatin1(body);
        }
    }
    return mediaType == "application/json" ? QString::fromUtf8(body) : QString::fromLatin1(body);
}

Parsed<MyResult> serviceEnvelope(const ServiceAnswer &answer)
{
    return localServiceEnvelope(answer.contentType, answer.body);
}

MyResult serviceStatusFailure(int statusCode)
{
    return MyResult::error(u"Алдаа гарлаа "_s + QString::number(statusCode));
}

// `friendlyRefusal`: a service nobody reaches is told in words the cashier understands.
MyResult serviceFailure(const ServiceAnswer &answer, bool friendlyRefusal)
{
    if (answer.statusCode != 0) {
        return serviceStatusFailure(answer.statusCode);
    }
    if (friendlyRefusal && unreachable(answer)) {
        return MyResult::error(u"Сервистэй холбогдож чадсангүй!"_s);
    }
    return MyResult::error(answer.errorText);
}

MyResult serviceEnvelopeResult(const ServiceAnswer &answer, bool friendlyRefusal)
{
    if (answer.statusCode != 200) {
        return serviceFailure(answer, friendlyRefusal);
    }
    Parsed<MyResult> result = serviceEnvelope(answer);
    if (!result) {
        return MyResult::error(result.error().message());
    }
    return std::move(result).value();
}

QCoro::Task<MyResult> askService(LocalServiceHeaders headers,
                                 std::optional<std::chrono::milliseconds> answerTimeout,
                                 bool friendlyRefusal)
{
    const ServiceAnswer answer = co_await sendToService("GET", headers, QByteArray(), answerTimeout);
    co_return serviceEnvelopeResult(answer, friendlyRefusal);
}

void storeServiceVersion(const QString &version)
{
    if (version == serviceVersion) {
        return;
    }
    serviceVersion = version;
    Q_EMIT LocalService::notifier()->versionChanged(version);
}

QCoro::Task<MyResult> restartOnce()
{
    const std::optional<QString> error = co_await ServiceProcess::kill();
    if (error) {
        co_return MyResult::error(*error);
    }
    co_await ServiceProcess::start();
    co_return MyResult::success();
}

void restartServiceInBackground()
{
    detached(LocalService::restart(), LocalService::notifier());
}

struct VersionAnswer {
    QString version;  // empty: not running, or too slow to tell
    bool slow = false;  // it did not answer in time
};

// The version query: "" when the service did not answer properly, and then a restart started,
// unless it answered with status false (it runs and says so) or only too slowly (it may be
// busy with a purchase, which a restart would cut off).
QCoro::Task<VersionAnswer> queryVersion()
{
    const LocalServiceHeaders headers{{u"getVersion"_s, u"need"_s}};
    const ServiceAnswer answer =
        co_await sendToService("GET", headers, QByteArray(), serviceTimeouts.version);
    if (answer.error == QNetworkReply::TimeoutError) {
        co_return VersionAnswer{QString(), true};
    }
    if (answer.statusCode != 200) {
        restartServiceInBackground();
        co_return VersionAnswer{};
    }
    const Parsed<MyResult> result = serviceEnvelope(answer);
    if (result && !result->status) {
        co_return VersionAnswer{};
    }
    if (!result || !result->data.isString()) {
        restartServiceInBackground();
        co_return VersionAnswer{};
    }
    const QString version = result->data.toString();
    storeServiceVersion(version);
    co_return VersionAnswer{version, false};
}

// Golomt and Khaan share these, after their own first headers.
void appendPurchaseCredentials(LocalServiceHeaders &headers, const CardPurchase &purchase)
{
    headers.append({u"username"_s, purchase.userName});
    headers.append({u"password"_s, purchase.password});
    headers.append({u"terminalId"_s, purchase.terminalId});
}

}  // namespace

Parsed<MyResult> localServiceEnvelope(const QByteArray &contentType, const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(decodedServiceBody(contentType, body).toUtf8());
    return MyResult::fromJson(document.isObject() ? QJsonValue(document.object()) : QJsonValue());
}

LocalServiceHeaders golomtPurchaseHeaders(const CardPurchase &purchase)
{
    LocalServiceHeaders headers{{u"purchaseGolomt"_s, u"yes"_s}};
    appendPurchaseCredentials(headers, purchase);
    headers.append({u"amount"_s, QString::fromLatin1(orderedJson::realText(purchase.amount))});
    headers.append({u"saleId"_s, purchase.saleId});
    headers.append({u"token"_s, purchase.token});
    headers.append({u"paymentType"_s, QString::number(purchase.paymentType)});
    return headers;
}

LocalServiceHeaders khaanPurchaseHeaders(const CardPurchase &purchase)
{
    const QString saleNo = QString::number(purchase.saleNo);
    LocalServiceHeaders headers{{u"saleNo"_s, saleNo}, {u"purchaseKhaan"_s, saleNo}};
    appendPurchaseCredentials(headers, purchase);
    headers.append({u"port"_s, purchase.devport});
    headers.append({u"amount"_s, QString::fromLatin1(orderedJson::realText(purchase.amount))});
    headers.append({u"saleId"_s, purchase.saleId});
    headers.append({u"paymentType"_s, QString::number(purchase.paymentType)});
    return headers;
}

LocalService::Timeouts LocalService::timeouts()
{
    return serviceTimeouts;
}

void LocalService::setTimeouts(const Timeouts &timeouts)
{
    serviceTimeouts = timeouts;
}

QString LocalService::version()
{
    return serviceVersion;
}

LocalServiceNotifier *LocalService::notifier()
{
    static LocalServiceNotifier notifier;
    return &notifier;
}

QCoro::Task<QString> LocalService::getVersion()
{
    const VersionAnswer answer = co_await queryVersion();
    co_return answer.version;
}

QCoro::Task<bool> LocalService::isRunning()
{
    const QString version = co_await getVersion();
    co_return !version.isEmpty();
}

QCoro::Task<MyResult> LocalService::restartIfDown()
{
    const VersionAnswer answer = co_await queryVersion();
    if (!answer.version.isEmpty() || answer.slow) {
        co_return MyResult::success();
    }
    co_return co_await restart();
}

QCoro::Task<MyResult> LocalService::restart()
{
    // A restart asked while one runs waits for it: two would each start a copy, and the second
    // could not listen.
    static JoinedRun<MyResult> restarts;
    co_return co_await restarts.run(restartOnce);
}

QCoro::Task<MyResult> LocalService::print(MemberSale sale, QString printerName, bool noVat)
{
    const MyResult running = co_await restartIfDown();
    if (!running.status) {
        co_return running;
    }
    const Parsed<PrintData> data = PrintData::fromSale(sale);
    if (!data) {
        co_return MyResult::error(data.error().message());
    }
    const Parsed<QByteArray> body = data->toJson();
    if (!body) {
        co_return MyResult::error(body.error().message());
    }
    const LocalServiceHeaders headers{{u"Print"_s, printerName},
                                      {u"Novat"_s, noVat ? u"true"_s : u"false"_s}};
    const ServiceAnswer answer =
        co_await sendToService("POST", headers, body.value(), serviceTimeouts.answer);
    // The service's answer to a print has no meaning beyond its status.
    if (answer.statusCode == 200) {
        co_return MyResult::success();
    }
    co_return serviceFailure(answer, true);
}

QCoro::Task<MyResult> LocalService::pay(LocalServiceHeaders headers)
{
    co_return co_await askService(headers, std::nullopt, true);
}

QCoro::Task<MyResult> LocalService::settlementGolomt(QString terminalId)
{
    const LocalServiceHeaders headers{{u"settlementGolomt"_s, u"settlement"_s},
                                      {u"terminalId"_s, terminalId}};
    co_return co_await askService(headers, serviceTimeouts.answer, false);
}

QCoro::Task<MyResult> LocalService::getLastTransactionKhaan()
{
    const LocalServiceHeaders headers{{u"getLastTransactionKhaan"_s, u"check"_s}};
    co_return co_await askService(headers, serviceTimeouts.answer, false);
}
