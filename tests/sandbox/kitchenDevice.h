#pragma once
// One kitchen PC running the program itself (build/host/Kelm) against a sandbox, with its own
// folders kept across starts, as scripts/run gives a demo device. Its print journal tells what
// it has printed.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace sandboxtest {

class KitchenDevice {
public:
    // `settingsPath`: the device's settings file, as the sandbox wrote it.
    explicit KitchenDevice(QString settingsPath);
    ~KitchenDevice();

    bool start();
    // As the power going off: no chance to finish anything.
    void kill();
    // Ended by the system (SIGTERM).
    void stop();

    // The print journal: the program has sent the first label of an order of several and
    // waits before the next.
    bool betweenTwoLabels() const;
    // Every label sent is done and nothing waits to be sent.
    bool idle() const;
    // "<sale id> <label>" of each label the journal sent more than once.
    QStringList labelsSentTwice() const;
    // How many labels of the sale the journal sent.
    qsizetype labelsSent(const QString &saleId) const;

private:
    QString m_settingsPath;
    QTemporaryDir dir;
    QProcess process;

    QStringList journal() const;
};

}  // namespace sandboxtest
