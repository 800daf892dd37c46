// The data screen's shape: its request slot hands back only the latest answer and nothing once
// the screen is gone, and its state view shows loading, the error with a working retry, empty
// and the content, with texts that follow the language in place.

#include "components/screen.h"
#include "support/peerTimeout.h"
#include "components/screenState.h"
#include "components/buttons/nextButton.h"
#include "components/widgets/emptyState.h"
#include "components/widgets/emptyWidget.h"
#include "components/widgets/myText.h"
#include "core/myResult.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QCoroTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A request that answers `message` after `delay`.
QCoro::Task<MyResult> answerLater(std::chrono::milliseconds delay, QString message)
{
    // `message` is a by-value parameter, so the coroutine keeps its own copy across this
    // suspension; a reference could be dead by the time it is used.
    co_await QCoro::sleepFor(delay);
    co_return MyResult::success(message);
}

// Runs a request through the slot and keeps what came back.
struct Outcome {
    // Tells a finished run from a dropped one: `done` with an empty `result` means that the slot
    // held the answer back, while `done` still false means that the run is not over.
    bool done = false;
    std::optional<MyResult> result;
};

// Uses `slot` only to start the request and never after the co_await, so the slot may be destroyed
// while this waits. The outcome is shared because the test and this coroutine both hold it and
// either may finish first.
QCoro::Task<void> runInSlot(screen::RequestSlot *slot, std::chrono::milliseconds delay,
                            QString message, bool beside, std::shared_ptr<Outcome> outcome)
{
    const auto request = [delay, message] { return answerLater(delay, message); };
    std::optional<MyResult> result;
    if (beside) {
        result = co_await slot->runBeside(request);
    } else {
        result = co_await slot->run(request);
    }
    outcome->result = std::move(result);
    outcome->done = true;
}

std::shared_ptr<Outcome> startInSlot(screen::RequestSlot &slot, std::chrono::milliseconds delay,
                                     const QString &message, bool beside = false)
{
    auto outcome = std::make_shared<Outcome>();
    // A QCoro task runs at once up to its first suspension, so the request is already in the slot
    // when this returns, and the order of the startInSlot calls is the order of the requests. The
    // application is the context, so the run is not tied to the screen under test.
    detached(runInSlot(&slot, delay, message, beside, outcome), QCoreApplication::instance());
    return outcome;
}

// A request of three short steps through the slot's runSteps, counting in `steps` those it
// took: it stops between two once the slot says it is no longer the newest.
QCoro::Task<void> runThreeSteps(screen::RequestSlot *slot, std::shared_ptr<int> steps, std::shared_ptr<Outcome> outcome)
{
    // Kept as a local of this coroutine: a lambda coroutine reaches its captures through the
    // closure object, which therefore has to live until the last step is over.
    const auto request = [steps](const std::function<bool()> &current) -> QCoro::Task<MyResult> {
        // Copies the function into the coroutine's frame, as the reference parameter may not
        // outlive the first suspension.
        const std::function<bool()> stillCurrent = current;
        for (int step = 0; step < 3; ++step) {
            co_await QCoro::sleepFor(1ms);
            // Asked after each sleep and before the step is counted, so a request overtaken during
            // its first sleep leaves the count at 0.
            if (!stillCurrent()) {
                co_return MyResult::error(QString());
            }
            ++*steps;
        }
        co_return MyResult::success(u"all steps"_s);
    };
    std::optional<MyResult> result = co_await slot->runSteps(request);
    outcome->result = std::move(result);
    outcome->done = true;
}

}  // namespace

class TestDataScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        Lang::install(initializeI18n());
        setCurrentLanguageCode(u"mn"_s);
    }
    // Runs after each test, also a failed one, so the switch to English in the language test does
    // not reach the others.
    void cleanup() { setCurrentLanguageCode(u"mn"_s); }

    // A slow first answer that comes after the second is dropped.
    void latestRequestWins()
    {
        QWidget screen;
        screen::RequestSlot slot(&screen);
        // The first request needs 200 ms and the second 20 ms, so the answers come in the reverse
        // order of the calls. The slot must go by the call order: the first ends as `done` without
        // a result.
        const auto first = startInSlot(slot, 200ms, u"first"_s);
        const auto second = startInSlot(slot, 20ms, u"second"_s);
        QTRY_VERIFY_WITH_TIMEOUT(first->done && second->done, kelmtest::peerTimeout);
        QVERIFY(!first->result);
        QVERIFY(second->result);
        QCOMPARE(second->result->message, u"second"_s);

        // Nothing is running at this point, so this shows that forget() drops only earlier
        // requests and does not block the next one.
        slot.forget();  // the screen shows something else now
        const auto third = startInSlot(slot, 20ms, u"third"_s);
        QTRY_VERIFY_WITH_TIMEOUT(third->done, kelmtest::peerTimeout);
        QVERIFY(third->result);
    }

    // The next pages of a list run beside each other; a new list drops them all.
    void pagesRunBeside()
    {
        QWidget screen;
        screen::RequestSlot slot(&screen);
        const auto list = startInSlot(slot, 150ms, u"page 1"_s);
        // Starts while the list's request still has most of its 150 ms to go, and ends first. Both
        // results must arrive: a request run beside another neither replaces it nor is replaced by
        // it.
        const auto next = startInSlot(slot, 20ms, u"page 2"_s, true);
        QTRY_VERIFY_WITH_TIMEOUT(list->done && next->done, kelmtest::peerTimeout);
        QVERIFY(list->result && next->result);

        // The opposite order: the page is under way when a plain run() starts. That one counts as
        // a new list, so the page's answer is dropped although it was asked for beside.
        const auto late = startInSlot(slot, 150ms, u"page 3"_s, true);
        const auto again = startInSlot(slot, 20ms, u"another search"_s);
        QTRY_VERIFY_WITH_TIMEOUT(late->done && again->done, kelmtest::peerTimeout);
        QVERIFY(!late->result);
        QVERIFY(again->result);
    }

    // A request of several steps runs them all while it is the newest; a newer request or a
    // forget() stops it before its next step, and its answer is dropped.
    void stepsStopOnceNoLongerNewest()
    {
        QWidget screen;
        screen::RequestSlot slot(&screen);
        auto steps = std::make_shared<int>(0);
        const auto whole = std::make_shared<Outcome>();
        detached(runThreeSteps(&slot, steps, whole), &screen);
        QTRY_VERIFY_WITH_TIMEOUT(whole->done, kelmtest::peerTimeout);
        QVERIFY(whole->result && whole->result->status);
        QCOMPARE(*steps, 3);

        *steps = 0;
        const auto overtaken = std::make_shared<Outcome>();
        detached(runThreeSteps(&slot, steps, overtaken), &screen);
        // Started before the event loop runs again, so the three steps are still in their first 1
        // ms sleep. When they wake, the slot already has a newer request and no step is counted.
        const auto newer = startInSlot(slot, 20ms, u"newer"_s);
        QTRY_VERIFY_WITH_TIMEOUT(overtaken->done && newer->done, kelmtest::peerTimeout);
        // Empty, not a failure: the error the request returned when it stopped must not reach the
        // screen.
        QVERIFY(!overtaken->result);
        QCOMPARE(*steps, 0);
        QVERIFY(newer->result);

        const auto forgotten = std::make_shared<Outcome>();
        detached(runThreeSteps(&slot, steps, forgotten), &screen);
        // The same stop without a successor: forget() alone makes the running request outdated.
        slot.forget();
        QTRY_VERIFY_WITH_TIMEOUT(forgotten->done, kelmtest::peerTimeout);
        QVERIFY(!forgotten->result);
        QCOMPARE(*steps, 0);
    }

    void closedScreenGetsNothing()
    {
        // Both live on the heap so that they can be destroyed in the middle of a request, the slot
        // before the widget it was made for.
        auto screen = std::make_unique<QWidget>();
        auto slot = std::make_unique<screen::RequestSlot>(screen.get());
        const auto answer = startInSlot(*slot, 50ms, u"late"_s);
        slot.reset();
        screen.reset();
        // `done` must still come: the waiting coroutine is resumed with an empty result and not
        // left hanging once its slot is gone.
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QVERIFY(!answer->result);
    }

    void throwingRequestIsAFailure()
    {
        QWidget screen;
        screen::RequestSlot slot(&screen);
        auto outcome = std::make_shared<Outcome>();
        const auto request = []() -> QCoro::Task<MyResult> {
            // Suspends first, so the exception is thrown when the coroutine resumes and not inside
            // the call that starts it.
            co_await QCoro::sleepFor(1ms);
            throw std::runtime_error("Сүлжээ тасарсан");
        };
        // Everything is passed as a parameter and nothing captured: the closure is a temporary
        // that dies at the end of this statement, while parameters are kept in the coroutine's
        // frame.
        detached([](screen::RequestSlot *slot, auto request, std::shared_ptr<Outcome> outcome) -> QCoro::Task<void> {
            std::optional<MyResult> result = co_await slot->run(request);
            outcome->result = std::move(result);
            outcome->done = true;
        }(&slot, request, outcome), &screen);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, kelmtest::peerTimeout);
        // A result with a false status, unlike the empty one of a dropped request: the screen has
        // to hear of this failure, with the exception's text as its message.
        QVERIFY(outcome->result && !outcome->result->status);
        QCOMPARE(outcome->result->message, u"Сүлжээ тасарсан"_s);
    }

    void statePhases()
    {
        int retries = 0;
        auto *list = new QLabel(u"rows"_s);
        ScreenState state(list, [&retries] { ++retries; });
        state.resize(400, 600);
        state.show();
        // isVisible() is true only when the parents are shown as well, so the window has to be up
        // before any visibility is checked.
        QVERIFY(QTest::qWaitForWindowExposed(&state));
        QCOMPARE(state.phase(), ScreenState::Phase::content);
        QVERIFY(list->isVisible());

        state.showLoading();
        QCOMPARE(state.phase(), ScreenState::Phase::loading);
        QVERIFY(!list->isVisible());

        state.showError(u"Сервертэй холбогдож чадсангүй"_s);
        QCOMPARE(state.errorText(), u"Сервертэй холбогдож чадсангүй"_s);
        QVERIFY(state.retryButton()->isVisible());
        QCOMPARE(state.retryButton()->text(), Lang::get(u"load_retry"_s));
        QVERIFY(kelmtest::tap(state.retryButton()));
        QCOMPARE(retries, 1);

        // The argument says whether there is content: false leads to the empty phase, true to the
        // rows. Either way the earlier error has to be gone.
        state.showLoaded(false);
        QCOMPARE(state.phase(), ScreenState::Phase::empty);
        QVERIFY(state.errorText().isEmpty());
        state.showLoaded(true);
        QCOMPARE(state.phase(), ScreenState::Phase::content);
        QVERIFY(list->isVisible());
    }

    // The empty phase says what to do and offers the screen's action; with little room its
    // picture goes, the words and the button stay whole inside it.
    void emptyStateSaysWhatToDo_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("picture");
        // Only the height differs, 900 against 220 at a width of 400, so the picture's absence in
        // the second row comes from the lack of room.
        QTest::newRow("room") << 900 << true;
        QTest::newRow("little room") << 220 << false;
    }

    void emptyStateSaysWhatToDo()
    {
        QFETCH(int, height);
        QFETCH(bool, picture);
        int added = 0;
        ScreenState state(new QLabel(u"rows"_s), [] {});
        state.setEmptyText(u"Мэдээлэл оруулаагүй байна"_s);
        state.setEmptyAction(u"Материал нэмэх"_s, [&added] { ++added; });
        state.resize(400, height);
        state.show();
        QVERIFY(QTest::qWaitForWindowExposed(&state));
        state.showEmpty();
        EmptyState *empty = state.emptyState();
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->picture()->isVisible(), picture);
        QVERIFY(empty->textLabel()->isVisible());
        QCOMPARE(empty->text(), u"Мэдээлэл оруулаагүй байна"_s);
        // geometry() is in the parent's coordinates, so comparing it with the empty state's rect()
        // holds only while the label and the button are its direct children.
        for (QWidget *part : {static_cast<QWidget *>(empty->textLabel()), static_cast<QWidget *>(empty->actionButton())}) {
            QVERIFY2(empty->rect().contains(part->geometry()), qPrintable(part->objectName()));
        }
        QVERIFY(kelmtest::tap(empty->actionButton()));
        QCOMPARE(added, 1);
        // An empty label with an empty function takes the action away: actionButton() is null
        // afterwards, so callers must not rely on it being there.
        state.setEmptyAction(QString(), {});
        QVERIFY(!empty->actionButton());
        state.setEmptyText(QString());
        QVERIFY(!empty->textLabel()->isVisible());
    }

    void stateTextsFollowTheLanguage()
    {
        ScreenState state(new QLabel, [] {});
        state.show();
        state.showError(u"x"_s);
        // Kept to show that the language change alters the text of this very button instead of
        // building a new one, which would leave such pointers dangling.
        QPushButton *retry = state.retryButton();
        const QString mongolian = retry->text();
        setCurrentLanguageCode(u"en"_s);
        QCOMPARE(state.retryButton(), retry);
        QCOMPARE(retry->text(), Lang::get(u"load_retry"_s));
        // Without this, a lookup that ignored the language would pass the comparison above.
        QVERIFY(retry->text() != mongolian);
    }
};

KELM_TEST(TestDataScreen)
#include "tst_dataScreen.moc"
