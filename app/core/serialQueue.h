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
        explicit Turn(SerialQueue *queue) : queue(queue) {}
        Turn(Turn &&other) noexcept : queue(std::exchange(other.queue, nullptr)) {}
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        Turn &operator=(Turn &&) = delete;
        ~Turn();

    private:
        SerialQueue *queue;
    };

    class Awaiter {
    public:
        explicit Awaiter(SerialQueue *queue) : queue(queue) {}
        bool await_ready() const;
        void await_suspend(std::coroutine_handle<> waiting);
        Turn await_resume();

    private:
        SerialQueue *queue;
    };

    Awaiter turn() { return Awaiter(this); }

private:
    void release();

    bool busy = false;
    std::deque<std::coroutine_handle<>> waiting;
};
