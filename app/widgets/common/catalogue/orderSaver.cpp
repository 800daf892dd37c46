/*
 * Passes each update along one of three ways: behind the one in flight for its record, into the
 * queue when all places are taken, or straight out. Each finished send then starts queued records,
 * so the queue drains without another call to save.
 */
#include "widgets/common/catalogue/orderSaver.h"

#include "core/detached.h"

#include <QCoreApplication>

#include <utility>

OrderSaver::OrderSaver() : m_inFlight(std::make_shared<InFlight>()) {}

void OrderSaver::save(const QString &id, Update update)
{
    InFlight &state = *m_inFlight;
    const auto sending = state.sending.find(id);
    if (sending != state.sending.end()) {
        sending->waiting = std::move(update);
        return;
    }
    if (state.sending.size() >= maxInFlight) {
        if (!state.queued.contains(id)) {
            // A record asked for again while queued keeps its turn; just its update is replaced.
            // Of eight new records, six start and two queue.
            state.turns.append(id);
        }
        state.queued.insert(id, std::move(update));
        return;
    }
    start(m_inFlight, id, std::move(update));
}

void OrderSaver::start(const std::shared_ptr<InFlight> &inFlight, const QString &id, Update update)
{
    // Entered before the send starts, so that the places in use are already counted right when
    // send's loop checks them.
    inFlight->sending.insert(id, Sending());
    // The application is the context: the updates go on after the sheet closes.
    detached(send(inFlight, id, std::move(update)), QCoreApplication::instance());
}

QCoro::Task<void> OrderSaver::send(std::shared_ptr<InFlight> inFlight, QString id, Update update)
{
    std::optional<Update> next = std::move(update);
    while (next) {
        const Update current = std::move(*next);
        co_await current();
        // Looked up afresh after the wait: other records may have been added or removed meanwhile,
        // which invalidates references into the hash.
        next = std::exchange(inFlight->sending[id].waiting, std::nullopt);
    }
    inFlight->sending.remove(id);
    while (!inFlight->turns.isEmpty() && inFlight->sending.size() < maxInFlight) {
        const QString turn = inFlight->turns.takeFirst();
        start(inFlight, turn, inFlight->queued.take(turn));
    }
}
