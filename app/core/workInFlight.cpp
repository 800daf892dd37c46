/*
 * Counts running pieces through tickets that share one state with their WorkInFlight; the last
 * ticket to go, or the WorkInFlight's own end, fulfils the waiting promises.
 */
#include "core/workInFlight.h"

#include <utility>

WorkInFlight::Ticket::Ticket(std::shared_ptr<State> state) : m_state(std::move(state))
{
    ++m_state->running;
}

WorkInFlight::Ticket::Ticket(Ticket &&other) noexcept : m_state(std::move(other.m_state)) {}

WorkInFlight::Ticket::~Ticket()
{
    // A moved-from ticket has no state and counts nothing down. With two out, the first leaves 1
    // and returns; the second reaches 0.
    if (!m_state || --m_state->running > 0) {
        return;
    }
    for (const OncePromise<bool> &waiter : std::exchange(m_state->waiting, {})) {
        waiter.fulfil(true);
    }
}

WorkInFlight::WorkInFlight() : m_state(std::make_shared<State>()) {}

WorkInFlight::~WorkInFlight()
{
    // Emptied here, so tickets that end later find nobody to fulfil again.
    for (const OncePromise<bool> &waiter : std::exchange(m_state->waiting, {})) {
        waiter.fulfil(false);
    }
}

WorkInFlight::Ticket WorkInFlight::start()
{
    return Ticket(m_state);
}

int WorkInFlight::running() const
{
    return m_state->running;
}

OncePromise<bool> WorkInFlight::settled() const
{
    OncePromise<bool> promise;
    if (m_state->running == 0) {
        promise.fulfil(true);
    } else {
        m_state->waiting.append(promise);
    }
    return promise;
}
