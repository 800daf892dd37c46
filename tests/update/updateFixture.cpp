#include "updateFixture.h"

#include "core/connection.h"
#include "core/serviceProcess.h"
#include "support/peerTimeout.h"
#include "support/testPaths.h"
#include "support/unusedPort.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace updatetest {

QJsonObject desktopEntry(const QString &version, bool force)
{
    return {{u"platform"_s, u"windows"_s}, {u"version"_s, version}, {u"force"_s, force}};
}

// Size and digest are both computed from the given bytes. A test that wants a mismatch has to
// serve other bytes than it passes here.
QJsonObject checkedEntry(const QString &version, const QByteArray &archive, bool force)
{
    QJsonObject entry = desktopEntry(version, force);
    entry.insert(u"size"_s, archive.size());
    entry.insert(u"sha256"_s, sha256Hex(archive));
    return entry;
}

QJsonObject pinningEntry()
{
    return {{u"platform"_s, u"pinning"_s}, {u"version"_s, u"true"_s}, {u"force"_s, false}};
}

// Order and duplicates are kept, since the reader's choice between two entries of one platform
// depends on them.
kelmtest::FakeResponse versionList(const QList<QJsonObject> &entries)
{
    QJsonArray list;
    for (const QJsonObject &entry : entries) {
        list.append(entry);
    }
    return kelmtest::FakeResponse::envelope(list);
}

QByteArray demoArchive()
{
    // Large enough to arrive in several reports of progress.
    QByteArray bytes;
    // Counts "0", "1", "2" and so on, one number a line, until the size reaches 3145728 bytes; the
    // last number may carry it slightly past. Equal on each call, so a digest taken from one call
    // fits the bytes of another.
    for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i) {
        bytes.append(QByteArray::number(i)).append('\n');
    }
    return bytes;
}

QString sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// An empty file and an unreadable one give the same result here.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool processRuns(qint64 pid)
{
    // An ended copy may linger as a zombie of its parent; it has no executable then.
    return !QFileInfo(u"/proc/%1/exe"_s.arg(pid)).canonicalFilePath().isEmpty();
}

UpdateFixture::UpdateFixture() : kittest::Window(QSize(800, 600), Prepare::world)
{
    if (!exposed) {
        return;
    }
    const QDir root(dir.path());
    m_servicePort = kelmtest::unusedPort();
    // The order matters: the service folder must exist before the program is copied into it, and
    // || stops at the first step that fails.
    if (!root.mkpath(u"install"_s) || !root.mkpath(u"tmp"_s) || !root.mkpath(u"service"_s)
        || !QFile::copy(kelmtest::paths::fakeLocalService(),
                        root.filePath(u"service/Kelm.Local.Client"_s))
        || m_servicePort == 0) {
        return;
    }
    QFile script(recorder());
    if (!script.open(QIODevice::WriteOnly)) {
        return;
    }
    // Writes one argument a line, so "a" and "b c" become two lines and the blank inside the
    // second survives. The output path is quoted for the shell, and a later run replaces what an
    // earlier one wrote.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + launchedFile().toUtf8() + "\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);

    configure([this, &root](Config &config) {
        config.updateRepository = office.baseUrl() + u"repo/"_s;
        config.localServicePort = m_servicePort;
        config.localServiceProgram = root.filePath(u"service/Kelm.Local.Client"_s);
    });
    // Copied after the settings above are in, so that a later setRepository() keeps the service's
    // port and program.
    m_config = Config::current();
    // The service's copies end with this test and listen where the settings say.
    qputenv("KELM_LOCAL_SERVICE_PORT", QByteArray::number(m_servicePort));
    qputenv("KELM_FAKE_LOCAL_SERVICE_OWNER", QByteArray::number(QCoreApplication::applicationPid()));
    ServiceProcess::setStartDelay(std::chrono::milliseconds(3000));
    useScripts();
    m_prepared = true;
}

UpdateFixture::~UpdateFixture()
{
    // The window closes and the service is stopped before the settings they rely on are reset. The
    // temporary folder, a member, is removed only after this body has run, so the service's
    // program file is still there while it is being stopped.
    closeWindow();
    (void)QCoro::waitFor(ServiceProcess::kill());
    ServiceProcess::setStartDelay(std::chrono::milliseconds(700));
    qunsetenv("KELM_LOCAL_SERVICE_PORT");
    qunsetenv("KELM_FAKE_LOCAL_SERVICE_OWNER");
    Connection::switchPinning(false);
    UpdateLauncher::install(UpdateLauncher::native());
}

void UpdateFixture::useScripts(const QString &program)
{
    UpdateLauncher launcher;
    launcher.form = UpdateLauncher::Form::scripts;
    launcher.program = program.isEmpty() ? recorder() : program;
    launcher.scriptFolder = kelmtest::paths::source(QStringLiteral("commands"));
    launcher.tempFolder = tempFolder();
    launcher.installFolder = installFolder();
    UpdateLauncher::install(launcher);
}

// Starts from the current launcher and changes its form alone, so the folders set by useScripts()
// stay; useScripts() itself begins with a new launcher.
void UpdateFixture::useNotice()
{
    UpdateLauncher launcher = UpdateLauncher::current();
    launcher.form = UpdateLauncher::Form::notice;
    UpdateLauncher::install(launcher);
}

void UpdateFixture::setRepository(const QString &repository)
{
    m_config.updateRepository = repository;
    Config::install(m_config);
}

QString UpdateFixture::repository() const
{
    return m_config.updateRepository;
}

void UpdateFixture::pinApiApartFromRepository()
{
    m_config.updateRepository = u"https://localhost:%1/repo/"_s.arg(office.port());
    m_config.trustedHosts = {u"127.0.0.1"_s};
    m_config.certificatePin = office.certificate().pin();
    Config::install(m_config);
}

// An empty list means that the script ran without arguments: printf then writes one blank line,
// which the split drops. An empty argument among others is dropped too.
std::optional<QStringList> UpdateFixture::launchedWith() const
{
    QFile file(launchedFile());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString UpdateFixture::installFolder() const
{
    return QDir(dir.path()).filePath(u"install"_s);
}

QString UpdateFixture::tempFolder() const
{
    return QDir(dir.path()).filePath(u"tmp"_s);
}

// The process is detached and outlives the QProcess object. Its id is returned only once the port
// accepts a connection, so a copy that started but did not answer in time also gives 0.
qint64 UpdateFixture::startService()
{
    QProcess service;
    service.setProgram(m_config.localServiceProgram);
    service.setArguments({u" start "_s});
    service.setStandardOutputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!service.startDetached(&pid)) {
        return 0;
    }
    return QTest::qWaitFor([this] { return serviceAnswers(); }, kelmtest::peerTimeout) ? pid : 0;
}

bool UpdateFixture::serviceAnswers() const
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_servicePort);
    // A probe waits at most 200 ms, which lets startService() repeat it until its own time limit.
    return socket.waitForConnected(200);
}

QString UpdateFixture::recorder() const
{
    return QDir(dir.path()).filePath(u"record.sh"_s);
}

QString UpdateFixture::launchedFile() const
{
    return QDir(dir.path()).filePath(u"launched.txt"_s);
}

}  // namespace updatetest
