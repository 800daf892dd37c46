#pragma once
// What the peripheral kit's tests share: the fake back office as the API every request of the
// process goes to, for tests that need no whole application.

#include "core/config.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"

#include <QTest>

namespace kitperipherals {

// Points the program's API at `office` (started here); false when it cannot start.
inline bool useOffice(kelmtest::FakeBackOffice &office)
{
    if (!office.start()) {
        return false;
    }
    Config::install(kelmtest::peerConfig({.office = &office}));
    return true;
}

}  // namespace kitperipherals
