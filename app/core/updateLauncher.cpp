/*
 * Starts the script host that installs a downloaded archive. One process-wide UpdateLauncher holds
 * the program and the folders: current fills it from native on first use unless install has set it
 * earlier. start copies both scripts to the temporary folder and then runs the host detached,
 * returning an error text or none. pageUrl stands apart and picks the web page to show for a
 * version.
 */
#include "core/updateLauncher.h"

#include "core/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

std::optional<UpdateLauncher> &installedLauncher()
{
    static std::optional<UpdateLauncher> launcher;
    return launcher;
}

// Copies a shipped script to the temporary folder, replacing an earlier copy; its new path, or
// none when it could not.
std::optional<QString> copyUpdateScript(const UpdateLauncher &launcher, const QString &name)
{
    const QString target = QDir(launcher.tempFolder).filePath(name);
    // QFile::copy refuses to overwrite, so a copy left by an earlier update would make it fail.
    QFile::remove(target);
    if (!QFile::copy(QDir(launcher.scriptFolder).filePath(name), target)) {
        return std::nullopt;
    }
    return target;
}

}  // namespace

UpdateLauncher UpdateLauncher::native()
{
    const QString folder = QCoreApplication::applicationDirPath();
    UpdateLauncher launcher;
#ifdef Q_OS_WIN
    launcher.form = Form::scripts;
#else
    launcher.form = Form::notice;
#endif
    launcher.program = u"cscript"_s;
    launcher.scriptFolder = QDir(folder).filePath(u"commands"_s);
    launcher.tempFolder = QDir::tempPath();
    launcher.installFolder = folder;
    return launcher;
}

const UpdateLauncher &UpdateLauncher::current()
{
    std::optional<UpdateLauncher> &launcher = installedLauncher();
    if (!launcher) {
        launcher = native();
    }
    // Refers to the stored value, which a later install overwrites in place; Update::startBatch
    // takes a copy because it waits before using it.
    return *launcher;
}

void UpdateLauncher::install(const UpdateLauncher &launcher)
{
    installedLauncher() = launcher;
}

std::optional<QString> UpdateLauncher::start(const QString &appName) const
{
    const std::optional<QString> batch = copyUpdateScript(*this, u"update.bat"_s);
    const std::optional<QString> vbs = copyUpdateScript(*this, u"runcmd.vbs"_s);
    // The host is given runcmd.vbs to run and update.bat as an argument, so one without the other
    // is of no use.
    if (!batch || !vbs) {
        return u"The update scripts could not be copied to %1"_s.arg(tempFolder);
    }
    QProcess process;
    process.setProgram(program);
    // A list, never a command line: nothing in it is parsed by a shell here.
    process.setArguments({QDir::toNativeSeparators(*vbs), QDir::toNativeSeparators(*batch),
                          QDir::toNativeSeparators(installFolder), appName});
    // The detached host can outlive this program, so it gets none of the program's own streams.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Success means that the host was launched; how the scripts fare afterwards is not seen here.
    if (!process.startDetached()) {
        return u"%1 did not start: %2"_s.arg(program, process.errorString());
    }
    return std::nullopt;
}

QString UpdateLauncher::pageUrl(const std::optional<QString> &trackViewUrl)
{
    if (trackViewUrl) {
        // Strict mode rejects a malformed link instead of repairing it. An "http" link or one
        // without a host also falls through to the repository's folder.
        const QUrl page(trackViewUrl->trimmed(), QUrl::StrictMode);
        if (page.isValid() && page.scheme() == u"https"_s && !page.host().isEmpty()) {
            return page.toString();
        }
    }
    return Config::current().updateRepository + u"kelm/"_s;
}
