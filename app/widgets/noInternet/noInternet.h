#pragma once
// Shown by the shell while the device hub finds no working internet. "Retry" runs the real
// internet check at once; a success lets the shell move on.

#include <QCoroTask>
#include <QWidget>

class Button;
class CircularProgress;

class NoInternet : public QWidget {
    Q_OBJECT
public:
    explicit NoInternet(QWidget *parent = nullptr);

    bool isBusy() const { return busy_; }
    Button *retryButton() const { return retry_; }

private:
    QCoro::Task<void> retry();
    void setBusy(bool busy);

    bool busy_ = false;
    Button *retry_ = nullptr;
    CircularProgress *spinner_ = nullptr;
};
