#pragma once
// The kiosk's idle time-out: an order left alone for 30 s is offered for cancelling, and
// cancelled by itself 10 s later, so the next customer starts fresh. The ordering screen owns
// one: it starts it on a kiosk, pauses it while a page or dialog of its own is up, and resets
// the count on the customer's activity (pointer on the screen, an add to the cart). A paid
// sale stops it; the next sale starts it again.
//
// The count falls by one second per tick; ticks and the automatic answer come at intervals a
// test or the demo can shorten.

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

class DataProvider;
class QTimer;
class QWidget;

struct KioskIdleIntervals {
    std::chrono::milliseconds tick{1000};
    std::chrono::milliseconds autoAnswer{10000};

    // The settings' intervals (the demo shortens them), else the ones above.
    static KioskIdleIntervals configured();
};

class KioskIdleTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int fullCountdownMs = 30000;
    static constexpr int tickStepMs = 1000;

    KioskIdleTimer(DataProvider &provider, const KioskIdleIntervals &intervals,
                   QObject *parent = nullptr);
    ~KioskIdleTimer() override;

    // Starts the ticks unless they run already or the order is a table's.
    void start();
    // Stops the ticks for good (until the next start).
    void stop();
    // Holds the ticks while another page or dialog of the screen is up; nothing without ticks.
    void pause();
    // Goes on after a pause, and clears the question flag; nothing without ticks.
    void resume();
    void resetCountdown();

    bool isRunning() const { return m_tick != nullptr; }
    bool isPaused() const { return m_paused; }
    bool isAsking() const { return m_asking; }
    int countdownMs() const { return m_countdownMs; }
    const KioskIdleIntervals &intervals() const { return m_intervals; }

    // Pointer activity over `screen` restarts the count while its route is the top one
    // (touches inside pages and dialogs opened over it do not count).
    void watchActivity(QWidget *screen);

Q_SIGNALS:
    // "yes" on a pickup branch: the ordering screen leaves for the home tab.
    void leaveRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handleTimeout();
    QCoro::Task<void> ask();
    void followCartAdds();
    void followSale();
    bool screenIsCurrent() const;

    DataProvider &m_provider;
    KioskIdleIntervals m_intervals;
    QTimer *m_tick = nullptr;  // null: stopped
    QTimer *m_autoAnswer = nullptr;
    QPointer<QWidget> m_question;
    QPointer<QWidget> m_screen;
    int m_countdownMs = fullCountdownMs;
    int m_cartAddCount = 0;
    std::optional<int> m_endedSale;  // the generation of the ended sale that stopped the ticks
    bool m_paused = false;
    bool m_asking = false;
};
