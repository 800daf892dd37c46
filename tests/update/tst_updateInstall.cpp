// The offer and the update as the user meets them: asked or forced, installed by the scripts
// or told about on a platform that does not install itself, and every way an archive is
// refused before anything runs.

#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/dialogs/updateDialog.h"
#include "components/dialogs/updateOffer.h"
#include "core/connection.h"
#include "models/appVersion.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testPaths.h"
#include "support/testRegistry.h"
#include "updateFixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using updatetest::archiveRoute;
using updatetest::fileBytes;
using updatetest::offeredVersion;
using kittest::watch;

namespace {

// Pages handed to the browser.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    // In the order they were opened. The object lives as long as the test class, so init() empties
    // the list before each row.
    QList<QUrl> pages;

public Q_SLOTS:
    // QDesktopServices calls this by its name, "open", so it must stay a slot that takes one QUrl.
    void open(const QUrl &url) { pages.append(url); }
};

FakeResponse redirectTo(const QByteArray &host)
{
    FakeResponse redirect = FakeResponse::raw(302);
    // "<port>" stays as it is until archiveIsChecked() fills it in. The path differs from the
    // archive's own route, so a request for it proves that the redirect was followed.
    redirect.headers = {{"Location", "https://" + host + ":<port>/other/app.zip"}};
    return redirect;
}

}  // namespace

// Each test sets up the office's answers, starts checkForUpdateAndOffer() and then looks at four
// outcomes: the dialog on top, the files in the install folder, what the launcher was given and
// whether the service still runs. The fixture is built anew for every row, and everything that
// shapes the update (form, repository, answers) must be set before the check starts.
class TestUpdateInstall : public QObject {
    Q_OBJECT

    std::unique_ptr<updatetest::UpdateFixture> m_fixture;
    OpenedPages m_opened;
    // These bytes are both served and used for the published size and digest. The data function
    // calls demoArchive() again for its answers, so the two results must be equal or the rows
    // meant to install would fail.
    QByteArray m_archive = updatetest::demoArchive();

    Navigator *navigator() const { return m_fixture->navigator; }
    QString archiveIn(const QString &name) const
    {
        return QDir(m_fixture->installFolder()).filePath(name);
    }

    // Uses only m_archive and never the fixture. archiveIsChecked_data() calls it before init()
    // has run, when m_fixture is still null.
    QJsonObject offer(bool force) const
    {
        QJsonObject entry = updatetest::checkedEntry(offeredVersion, m_archive, force);
        entry.insert(u"trackViewUrl"_s, u"https://kelm.example/releases/1.4.9"_s);
        return entry;
    }

    // Publishes this one entry and the good archive. A test that wants another archive answer sets
    // that route again after this call.
    void serve(const QJsonObject &entry)
    {
        m_fixture->office.on("GET", u"version"_s, updatetest::versionList({entry}));
        m_fixture->office.on("GET", archiveRoute, FakeResponse::raw(200, m_archive, "application/zip"));
    }

    // The alert on top, once there is one.
    MyAlertDialog *alertOnTop() const { return qobject_cast<MyAlertDialog *>(navigator()->top()); }

    void verifyErrorShown() const
    {
        // The cast in alertOnTop() gives null for any page that is not an alert, so this waits
        // through whatever is on top before the error. A failure returns from this helper only.
        QTRY_VERIFY_WITH_TIMEOUT(alertOnTop(), kelmtest::peerTimeout);
        QCOMPARE(alertOnTop()->spokenName(), u"Алдаа гарлаа"_s);
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<updatetest::UpdateFixture>();
        QVERIFY(m_fixture->ready());
        m_opened.pages.clear();
        // The handler is global to the program and keeps a pointer to m_opened, so cleanup() takes
        // it away again after every row, including failed ones.
        QDesktopServices::setUrlHandler(u"https"_s, &m_opened, "open");
    }

    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(u"https"_s);
        m_fixture.reset();
    }

    void offerIsAnswered_data()
    {
        QTest::addColumn<bool>("scripts");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QString>("action");  // on the question; empty when none is asked
        QTest::addColumn<bool>("updates");
        // Both forms meet the same four answers, which makes eight rows. Qt Test stores the plain
        // string literals as QString, matching the `action` column.
        for (const bool scripts : {true, false}) {
            const char *form = scripts ? "scripts" : "notice";
            QTest::addRow("%s, yes", form) << scripts << false << "yes" << true;
            QTest::addRow("%s, no", form) << scripts << false << "no" << false;
            QTest::addRow("%s, dismissed", form) << scripts << false << "dismiss" << false;
            QTest::addRow("%s, forced", form) << scripts << true << "" << true;
        }
    }

    void offerIsAnswered()
    {
        QFETCH(bool, scripts);
        QFETCH(bool, force);
        QFETCH(QString, action);
        QFETCH(bool, updates);
        if (!scripts) {
            m_fixture->useNotice();
        }
        // The notice form has no service to stop, so none is started and 0 stands for that. In the
        // scripts form 0 means that the start failed.
        const qint64 service = scripts ? m_fixture->startService() : 0;
        QVERIFY(!scripts || service != 0);
        serve(offer(force));
        const auto checking = watch(checkForUpdateAndOffer());

        if (!action.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(alertOnTop(), kelmtest::peerTimeout);
            const QList<DialogButton *> buttons = alertOnTop()->findChildren<DialogButton *>();
            // The buttons are told apart by position: 0 declines and 1 accepts. The count is
            // checked first so that at(1) is within range.
            QCOMPARE(buttons.size(), 2);
            if (action == u"yes"_s) {
                QVERIFY(kelmtest::tap(buttons.at(1)));
            } else if (action == u"no"_s) {
                QVERIFY(kelmtest::tap(buttons.at(0)));
            } else {
                // A tap outside the question closes it and counts as a no: neither a download, a
                // launch nor a page may follow.
                m_fixture->tapBarrier();
            }
        }
        // A forced notice waits on its information dialog, the rest end.
        const bool noticeStaysOpen = !scripts && force;
        QTRY_VERIFY_WITH_TIMEOUT(noticeStaysOpen ? alertOnTop() != nullptr : checking->done, kelmtest::peerTimeout);

        if (scripts && updates) {
            // The order is the launcher's argument order. Index 1, the batch file in the temp
            // folder, is used again below to compare it byte for byte with the one in the source
            // tree.
            const QStringList expected{QDir(m_fixture->tempFolder()).filePath(u"runcmd.vbs"_s),
                                       QDir(m_fixture->tempFolder()).filePath(u"update.bat"_s),
                                       m_fixture->installFolder(), u"app-1.4.9"_s};
            QTRY_COMPARE_WITH_TIMEOUT(m_fixture->launchedWith(), expected, kelmtest::peerTimeout);
            QCOMPARE(fileBytes(expected.at(1)), fileBytes(kelmtest::paths::source(QStringLiteral("commands/update.bat"))));
            QCOMPARE(fileBytes(archiveIn(u"update.zip"_s)), m_archive);
            QVERIFY(!updatetest::processRuns(service));
            // The dialog stays while the installer takes over, its bar full.
            auto *dialog = qobject_cast<UpdateDialog *>(navigator()->top());
            QVERIFY(dialog);
            QCOMPARE(dialog->progress(), 100);
        } else {
            // Time for a wrong launch to happen before its absence is checked. When nothing is
            // installed, the service must have been left running.
            kelmtest::settle();
            QVERIFY(!m_fixture->launchedWith());
            QVERIFY(!scripts || updatetest::processRuns(service));
        }
        // Only an accepted or forced update in the scripts form fetches the archive. The notice
        // form opens the release page instead and never downloads.
        QCOMPARE(m_fixture->office.requests("GET", archiveRoute).size(), scripts && updates ? 1 : 0);
        const QList<QUrl> expectedPages = !scripts && updates
            ? QList<QUrl>{QUrl(u"https://kelm.example/releases/1.4.9"_s)} : QList<QUrl>{};
        QCOMPARE(m_opened.pages, expectedPages);
        if (noticeStaysOpen) {
            // Told about the version, and the program goes on.
            QVERIFY(alertOnTop()->spokenName().endsWith(offeredVersion));
        }
    }

    void noticeFallsBackToTheRepository_data()
    {
        QTest::addColumn<QJsonValue>("page");
        QTest::newRow("none") << QJsonValue();
        // A page that is not https is not opened. The repository's own page takes its place.
        QTest::newRow("plain http") << QJsonValue(u"http://kelm.example/1.4.9"_s);
        QTest::newRow("a local file") << QJsonValue(u"file:///etc/passwd"_s);
    }

    void noticeFallsBackToTheRepository()
    {
        QFETCH(QJsonValue, page);
        m_fixture->useNotice();
        // Forced, so there is no question to answer before the page opens.
        QJsonObject entry = offer(true);
        entry.remove(u"trackViewUrl"_s);
        if (!page.isUndefined()) {
            entry.insert(u"trackViewUrl"_s, page);
        }
        serve(entry);
        const auto checking = watch(checkForUpdateAndOffer());
        QTRY_VERIFY_WITH_TIMEOUT(checking->done || alertOnTop(), kelmtest::peerTimeout);
        // repository() ends with a slash, so the program's folder is appended directly.
        QCOMPARE(m_opened.pages, QList<QUrl>{QUrl(m_fixture->repository() + u"kelm/"_s)});
    }

    // `entry` is what the version list publishes and `answer` what the archive's route returns.
    // `fetched` separates entries refused before any request from archives refused after one, and
    // every row that installs is also fetched.
    void archiveIsChecked_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("plainRepository");
        QTest::addColumn<bool>("fetched");
        QTest::addColumn<bool>("installs");
        const QByteArray archive = updatetest::demoArchive();
        const QJsonObject good = offer(true);
        const FakeResponse served = FakeResponse::raw(200, archive, "application/zip");
        QJsonObject wrongDigest = good;
        wrongDigest.insert(u"sha256"_s, updatetest::sha256Hex("other"));
        QJsonObject longer = good;
        // The body stays the same and the published size moves: one more makes the body a byte too
        // short, one less a byte too long. The digest is still the right one in both rows.
        longer.insert(u"size"_s, archive.size() + 1);
        QJsonObject shorter = good;
        shorter.insert(u"size"_s, archive.size() - 1);
        QJsonObject sizeOnly = good;
        sizeOnly.remove(u"sha256"_s);
        QJsonObject malformedDigest = good;
        malformedDigest.insert(u"sha256"_s, u"abc"_s);
        QJsonObject sizeAsText = good;
        sizeAsText.insert(u"size"_s, QString::number(archive.size()));
        QJsonObject digestAsNumber = good;
        digestAsNumber.insert(u"sha256"_s, 5);
        QJsonObject unpublished = good;
        // Without both values the archive is installed unchecked, with a log message. One value
        // alone, or one of the wrong type or form, refuses the update before the download.
        unpublished.remove(u"sha256"_s);
        unpublished.remove(u"size"_s);

        QTest::newRow("wrong SHA-256") << wrongDigest << served << false << true << false;
        QTest::newRow("body shorter than published") << longer << served << false << true << false;
        QTest::newRow("body larger than published") << shorter << served << false << true << false;
        QTest::newRow("plain http repository") << good << served << true << false << false;
        QTest::newRow("redirect to another host") << good << redirectTo("localhost") << false << true << false;
        QTest::newRow("size without digest") << sizeOnly << served << false << false << false;
        QTest::newRow("digest not 64 hex digits") << malformedDigest << served << false << false << false;
        QTest::newRow("size as text") << sizeAsText << served << false << false << false;
        QTest::newRow("digest as a number") << digestAsNumber << served << false << false << false;
        QTest::newRow("not found") << good << FakeResponse::raw(404, "<html>") << false << true << false;
        QTest::newRow("redirect on the repository's host") << good << redirectTo("127.0.0.1") << false << true << true;
        QTest::newRow("nothing published to check") << unpublished << served << false << true << true;
    }

    void archiveIsChecked()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(FakeResponse, answer);
        QFETCH(bool, plainRepository);
        QFETCH(bool, fetched);
        QFETCH(bool, installs);
        const qint64 service = m_fixture->startService();
        QVERIFY(service != 0);
        serve(entry);
        // A redirect names its host; the office's port is known only now.
        for (auto &[name, value] : answer.headers) {
            value.replace("<port>", QByteArray::number(m_fixture->office.port()));
        }
        // Must come after serve(), which has just put the good archive on this route.
        m_fixture->office.on("GET", archiveRoute, answer);
        m_fixture->office.on("GET", u"other/app.zip"_s, FakeResponse::raw(200, m_archive, "application/zip"));
        if (plainRepository) {
            m_fixture->setRepository(m_fixture->repository().replace(u"https:"_s, u"http:"_s));
        }
        if (!entry.contains(u"sha256"_s) && !entry.contains(u"size"_s)) {
            // ignoreMessage() also makes the message required: the test fails if it is never
            // logged. It is therefore set only for the entry that has neither a digest nor a size.
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(u"not checked against a digest"_s));
        }
        const auto checking = watch(checkForUpdateAndOffer());

        if (installs) {
            QTRY_VERIFY_WITH_TIMEOUT(m_fixture->launchedWith(), kelmtest::peerTimeout);
            QCOMPARE(fileBytes(archiveIn(u"update.zip"_s)), m_archive);
            QTRY_VERIFY_WITH_TIMEOUT(checking->done, kelmtest::peerTimeout);
            return;
        }
        verifyErrorShown();
        // Neither the finished name nor the partial one may remain, so a refused archive leaves
        // nothing behind that could be taken for an update.
        QVERIFY(!QFile::exists(archiveIn(u"update.zip"_s)));
        QVERIFY(!QFile::exists(archiveIn(u"update.zip.part"_s)));
        QVERIFY(!m_fixture->launchedWith());
        QVERIFY(updatetest::processRuns(service));
        QCOMPARE(m_fixture->office.requests("GET", archiveRoute).size(), fetched ? 1 : 0);
        // No refused row may reach the redirect's target, not even the row whose first request was
        // answered with a redirect.
        QVERIFY(m_fixture->office.requests("GET", u"other/app.zip"_s).isEmpty());
    }

    // The version list switches the API's pinning on. The repository is a host the pin is not
    // about: the archive still arrives, verifies and installs, without any API header.
    void pinnedApiLeavesTheRepositoryAlone()
    {
        // Puts the API and the repository on different hosts. On a shared host this test could not
        // tell whether the pin was applied to the download.
        m_fixture->pinApiApartFromRepository();
        m_fixture->office.on("GET", u"version"_s,
                             updatetest::versionList({updatetest::pinningEntry(), offer(true)}));
        m_fixture->office.on("GET", archiveRoute, FakeResponse::raw(200, m_archive, "application/zip"));
        const auto checking = watch(checkForUpdateAndOffer());

        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->launchedWith(), 15000);
        QVERIFY(Connection::pinningEnabled());
        QCOMPARE(fileBytes(archiveIn(u"update.zip"_s)), m_archive);
        const QList<kelmtest::RecordedRequest> fetched = m_fixture->office.requests("GET", archiveRoute);
        QCOMPARE(fetched.size(), 1);
        // The repository is not the API, so neither the API's credentials nor its language header
        // may go with the download.
        QVERIFY(!fetched.first().hasHeader("Authorization"));
        QVERIFY(!fetched.first().hasHeader("lang"));
        QVERIFY(!Connection::securityAlertShown());
        // The API itself stays pinned to its certificate and still answers.
        QVERIFY(QCoro::waitFor(AppVersion::request()).status);
    }

    // Its own client still validates the repository's certificate the standard way.
    void untrustedRepositoryIsRefused()
    {
        // A second server with a certificate of its own. Only the archive comes from it; the
        // version list is still served by the office.
        kelmtest::FakeBackOffice stranger;
        QVERIFY(stranger.start());
        stranger.on("GET", archiveRoute, FakeResponse::raw(200, m_archive, "application/zip"));
        m_fixture->setRepository(stranger.baseUrl() + u"repo/"_s);
        serve(offer(true));
        const auto checking = watch(checkForUpdateAndOffer());
        verifyErrorShown();
        // The connection is refused during the TLS handshake, so no HTTP request gets as far as
        // the server.
        QVERIFY(stranger.requests().isEmpty());
        QVERIFY(!QFile::exists(archiveIn(u"update.zip"_s)));
        QVERIFY(!m_fixture->launchedWith());
    }

    void launcherThatFailsBringsTheServiceBack()
    {
        const qint64 service = m_fixture->startService();
        QVERIFY(service != 0);
        // The launcher program is a path that does not exist, so everything up to the launch
        // succeeds and only the start itself fails.
        m_fixture->useScripts(QDir(m_fixture->dir.path()).filePath(u"no-such-host"_s));
        serve(offer(true));
        const auto checking = watch(checkForUpdateAndOffer());
        verifyErrorShown();
        // The first process was stopped before the launch, so its id is gone, yet a service
        // answers again: it was started anew. The verified archive stays in the folder, unlike one
        // that was refused.
        QVERIFY(!updatetest::processRuns(service));
        QVERIFY(m_fixture->serviceAnswers());
        QCOMPARE(fileBytes(archiveIn(u"update.zip"_s)), m_archive);
    }
};

KELM_TEST(TestUpdateInstall)
#include "tst_updateInstall.moc"
