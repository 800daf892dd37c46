#include "support/settle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace kelmtest {

void settle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // A few quiet rounds in a row: one event may post the next only after the round it ran in.
    constexpr int quietRounds = 3;
    constexpr int mostRounds = 1000;
    for (int quiet = 0, round = 0; quiet < quietRounds && round < mostRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quiet = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : quiet + 1;
    }
}

}  // namespace kelmtest
