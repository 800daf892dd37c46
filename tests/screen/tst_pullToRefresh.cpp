// The pull-to-refresh area runs one load at a time: a pull or a call while a load runs joins
// it (one request, and the joiner resumes when it ends), a reload for changed parameters runs
// exactly once more after it, and a joiner whose area closed still resumes.

#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QCoroTimer>
#include <QLabel>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A load that takes a while and counts how often it started and ended.
struct Loads {
    int started = 0;
    int ended = 0;
};

PullToRefresh *slowArea(std::shared_ptr<Loads> loads, QWidget *parent = nullptr)
{
    auto *area = new PullToRefresh(
        [loads]() -> QCoro::Task<void> {
            ++loads->started;
            co_await QCoro::sleepFor(150ms);
            ++loads->ended;
        },
        parent);
    area->setWidget(new QLabel(u"content"_s));
    area->resize(300, 400);
    return area;
}

void pull(PullToRefresh *area)
{
    QWidget *page = area->widget();
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(20, 20 + PullToRefresh::pullDistance + 5));
}

QCoro::Task<void> awaitRefreshed(PullToRefresh *area, std::shared_ptr<Loads> loads, std::shared_ptr<int> seenEnded)
{
    co_await area->refreshed();
    *seenEnded = loads->ended;
}

}  // namespace

class TestPullToRefresh : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pullDuringALoadJoinsIt_data()
    {
        QTest::addColumn<bool>("byHand");  // pulled with the mouse, else refresh() by code
        QTest::newRow("pull") << true;
        QTest::newRow("refresh()") << false;
    }

    void pullDuringALoadJoinsIt()
    {
        QFETCH(bool, byHand);
        auto loads = std::make_shared<Loads>();
        std::unique_ptr<PullToRefresh> area(slowArea(loads));
        area->show();
        area->refresh();
        QCOMPARE(loads->started, 1);
        auto seenEnded = std::make_shared<int>(-1);
        detached(awaitRefreshed(area.get(), loads, seenEnded), area.get());
        if (byHand) {
            pull(area.get());
        } else {
            area->refresh();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!area->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(loads->started, 1);
        // The joiner resumed after the one load had ended.
        QTRY_COMPARE_WITH_TIMEOUT(*seenEnded, 1, kelmtest::peerTimeout);

        area->refresh();  // after it ended, a refresh loads again
        QTRY_COMPARE_WITH_TIMEOUT(loads->ended, 2, kelmtest::peerTimeout);
        QCOMPARE(loads->started, 2);
    }

    void reloadRunsOnceMoreAfterTheLoad()
    {
        auto loads = std::make_shared<Loads>();
        std::unique_ptr<PullToRefresh> area(slowArea(loads));
        area->refresh();
        area->reload();
        area->reload();
        area->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!area->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(loads->started, 2);
        QCOMPARE(loads->ended, 2);

        area->reload();  // nothing runs: it is a refresh
        QTRY_VERIFY_WITH_TIMEOUT(!area->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(loads->started, 3);
    }

    void joinerResumesWhenTheAreaClosed()
    {
        auto loads = std::make_shared<Loads>();
        auto *area = slowArea(loads);
        area->refresh();
        auto seenEnded = std::make_shared<int>(-1);
        detached(awaitRefreshed(area, loads, seenEnded), QCoreApplication::instance());
        delete area;
        QTRY_COMPARE_WITH_TIMEOUT(*seenEnded, 1, kelmtest::peerTimeout);
    }
};

KELM_TEST(TestPullToRefresh)
#include "tst_pullToRefresh.moc"
