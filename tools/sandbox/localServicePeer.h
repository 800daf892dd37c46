#pragma once
// The demo's local receipt and card-terminal service: the fake service program, started beside
// the sandbox on a free port of 127.0.0.1 and made the program's service program, so that a
// restart from the program brings up the same fake. Receipts land in "receipts" beside the
// settings file, one <n>.json per print. Its card purchases are approved and reported here,
// read from the file "purchases" beside the settings file that every copy of the service writes
// (the program's restarted copy finds it from the settings path in its environment).

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <functional>

namespace sandbox {

class LocalServicePeer {
public:
    LocalServicePeer();
    ~LocalServicePeer();

    // Starts the program and waits until it listens; false (with a warning) when it cannot.
    bool start(const QString &settingsPath);
    // The program's settings that point at this service.
    QJsonObject settings() const;
    // Called for each card purchase the service approves.
    using PurchaseHandler = std::function<void(const QString &saleId, int paymentType, double amount)>;
    void onPurchase(PurchaseHandler handler) { m_onPurchase = std::move(handler); }

private:
    bool startOn(quint16 port, const QString &settingsPath);
    void readPurchases();

    QProcess m_process;
    PurchaseHandler m_onPurchase;
    quint16 m_port = 0;
    QString m_purchases;
    qint64 m_purchasesRead = 0;
    QByteArray m_partialLine;
    QTimer m_purchaseWatch;
};

}  // namespace sandbox
