#include "core/serialQueue.h"

#include <QTimer>

SerialQueue::Turn::~Turn()
{
    if (queue) {
        queue->release();
    }
}

bool SerialQueue::Awaiter::await_ready() const
{
    return !queue->busy;
}

void SerialQueue::Awaiter::await_suspend(std::coroutine_handle<> handle)
{
    queue->waiting.push_back(handle);
}

SerialQueue::Turn SerialQueue::Awaiter::await_resume()
{
    queue->busy = true;
    return Turn(queue);
}

void SerialQueue::release()
{
    if (waiting.empty()) {
        busy = false;
        return;
    }
    // The queue stays busy and hands its turn on; the next step resumes from the event loop,
    // not from inside the finishing step.
    const std::coroutine_handle<> next = waiting.front();
    waiting.pop_front();
    QTimer::singleShot(0, [next] { next.resume(); });
}
