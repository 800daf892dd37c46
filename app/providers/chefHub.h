#pragma once
// The kitchen's live order list: one real-time connection to the back office's kitchen hub,
// joined as the signed-in kitchen member. Every "OnOrderChanged" replaces the list whole; on a
// PC whose kitchen section prints, each event is followed by a print run over the new list. A
// fetch of the list (after a start, a reconnect or a retry) takes the same way, so the orders
// paid while the PC was off print without waiting for a new one. Constructing it opens
// nothing: the kitchen screen starts it.

#include "core/currentInstance.h"
#include "core/enums.h"
#include "core/myResult.h"
#include "core/signalr/hubConnection.h"
#include "models/chefOrder.h"
#include "providers/printLedger.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ChefHub : public QObject, public CurrentInstance<ChefHub> {
    Q_OBJECT
public:
    // Prints the labels of the orders not printed yet on the printer at `printerName`.
    using PrintRun = std::function<QCoro::Task<void>(QList<ChefOrder> orders, QString printerName)>;

    // Builds the connection to Config hubBase + "/chefHub"; only `start` connects.
    explicit ChefHub(QObject *parent = nullptr);

    const QList<ChefOrder> &orders() const { return m_orders; }
    // The order with this number (ChefOrder::no), and where it stands in `orders`; -1 when the
    // list holds none.
    qsizetype indexOf(const QString &no) const { return m_index.value(no, -1); }
    // The connection's id; empty until the first start.
    const QString &id() const { return m_id; }
    // "Disconnected", "Connecting", "Connected", "Disconnecting" or "Reconnecting".
    QString stateName() const;
    // The hub connection, for its state; tests shorten its delays.
    signalr::HubConnection &connection() { return m_hub; }
    // True from an event's arrival until its print run (and those of events that came
    // meanwhile) has ended.
    bool isProcessing() const { return m_isProcessing; }

    // Connects when disconnected, then joins.
    QCoro::Task<void> start();
    // "Join" with the signed-in member's id, when connected.
    QCoro::Task<void> join();
    // The signed-in kitchen member's orders in `status`; a failure keeps the list.
    QCoro::Task<MyResult> reqOrders(OrderStatus status);
    // Fetches the paid orders as an event without data would: the list is replaced and its
    // new orders print. Completes once the list is in; the printing goes on.
    QCoro::Task<void> fetchOrders();

    // The print-once ledger's run by default.
    void setPrintRun(PrintRun run) { m_printRun = std::move(run); }
    // Prints through `ledger` (which it takes) instead of the one on the standard folders.
    void setLedger(PrintLedger *ledger);
    PrintLedger &ledger() { return *m_ledger; }
    // Labels whose printing a stop of the program left unknown; the kitchen screen shows them.
    const QStringList &unconfirmedLabels() const { return m_ledger->unconfirmedLabels(); }
    // Another copy of the program prints this PC's labels; the kitchen screen says so.
    bool anotherCopyPrints() const { return m_ledger->anotherCopyPrints(); }

Q_SIGNALS:
    // After any signal below.
    void changed();
    // `orders` was replaced (by a hub message or a fetch); ordersUpdated follows.
    void ordersChanged();
    // The numbers of the orders that one replacement added, changed or took away (none when it
    // changed nothing): a list on screen redraws those rows only.
    void ordersUpdated(const QStringList &nos);
    // The connection started, failed, is reconnecting, reconnected or closed.
    void connectionChanged();
    // A print run found labels whose printing a stop left unknown (unconfirmedLabels).
    void unconfirmedLabelsChanged();
    // anotherCopyPrints changed.
    void anotherCopyPrintsChanged();
    // An event or fetch has replaced the list (or failed to); its printing may go on.
    void eventApplied();

private:
    signalr::HubConnection m_hub;
    QString m_id;
    QList<ChefOrder> m_orders;
    QHash<QString, qsizetype> m_index;  // ChefOrder::no → its place in m_orders
    bool m_isProcessing = false;
    // The latest event that arrived during a run; handled when the run ends.
    std::optional<signalr::HubArguments> m_pendingEvent;
    // Fetches asked for, and how many of them an applied event has covered.
    quint64 m_fetchesAsked = 0;
    quint64 m_fetchesApplied = 0;
    PrintLedger *m_ledger = nullptr;
    PrintRun m_printRun;

    void onOrderChanged(const signalr::HubArguments &arguments);
    QCoro::Task<void> processEvents(signalr::HubArguments arguments);
    QCoro::Task<void> applyEvent(const signalr::HubArguments &arguments);
    QCoro::Task<void> printNewOrders();
    QCoro::Task<void> onReconnected(QString connectionId);
    void setOrders(QList<ChefOrder> orders);
    void notifyConnection();
};
