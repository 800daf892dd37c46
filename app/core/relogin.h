#pragma once
// How the request path signs in again after an expired token. The core does not know who is
// signed in (a person or a device role) nor where the credentials are kept: the root registers
// the hook that does, at start-up.

#include <QCoroTask>
#include <QString>

#include <functional>

struct ReloginResult {
    enum class Outcome {
        notTried,  // nobody to sign in again (signed out, or no member stored)
        signedIn,  // a new token is in place
        failed,    // the sign-in did not succeed; `message` says why
    };
    Outcome outcome = Outcome::notTried;
    QString message;
};

using ReloginHook = std::function<QCoro::Task<ReloginResult>()>;

// The hook that Utils::request runs on a 401 answer; an empty one (the default) tries nothing.
void setReloginHook(ReloginHook hook);
QCoro::Task<ReloginResult> signInAgain();
