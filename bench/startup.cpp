// Start-up to the first shown frame: from the program's entry to the main window's showing,
// with the application's own entry point, offscreen, every server on 127.0.0.1 where nothing
// answers. Each start is a process of its own (a first one prepares the preferences and is
// not counted); prints each start and the median in milliseconds.
//
//   bench_startup [starts]   (default 5)

#include "main.h"
#include "runHost.h"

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

QProcessEnvironment loopbackEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KELM_BENCH_STARTUP_CHILD"_s, u"1"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, home.filePath(u"cache"_s));
    environment.insert(u"KELM_SETTINGS"_s, home.filePath(u"settings.json"_s));
    // No keyring of the user's: the store keeps its key beside itself.
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + home.filePath(u"no-bus"_s));
    environment.insert(u"KELM_KEY_FILE_FALLBACK"_s, u"1"_s);
    environment.insert(u"KELM_API_BASE"_s, u"https://127.0.0.1:9/"_s);
    environment.insert(u"KELM_INVENTORY_BASE"_s, u"https://127.0.0.1:9/"_s);
    environment.insert(u"KELM_HUB_BASE"_s, u"https://127.0.0.1:9"_s);
    environment.insert(u"KELM_INTERNET_CHECK_HOST"_s, u"localhost"_s);
    environment.insert(u"KELM_INTERNET_CHECK_RESOLVER"_s, u"127.0.0.1"_s);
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
    const QProcessEnvironment environment = loopbackEnvironment(home);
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
