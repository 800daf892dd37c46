#pragma once
// Follows the payment of the sale on the payment screen: one real-time connection to the back
// office's payment hub, in the payment group of the current sale. Every change the server
// reports reloads the sale and publishes it as DataProvider's current sale, and so does a
// rejoin after the connection was away; a paid kiosk sale is sent to the receipt printer once
// per sale while the program runs. Constructing it opens nothing: the payment screen starts
// it, leaving the screen or clearing the sale stops it.

#include "core/currentInstance.h"
#include "core/signalr/hubConnection.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

struct MemberSalePrintLog {
    QString saleId;
    bool printed = true;
};

class PaymentHub : public QObject, public CurrentInstance<PaymentHub> {
    Q_OBJECT
public:
    // Builds the connection to Config hubBase + "/paymentHub"; only startAndJoinPayment connects.
    explicit PaymentHub(QObject *parent = nullptr);

    // The sale whose group this client is in, or tried to join.
    const std::optional<QString> &currentSaleId() const { return m_currentSaleId; }
    const QList<MemberSalePrintLog> &printLogs() const { return m_printLogs; }
    // "Disconnected", "Connecting", "Connected", "Disconnecting" or "Reconnecting".
    QString stateName() const;
    // The hub connection, for its state; tests shorten its delays.
    signalr::HubConnection &connection() { return m_hub; }

    // Connects when disconnected and moves this client into the sale's payment group.
    QCoro::Task<void> startAndJoinPayment(QString saleId);
    // Fetches the current sale and publishes it; false when the fetch failed (the overlay,
    // when shown, has told the user). An answer that comes after the sale was left is dropped.
    QCoro::Task<bool> reqGetSale(bool showLoading = true);
    // Stops the connection (which ends the group membership) and forgets the sale.
    QCoro::Task<void> leaveAndStop();

Q_SIGNALS:
    // The connection's state, the current sale or the published sale changed.
    void changed();
    // The connection's state changed (stateName).
    void stateChanged();
    // A reload found the newest payment of the open sale made by QPay or SocialPay: their QR
    // dialog closes. Nothing else is closed by it.
    void walletPaymentRecorded();

private:
    signalr::HubConnection m_hub;
    std::optional<QString> m_currentSaleId;
    // Whether "JoinPayment" for m_currentSaleId succeeded on the current connection: a failed
    // join must not make the next call believe it is already in the group.
    bool m_joined = false;
    QList<MemberSalePrintLog> m_printLogs;

    QCoro::Task<void> joinPaymentRoom(QString saleId);
    QCoro::Task<void> leavePaymentRoom(QString saleId);
    QCoro::Task<void> onReconnected();
    void onPaymentChanged();
    bool isPrinted(const QString &saleId) const;
};
