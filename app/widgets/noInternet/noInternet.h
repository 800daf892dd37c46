#pragma once
// Shown by the shell while the device hub finds no working internet. "Retry" runs the real
// internet check at once; a success lets the shell move on.

#include <QCoroTask>
#include <QWidget>

class Button;
class CircularProgress;
class DeviceHub;

class NoInternet : public QWidget {
    Q_OBJECT
public:
    explicit NoInternet(DeviceHub &hub, QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    Button *retryButton() const { return m_retry; }

private:
    QCoro::Task<void> retry();
    void setBusy(bool busy);

    DeviceHub &m_hub;
    bool m_busy = false;
    Button *m_retry = nullptr;
    CircularProgress *m_spinner = nullptr;
};
