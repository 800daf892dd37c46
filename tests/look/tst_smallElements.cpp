/*
 * Exercises the small building blocks of the interface: logo, icons, selection marks, switch,
 * sheet header and footer line. Pictures come from a fake server that initTestCase starts and
 * fills with a good PNG, a good SVG and a missing file, and the configuration is pointed at it
 * before a widget asks for anything. The memory cache is emptied before every test, so each one
 * starts its own downloads. Colours are read from grabbed pixels, which shows what was painted and
 * not just what was set. The theme is shared by the whole process and is put back at the end.
 */
#include "components/widgets/checkBoxIcon.h"
#include "components/widgets/copyRight.h"
#include "components/widgets/logo_widget.h"
#include "components/widgets/modalHeader.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/networkImageCache.h"
#include "components/widgets/radioIcon.h"
#include "components/widgets/svgIcon.h"
#include "core/config.h"
#include "core/theme.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Lets the enum travel through a data column and QFETCH. It has to stand at global scope, ahead of
// its first use there.
Q_DECLARE_METATYPE(LogoWidget::Content)

using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

namespace {

// The rectangle fills the whole picture, so the centre pixel shows the fill colour at whatever
// size the icon is drawn.
const QByteArray squareSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
    "<rect width=\"10\" height=\"10\" fill=\"#00394D\"/></svg>";

QByteArray redPng()
{
    // Red on purpose: the local file in logoContent is green, so the colour on screen tells which
    // source was used.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor centreColour(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

class TestSmallElements : public QObject {
    Q_OBJECT

private:
    FakeBackOffice office;
    QTemporaryDir folder;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(office.start());
        Config::install(kelmtest::peerConfig({.office = &office}));
        office.on("GET", "images/logo.png", FakeResponse::raw(200, redPng(), "image/png"));
        office.on("GET", "images/icon.svg", FakeResponse::raw(200, squareSvg, "image/svg+xml"));
        office.on("GET", "images/missing.png", FakeResponse::raw(404));
    }

    // Runs before every data row too. Without it a logo fetched by an earlier row would come from
    // memory, and the request counts below would not rise.
    void init() { NetworkImageCache::clearMemory(); }

    void logoContent_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<LogoWidget::Content>("expected");
        QTest::addColumn<QColor>("centre");
        const QColor green(Qt::green);
        QTest::newRow("nothing: placeholder") << QString() << false
                                              << LogoWidget::Content::placeholder
                                              << QColor(0xE6, 0xE6, 0xE6);
        // Both sources are offered here and both would work, so green proves that the file wins
        // over the download.
        QTest::newRow("file and URL: the file") << QStringLiteral("images/logo.png") << true
                                                << LogoWidget::Content::localFile << green;
        QTest::newRow("URL: the downloaded image")
            << QStringLiteral("images/logo.png") << false << LogoWidget::Content::network
            << QColor(Qt::red);
        QTest::newRow("URL that fails: placeholder")
            << QStringLiteral("images/missing.png") << false << LogoWidget::Content::placeholder
            << QColor(0xE6, 0xE6, 0xE6);
    }

    void logoContent()
    {
        QFETCH(QString, url);
        QFETCH(bool, withFile);
        QFETCH(LogoWidget::Content, expected);
        QFETCH(QColor, centre);
        QString file;
        if (withFile) {
            file = folder.filePath(QStringLiteral("logo.png"));
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::green);
            QVERIFY(image.save(file));
        }
        // The fake server lives as long as the test class and keeps counting, so the checks
        // compare with the count before the widget is made.
        const int before = office.requests("GET", url).size();
        LogoWidget logo({.logoUrl = url.isEmpty() ? QString() : office.url(url).toString(),
                         .localFile = file});
        QSignalSpy loaded(&logo, &LogoWidget::imageLoaded);
        // The wait depends on the outcome. A picture that arrives is announced by imageLoaded; a
        // failed one is followed by the server's request count instead. The rows with a file or
        // without a URL need no wait.
        if (expected == LogoWidget::Content::network) {
            QVERIFY(loaded.wait(kelmtest::peerTimeout));
        } else if (!url.isEmpty() && !withFile) {
            QTRY_COMPARE_WITH_TIMEOUT(office.requests("GET", url).size(), before + 1, kelmtest::peerTimeout);
            QVERIFY(office.settle());
        }
        QCOMPARE(logo.content(), expected);
        // Off the placeholder glyph in the middle: a point left of the centre.
        const QImage image = logo.grab().toImage();
        QCOMPARE(image.pixelColor(8, 20), centre);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);  // clipped to the circle
    }

    void logoTapsOnlyWithAnAction()
    {
        int taps = 0;
        LogoWidget logo({.onTap = [&] { ++taps; }});
        logo.show();
        // The synthetic press needs a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&logo));
        QVERIFY(kelmtest::tap(&logo, QPoint(20, 20)));
        QCOMPARE(taps, 1);
    }

    void networkSvgIsFetchedOnceAndNotRecoloured()
    {
        const QString url = office.url(QStringLiteral("images/icon.svg")).toString();
        const int before = office.requests("GET", QStringLiteral("images/icon.svg")).size();
        // Both icons ask for the same URL before the event loop runs, so the second joins the
        // first one's download and the server sees a single request.
        SvgIcon first(url, true, 24);
        SvgIcon second(url, true, 24);
        QSignalSpy loaded(&second, &SvgIcon::loaded);
        // The second half covers an icon that was loaded before the spy was connected and so will
        // not signal again.
        QVERIFY(loaded.wait(kelmtest::peerTimeout) || second.isLoaded());
        QTRY_VERIFY_WITH_TIMEOUT(first.isLoaded(), kelmtest::peerTimeout);
        QCOMPARE(office.requests("GET", QStringLiteral("images/icon.svg")).size(), before + 1);
        // Stays on for the tests that follow in this run, until cleanupTestCase turns it off.
        Theme::instance().setForceLight(true);
        QCOMPARE(centreColour(&second), QColor(0x00, 0x39, 0x4D));
    }

    void svgIconRejectsOtherSchemes_data()
    {
        QTest::addColumn<QString>("url");
        // The three rows fail for different reasons: a scheme that is not for the network, a web
        // address with an empty host, and text that does not parse as an address.
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("no host") << QStringLiteral("https:///x.svg");
        QTest::newRow("not a URL") << QStringLiteral("::::");
    }

    void svgIconRejectsOtherSchemes()
    {
        QFETCH(QString, url);
        bool done = false;
        QByteArray bytes;
        // The flag is needed because the bytes are empty from the start: without it the check
        // would pass before fetch had answered. The coroutine writes through references to locals,
        // so the wait for done must come before the function returns.
        [](QUrl url, bool &done, QByteArray &bytes) -> QCoro::Task<void> {
            bytes = co_await NetworkImageCache::fetch(url);
            done = true;
        }(QUrl(url), done, bytes);
        QTRY_VERIFY_WITH_TIMEOUT(done, kelmtest::peerTimeout);
        QVERIFY(bytes.isEmpty());
    }

    void selectionMarks()
    {
        RadioIcon radio(false);
        QCOMPARE(radio.iconPath(), QStringLiteral("assets/icons/circle-icon.svg"));
        QCOMPARE(radio.height(), 24);
        radio.setSelected(true);
        QCOMPARE(radio.iconPath(), QStringLiteral("assets/icons/radio-icon.svg"));
        // No wait here: an icon from the assets has to be loaded as soon as the path is set.
        QVERIFY(radio.findChild<SvgIcon *>()->isLoaded());

        CheckBoxIcon box(true);
        QCOMPARE(box.iconColor(), QColor(0xF4, 0x84, 0x1A));
        box.setTicked(false);
        // Compared with a tolerance because a colour keeps its alpha as an integer. Stored in
        // eight bits, 0.64 becomes 163 of 255, which reads back as 0.639.
        QVERIFY(qAbs(box.iconColor().alphaF() - 0.64) < 0.01);
    }

    void switchFlipsAndReports()
    {
        QList<bool> reported;
        // The callback reports the new value, so three taps from false give true, false, true.
        MySwitch toggle(false, [&](bool value) { reported.append(value); });
        QCOMPARE(toggle.trackColor(), QColor(0xD9, 0xD9, 0xD9));
        QCOMPARE(toggle.size(), QSize(44, 44));  // a 27 px track in a finger's height
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        QVERIFY(kelmtest::tap(&toggle));
        QVERIFY(kelmtest::tap(&toggle));
        QVERIFY(kelmtest::tap(&toggle));
        QCOMPARE(reported, (QList<bool>{true, false, true}));
        QCOMPARE(toggle.trackColor(), Theme::colors().secondary);
        toggle.setValue(false);
        QCOMPARE(reported.size(), 3);  // set by its owner: not reported back
    }

    void modalHeaderWidth()
    {
        // With a width the header is exactly that wide and 4 high; without one it stretches to the
        // room it is given.
        ModalHeader fixed(320.0);
        QCOMPARE(fixed.size(), QSize(320, 4));
        ModalHeader full;
        QCOMPARE(full.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }

    void copyRightLine_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no service version") << QString() << QStringLiteral("© 2025 · v1.4.8");
        QTest::newRow("with the service version")
            << QStringLiteral("2.3.1") << QStringLiteral("© 2025 · v1.4.8 (Lh2.3.1)");
    }

    void copyRightLine()
    {
        QFETCH(QString, service);
        QFETCH(QString, expected);
        QCOMPARE(CopyRight::versionLine(2025, QStringLiteral("1.4.8"), service), expected);
        CopyRight footer;
        footer.setServiceVersion(service);
        // One line break means two lines, and the version stands on the first. The footer is given
        // no year or application version here, so just the ending of that line is compared.
        QCOMPARE(footer.text().count(QLatin1Char('\n')), 1);
        QCOMPARE(footer.text().section(QLatin1Char('\n'), 0, 0).endsWith(
                     service.isEmpty() ? QString() : QStringLiteral(" (Lh") + service + QStringLiteral(")")),
                 true);
    }

    // The theme is a singleton, so a forced light mode would otherwise reach whatever runs next in
    // the process.
    void cleanupTestCase() { Theme::instance().setForceLight(false); }
};

KELM_TEST(TestSmallElements)
#include "tst_smallElements.moc"
