#pragma once
// A vertical scroll area that reloads its content: pulled down past its top (mouse or touch
// drag further than `pullDistance`, begun where the content and any list of its own are at
// their top) or started by code with refresh(), it shows a spinner over
// its top edge while the owner's refresh coroutine runs, and at least `shortestSpin`. While the
// pull is under way the indicator comes down with it, its arc growing until letting go would
// reload. One refresh at a time: a pull or a
// call during a refresh joins it (one request, and whoever awaits `refreshed()` resumes when it
// ends); `reload()` is for content whose parameters changed meanwhile, and runs once more after it.
//
//     auto *area = new PullToRefresh([this] { return reload(); });
//     area->setWidget(list);
//     QTimer::singleShot(0, area, [area] { area->refresh(); });  // load after the first frame

#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CircularProgress;

class PullToRefresh : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int pullDistance = 80;
    // A reload that answers at once still shows its spinner this long.
    static constexpr std::chrono::milliseconds shortestSpin{300};

    explicit PullToRefresh(std::function<QCoro::Task<void>()> onRefresh, QWidget *parent = nullptr);

    bool isRefreshing() const { return m_refreshing; }
    CircularProgress *indicator() const { return m_indicator; }
    // Shows the spinner and runs the refresh; joins the one that runs.
    void refresh();
    // refresh(), completing when the refresh it started or joined has ended (also when this
    // area is gone by then).
    QCoro::Task<void> refreshed();
    // The content's parameters changed: a refresh that runs is answering for the old ones, so
    // one more follows it (several calls meanwhile make one); else as refresh().
    void reload();
    // The press under way turned into something else (a held drag of an item): its release
    // pulls nothing, however far it went.
    void cancelPull();
    // A widget inside a pull area took the press for a drag of its own (an item held and
    // moved, a row slid aside, a page swiped): cancelPull() of every area around it.
    static void cancelPullAround(const QWidget *inside);
    // How far the pull under way has come, 0 to 1 (1: letting go reloads); none while no pull
    // shows.
    std::optional<qreal> pullProgress() const;

Q_SIGNALS:
    void refreshFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> run(std::shared_ptr<QPromise<void>> ended);
    void placeIndicator();
    // The indicator follows a pull that has come `pulled` pixels down.
    void followPull(qreal pulled);
    // The pull's indicator goes, unless a refresh shows it.
    void endPull();
    // The content is at its top where `target` is: this area and any list around the target.
    bool isAtTop(const QWidget *target) const;

    std::function<QCoro::Task<void>()> m_onRefresh;
    CircularProgress *m_indicator;
    bool m_refreshing = false;
    bool m_again = false;
    QFuture<void> m_running;  // ends with the refresh that runs
    std::optional<qreal> m_pressY;  // a drag that began with the content at its top (global)
    quint64 m_pressTime = 0;  // of the press that began it
    bool m_pullShown = false;  // the indicator shows a pull, not a refresh
    QElapsedTimer m_spinning;  // since the spinner showed
    QTimer m_hide;  // hides the spinner once it has shown long enough
};
