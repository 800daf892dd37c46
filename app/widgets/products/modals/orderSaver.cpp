/*
 * Sends updates one at a time for each id: save() starts a sending loop or, while one runs, leaves
 * its update for that loop to pick up.
 */
#include "orderSaver.h"

#include "core/detached.h"

#include <QCoreApplication>

#include <utility>

OrderSaver::OrderSaver() : m_inFlight(std::make_shared<InFlight>()) {}

void OrderSaver::save(const QString &id, Update update)
{
    const auto sending = m_inFlight->find(id);
    if (sending != m_inFlight->end()) {
        // A newer update replaces the waiting one: B and C saved during A's request send A, then
        // C.
        sending->waiting = std::move(update);
        return;
    }
    m_inFlight->insert(id, Sending());
    // The application is the context: the updates go on after the sheet closes.
    detached(send(m_inFlight, id, std::move(update)), QCoreApplication::instance());
}

QCoro::Task<void> OrderSaver::send(std::shared_ptr<InFlight> inFlight, QString id, Update update)
{
    std::optional<Update> next = std::move(update);
    while (next) {
        const Update current = std::move(*next);
        co_await current();
        next = std::exchange((*inFlight)[id].waiting, std::nullopt);
    }
    // From here the next save() for this id starts a new loop.
    inFlight->remove(id);
}
