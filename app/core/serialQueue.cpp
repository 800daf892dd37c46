#include "core/serialQueue.h"

#include <QTimer>

SerialQueue::Turn::~Turn()
{
    if (m_queue) {
        m_queue->release();
    }
}

bool SerialQueue::Awaiter::await_ready() const
{
    return !m_queue->m_busy;
}

void SerialQueue::Awaiter::await_suspend(std::coroutine_handle<> handle)
{
    m_queue->m_waiting.push_back(handle);
}

SerialQueue::Turn SerialQueue::Awaiter::await_resume()
{
    m_queue->m_busy = true;
    return Turn(m_queue);
}

void SerialQueue::release()
{
    if (m_waiting.empty()) {
        m_busy = false;
        return;
    }
    // The queue stays busy and hands its turn on; the next step resumes from the event loop,
    // not from inside the finishing step.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    QTimer::singleShot(0, [next] { next.resume(); });
}
