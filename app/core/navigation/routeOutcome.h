#pragma once
// What one route ends with, shared by the navigator and the coroutine that waits for it.
// The waiter resumes from the event loop, never inside the call that closed the route: the
// navigator has finished changing the stack by then, even when it was being destroyed.

#include <QVariant>

#include <coroutine>
#include <memory>

class RouteOutcome : public std::enable_shared_from_this<RouteOutcome> {
public:
    // The first call decides the value; later calls change nothing.
    void complete(const QVariant &value);

    struct Awaiter {
        std::shared_ptr<RouteOutcome> outcome;
        bool await_ready() const noexcept { return outcome->m_done; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { outcome->m_waiter = waiter; }
        QVariant await_resume() const { return outcome->m_value; }
    };
    Awaiter operator co_await() { return Awaiter{shared_from_this()}; }

private:
    void resumeLater();

    bool m_done = false;
    QVariant m_value;
    std::coroutine_handle<> m_waiter;
};
