#include "fakeLocalService.h"

#include "printedReceipt.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonObject>
#include <QSaveFile>
#include <QTcpSocket>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// Names the dynamic property in which each socket carries the bytes of a request that is not yet
// complete.
const char *const partialRequestProperty = "kelmFakeLocalServiceBytes";

// The two Khaan operations are absent because their handlers need the service's own state;
// rememberKhaanPurchases() adds them. Whoever assigns this table must call that too, or answer()
// finds no handler for them.
std::map<LocalServiceOperation, FakeHandler> defaultServiceAnswers()
{
    return {
        {LocalServiceOperation::version,
         [](const RecordedRequest &) { return FakeResponse::envelope(FakeLocalService::defaultVersion()); }},
        {LocalServiceOperation::print, [](const RecordedRequest &) { return FakeResponse::raw(200); }},
        {LocalServiceOperation::purchaseGolomt,
         [](const RecordedRequest &) { return FakeResponse::envelope(QJsonValue::Null, true, u"Амжилттай"_s); }},
        {LocalServiceOperation::settlementGolomt,
         [](const RecordedRequest &) { return FakeResponse::envelope(QJsonValue::Null, true, u"Амжилттай"_s); }},
        {LocalServiceOperation::unknown,
         [](const RecordedRequest &) { return FakeResponse::error(u"unknown operation"_s, 400); }},
    };
}

// What a Khaan terminal reports of the purchase it approved.
QJsonObject approvedKhaanTransaction(const RecordedRequest &purchase)
{
    // Zeros fill the number to twelve characters: "123" becomes "000000000123". A longer one is
    // kept whole.
    return {{u"db_ref_no"_s, QString::fromUtf8(purchase.header("saleNo")).rightJustified(12, u'0')},
            {u"amount"_s, QString::fromUtf8(purchase.header("amount"))},
            {u"response_code"_s, u"000"_s},
            {u"response_msg"_s, u"Гүйлгээ зөвшөөрөгдсөн."_s}};
}

// The request in `bytes` once it is whole: head lines parsed, body as long as Content-Length.
std::optional<RecordedRequest> completeServiceRequest(const QByteArray &bytes, qsizetype *used)
{
    // Without the blank line that ends the head there is nothing to parse yet; the caller keeps
    // the bytes and tries again when more arrive.
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return std::nullopt;
    }
    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() takes off.
    const QList<QByteArray> lines = bytes.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    RecordedRequest request;
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype queryStart = target.indexOf('?');
    // The leading slash is dropped and the query split off: "/a/b?x=1" gives the path "a/b" and
    // the query "x=1".
    request.path = QString::fromUtf8(target.left(queryStart < 0 ? target.size() : queryStart).mid(1));
    request.query = queryStart < 0 ? QByteArray() : target.mid(queryStart + 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
    }
    // A value that is empty or not a number converts to 0, so the request then counts as complete
    // at the end of its head.
    const qsizetype length = request.header("Content-Length").toLongLong();
    const qsizetype bodyStart = headEnd + 4;
    if (bytes.size() < bodyStart + length) {
        return std::nullopt;
    }
    // `used` is set only with a complete request and tells the caller where the remaining bytes
    // begin.
    request.body = bytes.mid(bodyStart, length);
    *used = bodyStart + length;
    return request;
}

// The length counts the body's bytes, not its characters, so Cyrillic text is measured correctly.
// A response's own headers follow the standard two.
QByteArray localServiceHttpAnswer(const FakeResponse &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.statusCode) + " Fake\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers) {
        out += name + ": " + value + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    return out + response.body;
}

}  // namespace

LocalServiceOperation localServiceOperation(const RecordedRequest &request)
{
    const std::pair<const char *, LocalServiceOperation> names[] = {
        {"getVersion", LocalServiceOperation::version},
        {"Print", LocalServiceOperation::print},
        {"purchaseGolomt", LocalServiceOperation::purchaseGolomt},
        {"purchaseKhaan", LocalServiceOperation::purchaseKhaan},
        {"settlementGolomt", LocalServiceOperation::settlementGolomt},
        {"getLastTransactionKhaan", LocalServiceOperation::lastTransactionKhaan},
    };
    // The first match in table order wins when a request carries several of these headers.
    for (const auto &[name, operation] : names) {
        if (request.hasHeader(name)) {
            return operation;
        }
    }
    return LocalServiceOperation::unknown;
}

QString FakeLocalService::defaultVersion()
{
    return u"2.4.1"_s;
}

FakeLocalService::FakeLocalService(QObject *parent)
    : QObject(parent), m_handlers(defaultServiceAnswers())
{
    rememberKhaanPurchases();
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Kept as a QPointer: the socket deletes itself after disconnecting, and the entry
            // then turns null instead of dangling until stop() clears the list.
            m_sockets.append(socket);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

FakeLocalService::~FakeLocalService()
{
    stop();
}

bool FakeLocalService::start(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        qWarning().noquote() << "fake local service: cannot listen on 127.0.0.1:" << port
                             << m_server.errorString();
        return false;
    }
    m_port = m_server.serverPort();
    return true;
}

// Closes the listener first so that no new connection comes in while the open ones are dropped.
// m_port keeps its value, so a test can start the service on the same port again.
void FakeLocalService::stop()
{
    m_server.close();
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_sockets)) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }
    m_sockets.clear();
}

quint16 FakeLocalService::port() const
{
    return m_port;
}

void FakeLocalService::on(LocalServiceOperation operation, FakeHandler handler)
{
    m_handlers[operation] = std::move(handler);
}

void FakeLocalService::on(LocalServiceOperation operation, const FakeResponse &response)
{
    on(operation, [response](const RecordedRequest &) { return response; });
}

// The Khaan handlers have to be put back after the table is replaced. The receipt folder, the
// receipt count and open connections are left as they are.
void FakeLocalService::reset()
{
    m_handlers = defaultServiceAnswers();
    m_recorded.clear();
    m_lastKhaan = {};
    rememberKhaanPurchases();
}

void FakeLocalService::rememberKhaanPurchases()
{
    on(LocalServiceOperation::purchaseKhaan, [this](const RecordedRequest &request) {
        m_lastKhaan = approvedKhaanTransaction(request);
        return FakeResponse::envelope(QJsonValue::Null, true, u"Амжилттай"_s);
    });
    // Until a purchase has been remembered, m_lastKhaan is empty and the answer is "not found".
    on(LocalServiceOperation::lastTransactionKhaan, [this](const RecordedRequest &) {
        return m_lastKhaan.isEmpty() ? FakeResponse::error(u"Гүйлгээ олдсонгүй"_s) : FakeResponse::envelope(m_lastKhaan);
    });
}

void FakeLocalService::chargeKhaanThenAnswer(const FakeResponse &answer)
{
    // Replaces only the purchase handler. The transaction is stored before `answer` goes out, so
    // the last-transaction handler can report it even when the client gets no usable reply.
    on(LocalServiceOperation::purchaseKhaan, [this, answer](const RecordedRequest &request) {
        m_lastKhaan = approvedKhaanTransaction(request);
        return answer;
    });
}

QList<RecordedRequest> FakeLocalService::requests() const
{
    return m_recorded;
}

QList<RecordedRequest> FakeLocalService::requests(LocalServiceOperation operation) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : m_recorded) {
        if (localServiceOperation(request) == operation) {
            found.append(request);
        }
    }
    return found;
}

void FakeLocalService::setReceiptFolder(const QString &folder)
{
    m_receiptFolder = folder;
}

// Runs each time bytes arrive. If the head comes first and the body later, the first call only
// stores the head on the socket, and the second joins both and goes on.
void FakeLocalService::readFrom(QTcpSocket *socket)
{
    QByteArray bytes = socket->property(partialRequestProperty).toByteArray() + socket->readAll();
    qsizetype used = 0;
    const std::optional<RecordedRequest> request = completeServiceRequest(bytes, &used);
    socket->setProperty(partialRequestProperty, request ? bytes.mid(used) : bytes);
    if (!request) {
        return;
    }
    // Recording, the receipt and the signal come before the answer, so a client that has its reply
    // can rely on the request being listed and its slots having run.
    m_recorded.append(*request);
    keepReceipt(*request);
    Q_EMIT requestReceived(*request);
    answer(socket, *request);
}

void FakeLocalService::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    // The handler runs even if its response says not to answer, so what it remembers still counts.
    // In that case the socket stays open and the client waits.
    const FakeResponse response = m_handlers.at(localServiceOperation(request))(request);
    if (!response.answered) {
        return;
    }
    socket->write(response.notHttp ? *response.notHttp : localServiceHttpAnswer(response));
    // Closes only after the written bytes have been sent.
    socket->disconnectFromHost();
}

void FakeLocalService::keepReceipt(const RecordedRequest &request)
{
    if (m_receiptFolder.isEmpty() || localServiceOperation(request) != LocalServiceOperation::print) {
        return;
    }
    const QDir folder(m_receiptFolder);
    folder.mkpath(u"."_s);
    // A service started again keeps counting after the receipts already there.
    QString path;
    // With 1.json and 2.json in the folder, a new service skips both and writes 3.json.
    do {
        path = folder.filePath(u"%1.json"_s.arg(++m_receiptCount));
    } while (QFileInfo::exists(path));
    // QSaveFile writes to a temporary file and renames it on commit, so a reader of the folder
    // does not meet a half-written receipt.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(request.body) != request.body.size()
        || !file.commit()) {
        qWarning().noquote() << "fake local service: cannot write" << path << file.errorString();
        return;
    }
    const Parsed<PrintData> receipt = readPrintPayload(request.body, request.header("Print"), request.header("Novat"));
    // An empty text means success. The pictures take the path without ".json", five characters,
    // and the JSON file stays even when drawing fails.
    const QString failure = receipt ? saveReceiptPictures(*receipt, path.chopped(5)) : receipt.error().message();
    if (!failure.isEmpty()) {
        qWarning().noquote() << "fake local service: receipt" << path << "not drawn:" << failure;
    }
}

}  // namespace kelmtest
