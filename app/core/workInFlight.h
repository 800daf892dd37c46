#pragma once
// Pieces of work that run on their own (a request each tap starts) and that someone may wait for
// as a whole: "all of these finished". Each piece holds a ticket while it runs; `settled()` is a
// promise fulfilled once no ticket is out. Never count the pieces and loop over a signal each
// one emits: two pieces that end in one turn of the event loop emit it twice.
//
//     const WorkInFlight::Ticket saving = m_saves.start();   // in each piece, before its await
//     ...
//     const OncePromise<bool> saved = m_saves.settled();      // in whoever waits for them all
//     co_await saved;

#include "core/oncePromise.h"

#include <QList>

#include <memory>

class WorkInFlight {
    struct State;

public:
    // While it lives, its piece counts as running. It may outlive the WorkInFlight.
    class Ticket {
    public:
        Ticket(Ticket &&other) noexcept;
        Ticket(const Ticket &) = delete;
        Ticket &operator=(const Ticket &) = delete;
        Ticket &operator=(Ticket &&) = delete;
        ~Ticket();

    private:
        friend class WorkInFlight;
        explicit Ticket(std::shared_ptr<State> state);
        std::shared_ptr<State> m_state;
    };

    WorkInFlight();
    WorkInFlight(const WorkInFlight &) = delete;
    WorkInFlight &operator=(const WorkInFlight &) = delete;
    // Whoever still waits resumes with false.
    ~WorkInFlight();

    [[nodiscard]] Ticket start();
    int running() const;
    // Fulfilled with true once no piece runs (at once when none does), with false when the
    // WorkInFlight goes first.
    OncePromise<bool> settled() const;

private:
    struct State {
        int running = 0;
        QList<OncePromise<bool>> waiting;
    };
    std::shared_ptr<State> m_state;
};
