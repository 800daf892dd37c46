#pragma once
// The local receipt and card-terminal service as a program on this PC: ending the running copy
// of it (before a restart or an update replaces it) and starting it again. Only this device's
// copy is ended: the one that listens on the configured port and the one this program started.
// Copies that another device or checkout of the PC runs on other ports are left alone.

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

class ServiceProcess {
public:
    // The configured program as an absolute path: a relative setting, and the default
    // "service/Kelm.Local.Client" (".exe" on Windows), are taken from the application's own
    // folder, never from the working directory, which whoever starts the program chooses.
    static QString program();

    // Ends this device's copy of the program (above) and completes once it is gone: a process
    // whose executable is exactly the program (Windows: whose image has its name) that listens
    // on the configured port or was started by start(). The error text when the processes
    // could not be looked at or ended.
    static QCoro::Task<std::optional<QString>> kill();

    // Starts the program with the one argument " start ", its output discarded; it outlives
    // this application. Completes after the start delay, giving the service time to listen.
    static QCoro::Task<void> start();
    // The process start() started last; none before.
    static std::optional<qint64> startedProcess();

    static std::chrono::milliseconds startDelay();
    // Tests shorten or lengthen the delay.
    static void setStartDelay(std::chrono::milliseconds delay);
};
