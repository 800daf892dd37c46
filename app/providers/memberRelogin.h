#pragma once
// The request path's sign-in after an expired token (core/relogin.h), for whoever is signed
// in: a device role with the login key of its role, so that a kitchen or manager device stays
// one; anyone else with the remembered phone and password. Registered by the application root.

#include "core/relogin.h"

#include <QCoroTask>

// Not tried while signed out or without a stored member. Only the server's refusal signs the
// member out (and so the device into the kiosk mode); a sign-in that did not get through
// changes nothing.
QCoro::Task<ReloginResult> reloginMember();
