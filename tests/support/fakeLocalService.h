#pragma once
// The fake local receipt and card-terminal service: plain HTTP on 127.0.0.1 (an ephemeral port
// unless one is given), the operation chosen by request headers as the real service does. It
// records every request as it arrived (header names in their case and order, the body's bytes)
// and answers from a per-operation table; the defaults answer like a healthy service.
//
//     FakeLocalService service;
//     QVERIFY(service.start());
//     service.on(LocalServiceOperation::print, FakeResponse::raw(500));
//     service.on(LocalServiceOperation::version, FakeResponse::noAnswer());   // hangs
//     service.stop();                                                         // refuses
//
// Also the program `kelm_fake_local_service` (fakeLocalServiceMain.cpp), which tests and the
// sandbox make the service program.

#include "fakeBackOffice.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <map>

class QTcpSocket;

namespace kelmtest {

enum class LocalServiceOperation {
    version,
    print,
    purchaseGolomt,
    purchaseKhaan,
    settlementGolomt,
    lastTransactionKhaan,
    unknown,
};

// Which operation a request asks for, by its headers (names without regard to case).
LocalServiceOperation localServiceOperation(const RecordedRequest &request);

class FakeLocalService : public QObject {
    Q_OBJECT
public:
    // The version the default answer reports.
    static QString defaultVersion();

    explicit FakeLocalService(QObject *parent = nullptr);
    ~FakeLocalService() override;

    // Listens on 127.0.0.1; false (with a warning) when it cannot.
    bool start(quint16 port = 0);
    // Stops listening and drops open connections: from now on connections are refused.
    void stop();
    bool isListening() const { return m_server.isListening(); }
    // The port it listens (or last listened) on.
    quint16 port() const;

    void on(LocalServiceOperation operation, FakeHandler handler);
    void on(LocalServiceOperation operation, const FakeResponse &response);
    // A Khaan terminal that charges the card while the service answers the purchase with
    // `answer` (cut off, not HTTP, never): the last-transaction question reports the purchase.
    void chargeKhaanThenAnswer(const FakeResponse &answer);
    // Back to the default answers; forgets recorded requests.
    void reset();

    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requests(LocalServiceOperation operation) const;

    // Each receipt received from now on is written to <folder>/<n>.json, n counting from 1, and
    // drawn beside it as <n>.png (and <n>-2.png for a second copy). Drawing needs a
    // QGuiApplication.
    void setReceiptFolder(const QString &folder);

Q_SIGNALS:
    void requestReceived(const kelmtest::RecordedRequest &request);

private:
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    void keepReceipt(const RecordedRequest &request);
    // Like a Khaan terminal, answers the last-transaction question with the last approved
    // purchase (none yet: "not found").
    void rememberKhaanPurchases();

    QTcpServer m_server;
    quint16 m_port = 0;
    std::map<LocalServiceOperation, FakeHandler> m_handlers;
    QList<RecordedRequest> m_recorded;
    QList<QPointer<QTcpSocket>> m_sockets;
    QString m_receiptFolder;
    int m_receiptCount = 0;
    QJsonObject m_lastKhaan;
};

}  // namespace kelmtest
