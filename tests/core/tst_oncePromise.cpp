// Waiting for what happens later: a promise resumes each waiter once, from the event loop, however
// often it is fulfilled or its signal is emitted in one turn; work in flight is waited for as a
// whole, also when its pieces end together. Run under AddressSanitizer, a wait resumed twice
// shows as a use after free.

#include "core/oncePromise.h"
#include "core/workInFlight.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QCoroTask>
#include <QTest>

#include <memory>
#include <optional>

using kelmtest::peerTimeout;

namespace {

class Emitter : public QObject {
    Q_OBJECT
public:
    int listeners() const { return receivers(SIGNAL(happened())); }

Q_SIGNALS:
    void happened();
};

struct Wait {
    int resumed = 0;
    std::optional<bool> value;
};

QCoro::Task<void> awaitPromise(OncePromise<bool> promise, std::shared_ptr<Wait> wait)
{
    const bool value = co_await promise;
    wait->value = value;
    ++wait->resumed;
}

// Waits as a finish waits for its updates: while any runs, for the running ones to settle.
QCoro::Task<void> awaitAllSettled(const WorkInFlight *work, std::shared_ptr<Wait> wait)
{
    while (work->running() > 0) {
        const OncePromise<bool> settled = work->settled();
        const bool value = co_await settled;
        wait->value = value;
        ++wait->resumed;
    }
}

}  // namespace

class TestOncePromise : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstValueWinsAndWaitersResumeOnce()
    {
        const OncePromise<bool> promise;
        auto first = std::make_shared<Wait>();
        auto second = std::make_shared<Wait>();
        awaitPromise(promise, first);
        awaitPromise(promise, second);
        promise.fulfil(true);
        promise.fulfil(false);
        QCOMPARE(first->resumed, 0);  // never inside the call that fulfilled it
        QTRY_COMPARE_WITH_TIMEOUT(first->resumed + second->resumed, 2, peerTimeout);
        QCoreApplication::processEvents();
        QCOMPARE(first->resumed, 1);
        QCOMPARE(second->resumed, 1);
        QVERIFY(first->value == true);
        auto late = std::make_shared<Wait>();
        awaitPromise(promise, late);  // already fulfilled: at once
        QCOMPARE(late->resumed, 1);
        QVERIFY(late->value == true);
    }

    void aSignalTwiceInOneTurnResumesOnce()
    {
        Emitter emitter;
        auto wait = std::make_shared<Wait>();
        awaitPromise(firstEmission(&emitter, &Emitter::happened), wait);
        Q_EMIT emitter.happened();
        Q_EMIT emitter.happened();
        QTRY_COMPARE_WITH_TIMEOUT(wait->resumed, 1, peerTimeout);
        Q_EMIT emitter.happened();
        QCoreApplication::processEvents();
        QCOMPARE(wait->resumed, 1);
        QVERIFY(wait->value == true);
        // Nothing stays connected once the first emission came.
        QCOMPARE(emitter.listeners(), 0);
    }

    void aSenderGoneFirstResumesWithFalse()
    {
        auto emitter = std::make_unique<Emitter>();
        auto wait = std::make_shared<Wait>();
        awaitPromise(firstEmission(emitter.get(), &Emitter::happened), wait);
        emitter.reset();
        QTRY_COMPARE_WITH_TIMEOUT(wait->resumed, 1, peerTimeout);
        QVERIFY(wait->value == false);
    }

    void workEndingTogetherSettlesOnce()
    {
        WorkInFlight work;
        auto wait = std::make_shared<Wait>();
        {
            const WorkInFlight::Ticket first = work.start();
            const WorkInFlight::Ticket second = work.start();
            awaitAllSettled(&work, wait);
            QCOMPARE(work.running(), 2);
        }  // both end in one turn
        QCOMPARE(wait->resumed, 0);
        QTRY_COMPARE_WITH_TIMEOUT(wait->resumed, 1, peerTimeout);
        QCoreApplication::processEvents();
        QCOMPARE(wait->resumed, 1);
        QVERIFY(wait->value == true);
    }

    void workStartedWhileWaitingIsWaitedForToo()
    {
        WorkInFlight work;
        auto wait = std::make_shared<Wait>();
        std::optional<WorkInFlight::Ticket> first(work.start());
        awaitAllSettled(&work, wait);
        std::optional<WorkInFlight::Ticket> later(work.start());
        first.reset();
        QCoreApplication::processEvents();
        QCOMPARE(wait->resumed, 0);
        later.reset();
        QTRY_COMPARE_WITH_TIMEOUT(wait->resumed, 1, peerTimeout);
    }

    void nothingRunningSettlesAtOnce()
    {
        const WorkInFlight work;
        QVERIFY(work.settled().isFulfilled());
    }

    void anOwnerGoneFirstResumesWithFalse()
    {
        auto work = std::make_unique<WorkInFlight>();
        auto ticket = std::make_unique<WorkInFlight::Ticket>(work->start());
        auto wait = std::make_shared<Wait>();
        awaitPromise(work->settled(), wait);
        work.reset();
        QTRY_COMPARE_WITH_TIMEOUT(wait->resumed, 1, peerTimeout);
        QVERIFY(wait->value == false);
        ticket.reset();  // a ticket may outlive its work
    }
};

KELM_TEST(TestOncePromise)
#include "tst_oncePromise.moc"
