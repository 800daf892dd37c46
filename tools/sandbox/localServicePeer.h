#pragma once
// The demo's local receipt and card-terminal service: the fake service program, started beside
// the sandbox on a free port of 127.0.0.1 and made the program's service program, so that a
// restart from the program brings up the same fake. Receipts land in "receipts" beside the
// settings file, one <n>.json per print.

#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace sandbox {

class LocalServicePeer {
public:
    LocalServicePeer();
    ~LocalServicePeer();

    // Starts the program and waits until it listens; false (with a warning) when it cannot.
    bool start(const QString &settingsPath);
    // The program's settings that point at this service.
    QJsonObject settings() const;

private:
    QProcess m_process;
    quint16 m_port = 0;
};

}  // namespace sandbox
