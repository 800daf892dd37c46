#include "core/relogin.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>
#include <utility>

namespace {

// The sign-ins under way, and the promise their waiters hold: fulfilled once, when the last
// of them ends.
struct SignInsUnderWay {
    int count = 0;
    std::shared_ptr<QPromise<void>> ended;
};

SignInsUnderWay &underWay()
{
    static SignInsUnderWay current;
    return current;
}

ReloginHook &registeredHook()
{
    static ReloginHook hook;
    return hook;
}

}  // namespace

void setReloginHook(ReloginHook hook)
{
    registeredHook() = std::move(hook);
}

QCoro::Task<ReloginResult> signInAgain()
{
    // A copy: the hook may be replaced while this sign-in runs.
    const ReloginHook hook = registeredHook();
    if (!hook) {
        co_return ReloginResult{};
    }
    co_return co_await hook();
}

SignInUnderWay::SignInUnderWay()
{
    SignInsUnderWay &current = underWay();
    if (current.count++ == 0) {
        current.ended = std::make_shared<QPromise<void>>();
        current.ended->start();
    }
}

SignInUnderWay::~SignInUnderWay()
{
    SignInsUnderWay &current = underWay();
    if (--current.count == 0) {
        const std::shared_ptr<QPromise<void>> ended = std::exchange(current.ended, nullptr);
        ended->finish();
    }
}

QCoro::Task<void> signInsEnded()
{
    // Another sign-in may have begun by the time a waiter resumes: it waits for that one too.
    while (underWay().count > 0) {
        QFuture<void> ended = underWay().ended->future();
        co_await ended;
    }
}
