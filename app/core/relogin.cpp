#include "core/relogin.h"

namespace {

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
