#pragma once
// A value that arrives once, awaited by any number of coroutines: the way to wait for something
// that happens later. QCoro's signal wait (`co_await qCoro(obj, &Class::signal)`) resumes through a
// queued call and disconnects only inside it, so a signal emitted twice in one turn of the event
// loop resumes a wait that has already ended (a freed frame). A promise keeps the first value and
// ignores the rest, and each waiter resumes once, from the event loop, never inside the call that
// fulfilled it. The state is shared: whoever fulfils it and whoever awaits it may outlive each other.
//
//     const OncePromise<bool> closed = firstEmission(dialog, &QDialog::finished);
//     dialog->open();
//     co_await closed;  // a named local: GCC 12 mishandles temporaries inside co_await

#include <QMetaObject>
#include <QObject>

#include <array>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace oncePromise {
// Resumes `waiter` from the event loop.
void resumeLater(std::coroutine_handle<> waiter);
}  // namespace oncePromise

template <typename T>
class OncePromise {
public:
    OncePromise() : m_state(std::make_shared<State>()) {}

    bool isFulfilled() const { return m_state->value.has_value(); }

    // The first value stays; later calls change nothing. Copies share the value, so a copy held
    // by a connection fulfils the promise its waiter awaits.
    void fulfil(T value) const
    {
        if (m_state->value) {
            return;
        }
        m_state->value = std::move(value);
        for (const std::coroutine_handle<> waiter : std::exchange(m_state->waiters, {})) {
            oncePromise::resumeLater(waiter);
        }
    }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
            T await_resume() const { return *state->value; }
        };
        return Awaiter{m_state};
    }

private:
    struct State {
        std::optional<T> value;
        std::vector<std::coroutine_handle<>> waiters;
    };
    std::shared_ptr<State> m_state;
};

// Fulfilled with true at the first emission of `signal` by `sender`, with false when `sender` is
// destroyed first (or is none). Listening starts here, so an emission before the await counts;
// later emissions change nothing and the connections end with the first.
template <typename Sender, typename Signal>
OncePromise<bool> firstEmission(Sender *sender, Signal signal)
{
    OncePromise<bool> promise;
    if (!sender) {
        promise.fulfil(false);
        return promise;
    }
    auto links = std::make_shared<std::array<QMetaObject::Connection, 2>>();
    const auto settle = [promise, links](bool emitted) {
        for (const QMetaObject::Connection &link : *links) {
            QObject::disconnect(link);
        }
        promise.fulfil(emitted);
    };
    (*links)[0] = QObject::connect(sender, signal, sender, [settle] { settle(true); });
    (*links)[1] = QObject::connect(sender, &QObject::destroyed, [settle] { settle(false); });
    return promise;
}
