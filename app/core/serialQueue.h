#pragma once
// Lets asynchronous steps run one at a time, in the order they asked: a step awaits its turn
// (`co_await queue.turn()`) and the next one starts when the `Turn` it got is destroyed.

#include <coroutine>
#include <deque>
#include <utility>

class SerialQueue {
public:
    class Turn {
    public:
        explicit Turn(SerialQueue *queue) : m_queue(queue) {}
        Turn(Turn &&other) noexcept : m_queue(std::exchange(other.m_queue, nullptr)) {}
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        Turn &operator=(Turn &&) = delete;
        ~Turn();

    private:
        SerialQueue *m_queue;
    };

    class Awaiter {
    public:
        explicit Awaiter(SerialQueue *queue) : m_queue(queue) {}
        bool await_ready() const;
        void await_suspend(std::coroutine_handle<> waiting);
        Turn await_resume();

    private:
        SerialQueue *m_queue;
    };

    Awaiter turn() { return Awaiter(this); }

private:
    void release();

    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};
