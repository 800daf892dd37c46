// The archive's download with the API pinned and the repository on a host of its own, under
// the faults a till meets: the repository hangs up, answers garbage, closes mid-archive or
// never answers, or the program is killed while the archive arrives. A half archive is never
// installed, the service keeps running, and the next start downloads the archive afresh.

#include "components/dialogs/myAlertDialog.h"
#include "components/dialogs/updateOffer.h"
#include "core/connection.h"
#include "core/update.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"
#include "updateFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using updatetest::archiveRoute;
using updatetest::fileBytes;
using updatetest::offeredVersion;

namespace {

// An HTTP answer that sends the first `sent` bytes of the archive, then the connection closes.
// With a length it promised the whole archive; without one the body ends where the connection
// does, which a client takes for the whole body.
FakeResponse cutShort(const QByteArray &archive, qsizetype sent, bool withLength)
{
    QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nConnection: close\r\n";
    if (withLength) {
        answer += "Content-Length: " + QByteArray::number(archive.size()) + "\r\n";
    }
    FakeResponse response;
    response.notHttp = answer + "\r\n" + archive.left(sent);
    return response;
}

}  // namespace

class TestUpdateFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<updatetest::UpdateFixture> m_fixture;
    QByteArray m_archive = updatetest::demoArchive();
    Connection::Timeouts m_timeouts = Connection::timeouts();

    QString archiveIn(const QString &name) const
    {
        return QDir(m_fixture->installFolder()).filePath(name);
    }

    MyAlertDialog *alertOnTop() const
    {
        return qobject_cast<MyAlertDialog *>(m_fixture->window->navigator->top());
    }

    // The version list pins the API and offers the version, forced; the repository answers.
    void serve(const FakeResponse &archive)
    {
        m_fixture->office.on("GET", u"version"_s,
                             updatetest::versionList({updatetest::pinningEntry(),
                                                      updatetest::checkedEntry(offeredVersion, m_archive, true)}));
        m_fixture->office.on("GET", archiveRoute, archive);
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<updatetest::UpdateFixture>();
        QVERIFY(m_fixture->ready());
        m_fixture->pinApiApartFromRepository();
    }

    void cleanup()
    {
        Connection::setTimeouts(m_timeouts);
        m_fixture.reset();
    }

    // The download is a read: Qt's HTTP stack sends it again on a new connection when one
    // closed before the answer began (up to four times when the bytes are not HTTP). Once an
    // answer has begun it never goes again.
    void repositoryFails_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<int>("most");  // requests for the archive
        const QByteArray archive = updatetest::demoArchive();
        QTest::newRow("hangs up") << FakeResponse::hangUp() << 2;
        QTest::newRow("garbage instead of HTTP") << FakeResponse::garbage() << 4;
        QTest::newRow("closes mid-archive") << cutShort(archive, archive.size() / 2, true) << 1;
        QTest::newRow("closes mid-archive, no length given") << cutShort(archive, archive.size() / 2, false) << 1;
        QTest::newRow("never answers") << FakeResponse::noAnswer() << 1;
    }

    void repositoryFails()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(int, most);
        Connection::setTimeouts({std::chrono::milliseconds(10000), std::chrono::milliseconds(3000)});
        const qint64 service = m_fixture->startService();
        QVERIFY(service != 0);
        serve(answer);
        const auto checking = kittest::watch(checkForUpdateAndOffer());

        QTRY_VERIFY_WITH_TIMEOUT(alertOnTop(), 20000);
        QCOMPARE(alertOnTop()->spokenName(), u"Алдаа гарлаа"_s);
        const qsizetype arrivals = m_fixture->office.requests("GET", archiveRoute).size();
        QVERIFY2(arrivals >= 1 && arrivals <= most, qPrintable(QString::number(arrivals)));
        QVERIFY(!QFile::exists(archiveIn(u"update.zip"_s)));
        QVERIFY(!QFile::exists(archiveIn(u"update.zip.part"_s)));
        QVERIFY(!m_fixture->launchedWith());
        QVERIFY(updatetest::processRuns(service));
        // The fault was the repository's: the API's pin stays on and raised no alarm.
        QVERIFY(Connection::pinningEnabled());
        QVERIFY(!Connection::securityAlertShown());
    }

    // The killed test's child: the same program downloading from the parent's office with the
    // API pinned, killed once a third of the archive has arrived.
    void child()
    {
        if (qEnvironmentVariableIsEmpty("KELM_UPDATE_CHILD_FOLDER")) {
            QSKIP("runs only as the child of the killed test");
        }
        Config config = kelmtest::loopbackConfig();
        config.updateRepository = qEnvironmentVariable("KELM_UPDATE_CHILD_REPOSITORY");
        config.extraCaFile = qEnvironmentVariable("KELM_UPDATE_CHILD_CA");
        config.trustedHosts = {u"127.0.0.1"_s};
        config.certificatePin = qEnvironmentVariable("KELM_UPDATE_CHILD_PIN");
        Config::install(config);
        Connection::switchPinning(true);
        UpdateLauncher launcher = UpdateLauncher::current();
        launcher.installFolder = qEnvironmentVariable("KELM_UPDATE_CHILD_FOLDER");
        UpdateLauncher::install(launcher);
        const QByteArray archive = updatetest::demoArchive();
        Update update(offeredVersion, {archive.size(), updatetest::sha256Hex(archive)});
        connect(&update, &Update::progressChanged, [](int progress) {
            if (progress >= 33) {
                std::raise(SIGKILL);
            }
        });
        QVERIFY(QCoro::waitFor(update.downloadUpdate()));
    }

    void killedMidArchive()
    {
        // The archive of an earlier update that was never installed.
        QFile stale(archiveIn(u"update.zip"_s));
        QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("an older archive") > 0);
        stale.close();
        serve(FakeResponse::raw(200, m_archive, "application/zip"));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"KELM_UPDATE_CHILD_FOLDER"_s, m_fixture->installFolder());
        environment.insert(u"KELM_UPDATE_CHILD_REPOSITORY"_s, m_fixture->repository());
        environment.insert(u"KELM_UPDATE_CHILD_CA"_s, m_fixture->office.certificate().pemFile());
        environment.insert(u"KELM_UPDATE_CHILD_PIN"_s, m_fixture->office.certificate().pin());
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {u"TestUpdateFaults"_s, u"child"_s});
        QSignalSpy finished(&process, &QProcess::finished);
        QVERIFY(finished.wait(60000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(m_fixture->office.requests("GET", archiveRoute).size(), 1);
        // What the killed program left is not the archive, and nothing was launched.
        QCOMPARE(fileBytes(archiveIn(u"update.zip"_s)), QByteArray("an older archive"));
        QVERIFY(!m_fixture->launchedWith());

        // The program started again: the list offers the version once more and it installs.
        const qint64 service = m_fixture->startService();
        QVERIFY(service != 0);
        const auto checking = kittest::watch(checkForUpdateAndOffer());
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->launchedWith(), 20000);
        QCOMPARE(fileBytes(archiveIn(u"update.zip"_s)), m_archive);
        QVERIFY(!QFile::exists(archiveIn(u"update.zip.part"_s)));
        QCOMPARE(m_fixture->office.requests("GET", archiveRoute).size(), 2);
        QVERIFY(!updatetest::processRuns(service));
    }
};

KELM_TEST(TestUpdateFaults)
#include "tst_updateFaults.moc"
