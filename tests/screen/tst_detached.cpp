// Coroutines nobody awaits: what escapes them is logged, and their answer reaches only a
// context that still exists.

#include "core/detached.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A Qt message handler is a plain function and cannot capture anything, so what it collects has to
// live in a static.
QStringList &detachedWarnings()
{
    static QStringList warnings;
    return warnings;
}

// While installed it takes the place of the usual handler: warnings are kept and messages of other
// levels are dropped, not passed on.
void keepDetachedWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg) {
        detachedWarnings().append(message);
    }
}

// Answers `value` after `delay`, or throws then when `failure` is set.
QCoro::Task<int> detachedAnswerLater(int value, const char *failure,
                             std::chrono::milliseconds delay = 5ms)
{
    // Suspends before it fails, so the exception escapes after detached() has returned to the
    // test.
    co_await QCoro::sleepFor(delay);
    if (failure) {
        throw std::runtime_error(failure);
    }
    co_return value;
}

}  // namespace

class TestDetached : public QObject {
    Q_OBJECT
    QtMessageHandler m_previous = nullptr;

private Q_SLOTS:
    void init()
    {
        detachedWarnings().clear();
        // init() and cleanup() run around each data row, so a row starts with an empty list and
        // the former handler is back after it.
        m_previous = qInstallMessageHandler(keepDetachedWarnings);
    }

    void cleanup() { qInstallMessageHandler(m_previous); }

    void logsWhatEscapes_data()
    {
        QTest::addColumn<bool>("taskFails");
        QTest::addColumn<bool>("thenFails");
        QTest::addColumn<QString>("warning");
        // The expected text names the context's class and then the exception's message.
        QTest::newRow("the task") << true << false << u"detached task of QTimer failed: lost"_s;
        QTest::newRow("the continuation")
            << false << true << u"detached task of QTimer failed: late"_s;
    }

    void logsWhatEscapes()
    {
        QFETCH(bool, taskFails);
        QFETCH(bool, thenFails);
        QFETCH(QString, warning);
        // Never started; it serves as a context whose class name can be recognised in the warning.
        QTimer context;
        bool continued = false;
        detached(detachedAnswerLater(1, taskFails ? "lost" : nullptr), &context, [&](int) {
            continued = true;
            if (thenFails) {
                throw std::runtime_error("late");
            }
        });
        // Compares the whole list, so a failure logged twice is caught too.
        QTRY_COMPARE_WITH_TIMEOUT(detachedWarnings(), QStringList{warning}, kelmtest::peerTimeout);
        // A failed task must skip the continuation; in the other row it runs and sets the flag
        // before it throws.
        QCOMPARE(continued, !taskFails);
    }

    void answersOnlyALivingContext_data()
    {
        QTest::addColumn<bool>("contextLives");
        QTest::newRow("alive") << true;
        QTest::newRow("gone") << false;
    }

    void answersOnlyALivingContext()
    {
        QFETCH(bool, contextLives);
        auto *context = new QObject;
        int answer = 0;
        bool finished = false;
        detached(detachedAnswerLater(7, nullptr), context, [&](int value) { answer = value; });
        // A later task on a context that always lives tells when the first one is over.
        QObject witness;
        detached(detachedAnswerLater(0, nullptr, 50ms), &witness, [&](int) { finished = true; });
        if (!contextLives) {
            // Deleted before the event loop runs again, so the task is still in its 5 ms sleep.
            // The witness needs 50 ms, which leaves time for a wrong call to show in `answer`.
            delete context;
        }
        QTRY_VERIFY_WITH_TIMEOUT(finished, kelmtest::peerTimeout);
        QCOMPARE(answer, contextLives ? 7 : 0);
        // A context that is gone is no failure, so nothing may be logged for it.
        QVERIFY(detachedWarnings().isEmpty());
        if (contextLives) {
            delete context;
        }
    }
};

KELM_TEST(TestDetached)
#include "tst_detached.moc"
