#pragma once
// A vertical scroll area that reloads its content: pulled down past its top (mouse or touch
// drag further than `pullDistance`, begun where the content and any list of its own are at
// their top) or started by code with refresh(), it shows a spinner over
// its top edge while the owner's refresh coroutine runs. One refresh at a time: a pull or a
// call during a refresh joins it (one request, and whoever awaits `refreshed()` resumes when it
// ends); `reload()` is for content whose parameters changed meanwhile, and runs once more after it.
//
//     auto *area = new PullToRefresh([this] { return reload(); });
//     area->setWidget(list);
//     QTimer::singleShot(0, area, [area] { area->refresh(); });  // load after the first frame

#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>

class CircularProgress;

class PullToRefresh : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int pullDistance = 80;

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
    void cancelPull() { m_pressY.reset(); }

Q_SIGNALS:
    void refreshFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> run(std::shared_ptr<QPromise<void>> ended);
    void placeIndicator();
    // The content is at its top where `target` is: this area and any list around the target.
    bool isAtTop(const QWidget *target) const;

    std::function<QCoro::Task<void>()> m_onRefresh;
    CircularProgress *m_indicator;
    bool m_refreshing = false;
    bool m_again = false;
    QFuture<void> m_running;  // ends with the refresh that runs
    std::optional<qreal> m_pressY;  // a drag that began with the content at its top (global)
};
