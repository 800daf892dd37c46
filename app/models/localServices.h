#pragma once
// The client of the local receipt and card-terminal service, a program on this PC that prints
// the fiscal receipts of sales and drives the bank card terminals. Plain HTTP to the configured
// loopback host and port, path "/"; the operation is chosen by request headers and answers
// come in the back office's envelope. Nothing here throws or shows anything: every operation
// ends in a MyResult (the version in a text).
//
// The purchase headers carry the member's user name, password and API token because the
// service requires them; they travel only to the loopback service and are never printed.

#include "core/myResult.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

struct MemberSale;

// The headers of one request after the content type, in order, with names as the service
// documents them (they are sent in lower case).
using LocalServiceHeaders = QList<std::pair<QString, QString>>;

// What a card purchase at a Golomt or Khaan terminal needs.
struct CardPurchase {
    QString userName;
    QString password;
    QString terminalId;
    QString devport;  // Khaan: the terminal's serial port
    double amount = 0;
    QString saleId;
    int saleNo = 0;  // Khaan
    QString token;   // Golomt: the API access token
    int paymentType = 0;
};

// The service's answer body in the back office's envelope, decoded by its content type.
Parsed<MyResult> localServiceEnvelope(const QByteArray &contentType, const QByteArray &body);

LocalServiceHeaders golomtPurchaseHeaders(const CardPurchase &purchase);
LocalServiceHeaders khaanPurchaseHeaders(const CardPurchase &purchase);

// Tells the version footer when the service's version changes.
class LocalServiceNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void versionChanged(const QString &version);
};

class LocalService {
public:
    struct Timeouts {
        std::chrono::milliseconds connect{5000};  // printing only: the others carry no body
        std::chrono::milliseconds version{10000};
        // Printing, settlement and the last transaction. Purchases have none: they wait on
        // the customer at the terminal.
        std::chrono::milliseconds answer{30000};
    };
    static Timeouts timeouts();
    static void setTimeouts(const Timeouts &timeouts);

    // The version the service last reported; empty until it has answered one query.
    static QString version();
    static LocalServiceNotifier *notifier();

    // The service's version, or "" when it did not answer properly; then, unless it answered
    // with status false or only too slowly, a restart has been started.
    static QCoro::Task<QString> getVersion();
    static QCoro::Task<bool> isRunning();
    // Ends this device's copy of the program, starts it again and waits for it to come up; a
    // restart asked meanwhile joins this one. Fails only when the running copy could not be
    // ended.
    static QCoro::Task<MyResult> restart();
    // What printing and the card purchases do first: isRunning, then restart when it is not.
    // A service that is only too slow to answer is left running. Fails as restart does.
    static QCoro::Task<MyResult> restartIfDown();

    // Prints the sale's fiscal receipt on the named printer; restarts the service first when
    // it does not answer.
    static QCoro::Task<MyResult> print(MemberSale sale, QString printerName, bool noVat = false);
    // A card purchase; `headers` from golomtPurchaseHeaders or khaanPurchaseHeaders.
    static QCoro::Task<MyResult> pay(LocalServiceHeaders headers);
    static QCoro::Task<MyResult> settlementGolomt(QString terminalId);
    // The envelope's data is the terminal's last transaction.
    static QCoro::Task<MyResult> getLastTransactionKhaan();
};
