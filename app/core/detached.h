#pragma once
// Starting a coroutine that nobody awaits. QCoro keeps the exception of such a task and drops it
// with the task, so a failure would vanish without a word; `detached` awaits the task, logs what
// escaped, and hands the result on only while the context object still lives.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <type_traits>
#include <utility>

namespace detail {

// Logs an exception that escaped a detached task started for `owner` (a class name).
void logEscapedException(const QString &owner, std::exception_ptr error);

struct NoContinuation {
    template <typename... Args>
    void operator()(Args &&...) const {}
};

template <typename T, typename Then>
QCoro::Task<void> awaitDetached(QCoro::Task<T> task, QPointer<const QObject> context,
                                QString owner, Then then)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if (context) {
                then();
            }
        } else {
            T value = co_await std::move(task);
            if (context) {
                then(std::move(value));
            }
        }
    } catch (...) {
        logEscapedException(owner, std::current_exception());
    }
}

}  // namespace detail

// Runs `task` to its end without anyone awaiting it. `then` (optional) gets the result, and is
// called only if `context` is still alive; an exception from the task or from `then` is logged.
template <typename T, typename Then = detail::NoContinuation>
void detached(QCoro::Task<T> &&task, const QObject *context, Then then = {})
{
    Q_ASSERT(context);
    // The returned task is dropped on purpose: QCoro frees its frame when it finishes.
    (void)detail::awaitDetached<T, Then>(std::move(task), QPointer<const QObject>(context),
                                         QString::fromLatin1(context->metaObject()->className()),
                                         std::move(then));
}
