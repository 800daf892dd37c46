/*
 * Starts a helper program through its link scheme and falls back to a web page.
 * openRemoteSupport() first awaits schemeHasHandler(), then tries the link, then the page, and
 * shows a message only when the page fails to open too. The program that answers the handler
 * question is one value for the whole process, so replacing it affects every later question.
 */
#include "widgets/settings/remoteSupport.h"

#include "components/snackBar/snackBar.h"
#include "core/config.h"
#include "core/launchSchemes.h"
#include "core/utils.h"

#include <QCoroProcess>
#include <QPointer>
#include <QProcess>
#include <QWidget>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A static local returned by reference, so setSchemeHandlerProgram() can assign through it.
QString &handlerProgram()
{
    static QString program = u"xdg-mime"_s;
    return program;
}

constexpr auto handlerQueryTimeout = 5s;

}  // namespace

QStringList schemeHandlerQuery(const QString &scheme)
{
    return {u"query"_s, u"default"_s, u"x-scheme-handler/"_s + scheme};
}

void setSchemeHandlerProgram(const QString &program)
{
    handlerProgram() = program;
}

// Takes the scheme by value because the coroutine needs its own copy across the awaits.
QCoro::Task<bool> schemeHasHandler(QString scheme)
{
#ifdef Q_OS_LINUX
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    const bool started = co_await qCoro(query).start(handlerProgram(), schemeHandlerQuery(scheme));
    if (!started) {
        co_return false;
    }
    co_await qCoro(query).waitForFinished(handlerQueryTimeout);
    // The state decides, not the result of the wait: a program still running after 5 seconds is
    // killed, given up to 1 second to end, and counted as no handler.
    if (query.state() != QProcess::NotRunning) {
        query.kill();
        query.waitForFinished(1000);
        co_return false;
    }
    // The desktop entry of the default handler; nothing when there is none.
    co_return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(scheme);
    co_return true;
#endif
}

QCoro::Task<void> openRemoteSupport(QWidget *host)
{
    // The host may be destroyed during the awaits; the guard is then null and the message is
    // dropped.
    const QPointer<QWidget> guard(host);
    const QString tool = launchSchemes::remoteSupport + u':';
    const QString page = Config::current().remoteSupportPage;
    // Each await stands alone: GCC 12 miscompiles one inside && or a condition.
    const bool installed = co_await schemeHasHandler(launchSchemes::remoteSupport);
    if (installed) {
        const bool launched = co_await Utils::launchURL(tool);
        if (launched) {
            co_return;
        }
    }
    const bool pageOpened = co_await Utils::launchURL(page);
    if (pageOpened) {
        co_return;
    }
    if (guard) {
        SnackBar::show(guard->window(), u"Failed to launch: "_s + page);
    }
}
