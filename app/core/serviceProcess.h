#pragma once
// The local receipt and card-terminal service as a program on this PC: ending every running copy
// of it (before a restart or an update replaces it) and starting it again.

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

    // Ends every running copy of the program and completes once they are gone. Windows:
    // `taskkill /F /IM <name>`; elsewhere only processes whose executable is exactly the
    // program. The error text when the processes could not be looked at or ended.
    static QCoro::Task<std::optional<QString>> kill();

    // Starts the program with the one argument " start ", its output discarded; it outlives
    // this application. Completes after the start delay, giving the service time to listen.
    static QCoro::Task<void> start();

    static std::chrono::milliseconds startDelay();
    // Tests shorten or lengthen the delay.
    static void setStartDelay(std::chrono::milliseconds delay);
};
