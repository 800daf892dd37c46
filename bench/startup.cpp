// Start-up to the first shown frame: from the program's entry to the main window's showing,
// with the application's own entry point, offscreen, every server at 127.0.0.1 port 1 where
// nothing answers. Each start is a process of its own (a first one prepares the preferences and is
// not counted); prints each start and the median in milliseconds.
//
//   bench_startup [starts]   (default 5)

#include "main.h"
#include "runHost.h"
#include "support/loopbackConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QElapsedTimer sinceEntry;

// Writes the time at the window's first showing and closes it, which ends the start.
class FirstShowClock : public QObject {
public:
    explicit FirstShowClock(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !m_seen) {
            m_seen = true;
            std::printf("%lld\n", static_cast<long long>(sinceEntry.nsecsElapsed() / 1000));
            std::fflush(stdout);
            QTimer::singleShot(0, static_cast<QWidget *>(watched), &QWidget::close);
        }
        return false;
    }

private:
    bool m_seen = false;
};

int startOnce(int argc, char **argv)
{
    return runHost(argc, argv, [](QWidget *window, const QStringList &arguments) {
        appMain(window, arguments);
        new FirstShowClock(window);
    });
}

QProcessEnvironment startEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment environment = kelmtest::loopbackProcessEnvironment(home.path());
    environment.insert(u"KELM_BENCH_STARTUP_CHILD"_s, u"1"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return environment;
}

// One start as a child process: its time to the first showing in microseconds, -1 on failure.
qint64 timeOneStart(const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        child.kill();
        return -1;
    }
    bool ok = false;
    const qint64 micros = child.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? micros : -1;
}

}  // namespace

int main(int argc, char **argv)
{
    sinceEntry.start();
    if (qEnvironmentVariableIsSet("KELM_BENCH_STARTUP_CHILD")) {
        return startOnce(argc, argv);
    }
    QCoreApplication application(argc, argv);
    const int starts = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir home;
    const QProcessEnvironment environment = startEnvironment(home);
    if (timeOneStart(environment) < 0) {
        std::fprintf(stderr, "the first start failed\n");
        return 1;
    }
    std::vector<qint64> times;
    for (int i = 0; i < starts; ++i) {
        const qint64 micros = timeOneStart(environment);
        if (micros < 0) {
            std::fprintf(stderr, "start %d failed\n", i + 1);
            return 1;
        }
        times.push_back(micros);
        std::printf("start %d: %.1f ms\n", i + 1, micros / 1000.0);
    }
    std::sort(times.begin(), times.end());
    std::printf("start-up to the first shown frame, median of %d: %.1f ms\n", starts,
                times[times.size() / 2] / 1000.0);
    return 0;
}
