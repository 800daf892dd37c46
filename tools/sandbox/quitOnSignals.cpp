/*
 * Turns SIGTERM, SIGINT and SIGHUP into an ordinary quit of the event loop: the handler writes a
 * byte to a socket pair, and a notifier on the other end quits.
 */
#include "quitOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace sandbox {

namespace {

// A signal handler may only write to a descriptor: the loop reads the other end.
int signalPipe[2] = {-1, -1};
// Set in the event loop, not in the signal handler, so a plain bool is enough.
bool quitSignalled = false;

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

void quitOnSignals(QObject *parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        // Without the pair no handler is installed, and the signals keep their existing action.
        return;
    }
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [notifier] {
        notifier->setEnabled(false);
        quitSignalled = true;
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        QCoreApplication::quit();
    });
    // Handlers go in last, once the descriptors they write to exist.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

bool quitRequested()
{
    return quitSignalled;
}

}  // namespace sandbox
