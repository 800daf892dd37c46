#pragma once
// Starts the owner's device signed in: stores the owner as the remembered member, with the
// phone, password and a fresh access token, and the drive's refresh token, through the program's own store operations, in
// the store the program will open (the same application name and data folder).

#include <QCoroTask>

namespace sandbox {

struct DemoWorld;

// True when the store reads the owner and the token back.
QCoro::Task<bool> seedOwnerSignIn(DemoWorld &world);

}  // namespace sandbox
