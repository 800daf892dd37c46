#pragma once
// A value that arrives later, awaited by at most one coroutine. The waiter is resumed from the
// event loop, never from inside the code that settles the value, so a socket's signal handler
// or a destructor can settle it safely. The state is shared: whoever settles it and whoever
// awaits it may outlive each other.

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

namespace signalr {

template <typename T>
class Pending {
public:
    bool isSettled() const { return m_value.has_value(); }

    // The first value wins; later ones are dropped.
    void settle(T value)
    {
        if (m_value) {
            return;
        }
        m_value = std::move(value);
        if (const auto waiter = std::exchange(m_waiter, {})) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
        }
    }

    auto operator co_await()
    {
        struct Awaiter {
            Pending &pending;
            bool await_ready() const noexcept { return pending.isSettled(); }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { pending.m_waiter = waiter; }
            T await_resume() { return std::move(*pending.m_value); }
        };
        return Awaiter{*this};
    }

private:
    std::optional<T> m_value;
    std::coroutine_handle<> m_waiter;
};

// Settles `pending` with `value` after `timeout` unless something settled it first.
template <typename T>
void settleAfter(const std::shared_ptr<Pending<T>> &pending, std::chrono::milliseconds timeout, T value)
{
    QTimer::singleShot(timeout, QCoreApplication::instance(),
                       [weak = std::weak_ptr<Pending<T>>(pending), value = std::move(value)] {
                           if (const auto pending = weak.lock()) {
                               pending->settle(value);
                           }
                       });
}

}  // namespace signalr
