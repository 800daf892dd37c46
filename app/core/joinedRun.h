#pragma once
// One run of an operation at a time: a call made while a run is under way waits for that run's
// result instead of starting another (two restarts of the local service would each start a
// copy; two renewals would spend one refresh token twice).
//
//     static JoinedRun<MyResult> restarts;
//     co_return co_await restarts.run([] { return restartOnce(); });

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>

#include <functional>
#include <optional>

template <typename T>
class JoinedRun {
public:
    // The result of `operation`, or of the run already under way.
    QCoro::Task<T> run(std::function<QCoro::Task<T>()> operation)
    {
        if (m_running) {
            QFuture<T> running = *m_running;
            co_return co_await running;
        }
        QPromise<T> promise;
        m_running = promise.future();
        promise.start();
        const T result = co_await operation();
        m_running.reset();
        promise.addResult(result);
        promise.finish();
        co_return result;
    }

private:
    std::optional<QFuture<T>> m_running;
};
