// Links handed to other applications: web, telephone and e-mail links and the wallet schemes of
// the settings open, every other kind is refused before it reaches the system.

#include "core/config.h"
#include "core/utils.h"
#include "support/testRegistry.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Every scheme the rows use, refused ones too: a link that wrongly got through lands here
// instead of starting a program.
const QStringList schemes = {u"http"_s,   u"https"_s,      u"tel"_s,  u"mailto"_s, u"file"_s,
                             u"ftp"_s,    u"javascript"_s, u"smb"_s,  u"kelm-wallet"_s, u"anydesk"_s};

}  // namespace

// Stands in for the system's link handler and keeps the links in the order they arrive. It has to
// be a QObject, since QDesktopServices calls the slot through the meta-object.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // setUrlHandler() finds this slot by the string "open", so renaming it breaks the tests at run
    // time, not at compile time.
    void open(const QUrl &url) { opened.append(url); }
};

class TestUtilsLaunch : public QObject {
    Q_OBJECT
    UrlRecorder m_recorder;

private Q_SLOTS:
    void initTestCase()
    {
        for (const QString &scheme : schemes) {
            QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");
        }
    }

    void cleanupTestCase()
    {
        // Handlers belong to the whole process; left in place they would go on diverting links
        // after these tests.
        for (const QString &scheme : schemes) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }

    // Runs before each data row as well, so a row sees only the links it opened itself.
    void init() { m_recorder.opened.clear(); }

    void launchURL_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");  // empty: refused
        QTest::newRow("https") << "https://menu.kelm.test/t/5?table=2" << "https://menu.kelm.test/t/5?table=2";
        QTest::newRow("http") << "http://kelm.test/help" << "http://kelm.test/help";
        // QUrl lower-cases the scheme when it parses, so the recorded link equals the small-letter
        // form.
        QTest::newRow("capital scheme") << "HTTPS://kelm.test/" << "https://kelm.test/";
        QTest::newRow("blanks around") << "  https://kelm.test/a  " << "https://kelm.test/a";
        QTest::newRow("telephone") << "tel:+97699112233" << "tel:+97699112233";
        QTest::newRow("e-mail") << "mailto:info@kelm.test" << "mailto:info@kelm.test";
        QTest::newRow("remote support") << "anydesk:" << "anydesk:";
        QTest::newRow("file") << "file:///usr/bin/xterm" << "";
        QTest::newRow("ftp") << "ftp://kelm.test/a.zip" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("network share") << "smb://kelm.test/share" << "";
        // Refused as long as the settings in force do not name this scheme;
        // walletSchemesFromTheSettings() opens the same link after installing a config that does.
        QTest::newRow("another application") << "kelm-wallet://pay?id=1" << "";
        // Without the slashes kelm.test is parsed as the path and the host stays empty, so a check
        // of the scheme alone would let this through.
        QTest::newRow("web link without a host") << "https:kelm.test" << "";
        QTest::newRow("a local path") << "/usr/bin/xterm" << "";
        QTest::newRow("empty") << "" << "";
    }
    void launchURL()
    {
        QFETCH(QString, text);
        QFETCH(QString, opened);
        if (opened.isEmpty()) {
            // Has to come before the launch. It hides the warning and also fails the test if the
            // warning does not arrive.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Not opening a link of the kind"_s));
        }

        const bool launched = QCoro::waitFor(Utils::launchURL(text));

        QCOMPARE(launched, !opened.isEmpty());
        // The return value alone would not show that a refused link stayed away from the handler,
        // so the record must be empty too.
        QCOMPARE(m_recorder.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    }

    void walletSchemesFromTheSettings_data()
    {
        QTest::addColumn<QStringList>("walletSchemes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("named") << QStringList{u"kelm-wallet"_s} << "kelm-wallet://pay?id=1" << true;
        // The entry from the settings is matched without regard to case, as the scheme in the
        // parsed link is in small letters.
        QTest::newRow("named in capitals") << QStringList{u"KELM-WALLET"_s} << "kelm-wallet://pay?id=1" << true;
        QTest::newRow("not named") << QStringList{u"pass"_s} << "kelm-wallet://pay?id=1" << false;
        // Naming file in the settings does not unlock it; the refusal outranks the list.
        QTest::newRow("file is never a wallet") << QStringList{u"file"_s} << "file:///usr/bin/xterm" << false;
    }
    void walletSchemesFromTheSettings()
    {
        QFETCH(QStringList, walletSchemes);
        QFETCH(QString, text);
        QFETCH(bool, opens);
        const Config before = Config::current();
        Config config = before;
        config.walletSchemes = walletSchemes;
        Config::install(config);
        if (!opens) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Not opening a link of the kind"_s));
        }

        const bool launched = QCoro::waitFor(Utils::launchURL(text));
        // The config is shared, so it is put back before the comparisons: a failing QCOMPARE
        // returns at once and would leave this row's schemes to later tests.
        Config::install(before);

        QCOMPARE(launched, opens);
        QCOMPARE(m_recorder.opened.size(), opens ? 1 : 0);
    }

    void refusalDoesNotPrintTheLink()
    {
        // The file name secret.txt serves as the marker: a warning that contains it fails the
        // test, while the one expected below names only the scheme.
        QTest::failOnWarning(QRegularExpression(u"secret"_s));
        QTest::ignoreMessage(QtWarningMsg, "Not opening a link of the kind \"file\"");
        QVERIFY(!QCoro::waitFor(Utils::launchURL(u"file:///home/secret.txt"_s)));
    }
};

KELM_TEST(TestUtilsLaunch)
#include "tst_utilsLaunch.moc"
