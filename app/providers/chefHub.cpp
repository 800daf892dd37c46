/*
 * Runs hub pushes and requested fetches through one serial loop, so that one event's labels are
 * done before the next list is applied. onOrderChanged starts processEvents or, while that runs,
 * leaves the event in m_pendingEvent; each pass applies a list through setOrders, emits
 * eventApplied and then prints. fetchOrders enters the same loop and waits on two counters until a
 * pass has covered it. The object may be gone after a co_await, so a coroutine that uses members
 * afterwards holds a QPointer and checks it first.
 */
#include "providers/chefHub.h"

#include "core/config.h"
#include "core/detached.h"
#include "core/oncePromise.h"
#include "core/signalr/eventPayload.h"
#include "models/member.h"
#include "providers/deviceHub.h"

#include <QJsonArray>
#include <QPointer>

#include <utility>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using signalr::HubConnectionState;

namespace {

QUrl chefHubUrl()
{
    return QUrl(Config::current().hubBase + u"/chefHub"_s);
}

// The printer of this device's kitchen section, when the section prints labels.
std::optional<QString> sectionPrinter()
{
    // Asked again for each print run, so a changed section or printer counts from the next event
    // on.
    const DeviceHub *deviceHub = DeviceHub::current();
    if (!deviceHub) {
        return std::nullopt;
    }
    const Section section = deviceHub->currentDeviceMember().section;
    if (!section.isPrint || section.printerName.isEmpty()) {
        return std::nullopt;
    }
    return section.printerName;
}

}  // namespace

ChefHub::ChefHub(QObject *parent)
    : QObject(parent),
      m_hub(chefHubUrl(), {2s, 5s, 10s, 20s, 30s})
{
    setLedger(new PrintLedger(PrintLedger::standardFolder(), PrintLedger::standardJournalFolder()));
    connect(&m_hub, &signalr::HubConnection::closed, this, [this](const std::optional<QString> &error) {
        qInfo("ChefHub connection closed: %s", qPrintable(error.value_or(QString())));
        notifyConnection();
    });
    connect(&m_hub, &signalr::HubConnection::reconnecting, this, [this] {
        qInfo("ChefHub reconnecting...");
        notifyConnection();
    });
    connect(&m_hub, &signalr::HubConnection::reconnected, this,
            [this](const std::optional<QString> &connectionId) {
                detached(onReconnected(connectionId.value_or(QString())), this);
            });
    m_hub.on(u"OnOrderChanged"_s, this,
             [this](const signalr::HubArguments &arguments) { onOrderChanged(arguments); });
}

void ChefHub::setLedger(PrintLedger *ledger)
{
    ledger->setParent(this);
    delete m_ledger;
    m_ledger = ledger;
    // The run captures the raw ledger pointer, so it has to be replaced together with the ledger.
    // This also overrides a run given earlier through setPrintRun.
    m_printRun = [ledger](QList<ChefOrder> orders, QString printerName) {
        return ledger->checkAndPrintNewOrders(std::move(orders), std::move(printerName));
    };
}

QString ChefHub::stateName() const
{
    return m_hub.stateName();
}

QCoro::Task<void> ChefHub::start()
{
    if (m_hub.state() != HubConnectionState::Disconnected) {
        qInfo("ChefHub start() called but state is already %s. Ignoring.", qPrintable(stateName()));
        co_return;
    }
    const QPointer<ChefHub> self(this);
    const std::optional<QString> error = co_await m_hub.start();
    if (!self) {
        co_return;
    }
    if (error) {
        qWarning("Error starting ChefHub connection: %s", qPrintable(*error));
        notifyConnection();
        co_return;
    }
    // join only logs its failures, so from here on the connection is announced as started whether
    // or not the join succeeded.
    m_id = m_hub.connectionId().value_or(QString());
    co_await join();
    if (!self) {
        co_return;
    }
    qInfo("ChefHub started successfully. Connection ID: %s", qPrintable(m_id));
    notifyConnection();
}

QCoro::Task<void> ChefHub::join()
{
    if (m_hub.state() != HubConnectionState::Connected) {
        qInfo("Cannot join, hub is not connected.");
        co_return;
    }
    qInfo("Attempting to join ChefHub...");
    const QJsonArray arguments{Member::getId()};
    const signalr::InvocationResult joined = co_await m_hub.invoke(u"Join"_s, arguments);
    if (joined.error) {
        qWarning("Error invoking 'Join' on ChefHub: %s", qPrintable(*joined.error));
        co_return;
    }
    qInfo("Successfully joined ChefHub.");
}

QCoro::Task<void> ChefHub::onReconnected(QString connectionId)
{
    qInfo("ChefHub reconnected!");
    m_id = connectionId;
    const QPointer<ChefHub> self(this);
    // A reconnected SignalR connection is a new one to the server, so the earlier join no longer
    // counts. Joining comes before the fetch: the other way round, a change between the two would
    // be in neither the fetched list nor a push.
    co_await join();
    if (!self) {
        co_return;
    }
    notifyConnection();
    // The hub does not replay what it pushed during the gap.
    co_await fetchOrders();
}

QCoro::Task<MyResult> ChefHub::reqOrders(OrderStatus status)
{
    const QPointer<ChefHub> self(this);
    const MyResult result = co_await ChefOrder::requestOrders(status);
    if (!self) {
        co_return result;
    }
    // On success setOrders emits the signals. A failed request or an unreadable list falls through
    // to a bare changed(), and the caller still gets the result as it was answered.
    if (result.status) {
        Parsed<QList<ChefOrder>> orders = dataToChefOrders(result);
        if (orders) {
            setOrders(std::move(orders).value());
            co_return result;
        }
        qWarning("ChefHub: error parsing orders: %s", qPrintable(orders.error().message()));
    }
    Q_EMIT changed();
    co_return result;
}

QCoro::Task<void> ChefHub::fetchOrders()
{
    const QPointer<ChefHub> self(this);
    // Each fetch takes a number, say 5, and waits until m_fetchesApplied reaches it. The number
    // must be taken before onOrderChanged, because a run that starts there reads m_fetchesAsked at
    // once.
    const quint64 fetch = ++m_fetchesAsked;
    onOrderChanged(std::nullopt);
    while (self && m_fetchesApplied < fetch) {
        const OncePromise<bool> applied = firstEmission(this, &ChefHub::eventApplied);
        co_await applied;
    }
}

void ChefHub::onOrderChanged(const signalr::HubArguments &arguments)
{
    if (m_isProcessing) {
        // One run at a time; the newest list waits for the run to end instead of being lost.
        qInfo("ChefHub: busy, the event is handled after the current run");
        // There is one slot, so a later event overwrites a waiting one. Nothing is lost by that:
        // an event either carries the whole list or, without data, leads to a fetch of it.
        m_pendingEvent = arguments;
        return;
    }
    detached(processEvents(arguments), this);
}

QCoro::Task<void> ChefHub::processEvents(signalr::HubArguments arguments)
{
    const QPointer<ChefHub> self(this);
    m_isProcessing = true;
    // The arguments can themselves be empty, which is how a fetch arrives. The outer optional
    // therefore says whether there is another event at all, the inner one whether it has data.
    std::optional<signalr::HubArguments> next = std::move(arguments);
    while (next) {
        const signalr::HubArguments current = std::move(*next);
        // Fetches asked for until now get a list at least as new as this one.
        const quint64 covers = m_fetchesAsked;
        co_await applyEvent(current);
        if (!self) {
            co_return;
        }
        // Uses the count taken before the list was applied. If fetch 4 is asked for while a pass
        // covering 3 is waiting for its answer, that answer may be too old for it; fetch 4 is left
        // to the pending event.
        m_fetchesApplied = covers;
        Q_EMIT eventApplied();
        co_await printNewOrders();
        if (!self) {
            co_return;
        }
        next = std::exchange(m_pendingEvent, std::nullopt);
    }
    // Nothing suspends between finding the slot empty and clearing the flag, so no event can be
    // parked here and then forgotten.
    m_isProcessing = false;
}

QCoro::Task<void> ChefHub::applyEvent(const signalr::HubArguments &arguments)
{
    if (!signalr::hasPayload(arguments)) {
        co_await reqOrders(OrderStatus::paid);
        co_return;
    }
    const Parsed<MyResult> payload = signalr::eventPayload(arguments);
    // A payload that cannot be read hands its error on to the orders, so both kinds of failure end
    // in the same fallback, a fetch of the paid orders.
    Parsed<QList<ChefOrder>> orders = payload ? dataToChefOrders(*payload) : payload.error();
    if (!orders) {
        qWarning("ChefHub: error parsing socket data: %s", qPrintable(orders.error().message()));
        co_await reqOrders(OrderStatus::paid);
        co_return;
    }
    setOrders(std::move(orders).value());
}

QCoro::Task<void> ChefHub::printNewOrders()
{
    const std::optional<QString> printer = sectionPrinter();
    if (!printer) {
        co_return;
    }
    const QPointer<ChefHub> self(this);
    const QStringList unconfirmed = unconfirmedLabels();
    const bool anotherCopy = anotherCopyPrints();
    // The run gets its own copy of the list, so a reqOrders call that replaces m_orders meanwhile
    // does not disturb it. The ledger's state is compared before and after to find out what to
    // announce.
    co_await m_printRun(m_orders, *printer);
    if (!self) {
        co_return;
    }
    if (unconfirmedLabels() != unconfirmed) {
        Q_EMIT unconfirmedLabelsChanged();
        Q_EMIT changed();
    }
    if (anotherCopyPrints() != anotherCopy) {
        Q_EMIT anotherCopyPrintsChanged();
        Q_EMIT changed();
    }
}

void ChefHub::setOrders(QList<ChefOrder> orders)
{
    QHash<QString, qsizetype> index;
    QStringList updated;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const ChefOrder &order = orders.at(i);
        index.insert(order.no, i);
        // Compares with the old list, so m_orders and m_index must stay untouched until both loops
        // are done. With A and B before and a changed B and a new C now, updated becomes B, C, A.
        // An order that only moved is not named.
        const qsizetype before = indexOf(order.no);
        if (before < 0 || m_orders.at(before) != order) {
            updated.append(order.no);
        }
    }
    for (const ChefOrder &gone : std::as_const(m_orders)) {
        if (!index.contains(gone.no)) {
            updated.append(gone.no);
        }
    }
    // List and index are swapped together before the first signal, since receivers may call
    // indexOf and use the place in orders().
    m_orders = std::move(orders);
    m_index = std::move(index);
    Q_EMIT ordersChanged();
    Q_EMIT ordersUpdated(updated);
    Q_EMIT changed();
}

void ChefHub::notifyConnection()
{
    Q_EMIT connectionChanged();
    Q_EMIT changed();
}
