#pragma once
// How the request path signs in again after an expired token. The core does not know who is
// signed in (a person or a device role) nor where the credentials are kept: the root registers
// the hook that does, at start-up. It also knows when a sign-in is making the token that the
// next requests must carry.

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

// Held while a sign-in's token request is under way. Requests of the main API wait for it to
// end, so that they carry the token it makes instead of the one it replaces (or none).
class SignInUnderWay {
public:
    SignInUnderWay();
    ~SignInUnderWay();
    SignInUnderWay(const SignInUnderWay &) = delete;
    SignInUnderWay &operator=(const SignInUnderWay &) = delete;
};

// Completes once no sign-in is under way: at once when none is.
QCoro::Task<void> signInsEnded();
