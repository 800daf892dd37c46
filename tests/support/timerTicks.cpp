/*
 * Runs the event loop until a local repeating timer has fired `count` times.
 */
#include "timerTicks.h"

#include <QTest>
#include <QTimer>

namespace kelmtest {

void letTimerTicksPass(std::chrono::milliseconds interval, int count)
{
    QTimer sentinel;
    int ticks = 0;
    QObject::connect(&sentinel, &QTimer::timeout, [&ticks] { ++ticks; });
    sentinel.start(interval);
    // 50 ms three times may take 50 * 3 * 20 + 5000 = 8000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= count, int(interval.count()) * count * 20 + 5000);
}

}  // namespace kelmtest
