// The drive picture gallery against the fake drive: the sign-in (the test plays the browser),
// the silent sign-in with the stored refresh token, the listing's query, the path and
// breadcrumb, the tiles, a stale listing, and the full view's download.

#include "driveWorld.h"

#include "components/buttons/myIconButton.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/searchInputField.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"
#include "models/secureStorage.h"
#include "support/testRegistry.h"
#include "widgets/products/fullImageScreen.h"
#include "widgets/products/googleAuthClient.h"

#include <QCoroTask>
#include <QFile>
#include <QNetworkAccessManager>
#include <QUrlQuery>

using driveTest::DriveWorld;
using kelmtest::FakeDrive;
using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;

namespace {

QString listPath()
{
    return FakeDrive::prefix + u"drive/v3/files"_s;
}

QString decoded(const QByteArray &query, const QString &key)
{
    return QUrlQuery(QString::fromLatin1(query)).queryItemValue(key, QUrl::FullyDecoded);
}

std::optional<QString> stored(const QString &key)
{
    return QCoro::waitFor(SecureStorage::getItem(key));
}

}  // namespace

class TestDriveGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No account: the sign-in view, and nothing asked of the drive.
    void opensSignedOut()
    {
        DriveWorld world;
        QVERIFY(world.ready);
        world.open();
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        QVERIFY(world.find(u"drive-sign-in"_s)->isVisible());
        QVERIFY(world.find(u"drive-login"_s));
        QVERIFY(!world.find(u"drive-sign-out"_s));
        QVERIFY(world.s.office.settle());
        QCOMPARE(world.listings(), 0);
    }

    // The code comes back to the token endpoint exactly as issued ("/" and "+" in it), with a
    // verifier that matches the challenge; the refresh token is stored encrypted and is gone
    // after the sign-out.
    void signsInWithTheIssuedCode()
    {
        DriveWorld world;
        world.drive.addFile(driveTest::picture(u"p-1"_s, u"soup.png"_s, FakeDrive::rootId));
        world.open();
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        world.signIn();
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(world.drive.refusals(), QStringList());
        const QList<kelmtest::RecordedRequest> tokens = world.s.office.requests("POST", FakeDrive::prefix + u"token"_s);
        QCOMPARE(tokens.size(), 1);
        QVERIFY(world.drive.lastCode().contains(u'/') && world.drive.lastCode().contains(u'+'));
        const QList<kelmtest::RecordedRequest> pages = world.s.office.requests("GET", FakeDrive::prefix + u"o/oauth2/auth"_s);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(decoded(pages.first().query, u"scope"_s), u"https://www.googleapis.com/auth/drive.readonly"_s);
        QCOMPARE(QUrl(decoded(pages.first().query, u"redirect_uri"_s)).host(), u"127.0.0.1"_s);
        QCOMPARE(world.tiles(), QStringList{u"soup.png"_s});
        // The listing carries the granted token.
        QCOMPARE(world.s.office.requests("GET", listPath()).last().header("Authorization"),
                 "Bearer " + world.drive.accessTokens().last().toUtf8());

        QTRY_VERIFY_WITH_TIMEOUT(stored(DriveAuth::refreshTokenKey()).has_value(), kelmtest::peerTimeout);
        const QString refresh = *stored(DriveAuth::refreshTokenKey());
        QVERIFY(world.drive.isRefreshTokenValid(refresh));
        QFile store(SecureStorage::filePath());
        QVERIFY(store.open(QIODevice::ReadOnly));
        QVERIFY(!store.readAll().contains(refresh.toUtf8()));

        QTest::mouseClick(world.find(u"drive-sign-out"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!stored(DriveAuth::refreshTokenKey()).has_value(), kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(world.find(u"drive-sign-in"_s)->isVisible(), kelmtest::peerTimeout);
    }

    // A redirect whose state is not the one sent is refused: no token is asked for.
    void refusesAnotherState()
    {
        DriveWorld world;
        world.browserState = u"forged"_s;
        world.open();
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        QTest::mouseClick(world.find(u"drive-sign-in"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world.drive.redirectsDelivered(), 1, kelmtest::peerTimeout);
        QVERIFY(world.s.office.settle());
        QCOMPARE(world.s.office.requests("POST", FakeDrive::prefix + u"token"_s).size(), 0);
        QVERIFY(!world.gallery()->auth()->isSignedIn());
        QVERIFY(world.find(u"drive-sign-in"_s)->isVisible());
    }

    // A stored refresh token signs in without the browser; one the drive refuses leaves the
    // sign-in view.
    void signsInSilently_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::newRow("stored token") << true;
        QTest::newRow("refused token") << false;
    }
    void signsInSilently()
    {
        QFETCH(bool, valid);
        DriveWorld world;
        world.drive.addFile(driveTest::picture(u"p-1"_s, u"soup.png"_s, FakeDrive::rootId));
        const QString token = valid ? world.drive.issueRefreshToken() : u"1//revoked"_s;
        QCoro::waitFor(SecureStorage::setItem(DriveAuth::refreshTokenKey(), token));
        world.open();
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(world.s.office.requests("POST", FakeDrive::prefix + u"token"_s).size(), 1,
                                  kelmtest::peerTimeout);
        if (valid) {
            QTRY_COMPARE_WITH_TIMEOUT(world.tiles(), QStringList{u"soup.png"_s}, kelmtest::peerTimeout);
            QCOMPARE(decoded(world.s.office.requests("POST", FakeDrive::prefix + u"token"_s).first().body,
                             u"grant_type"_s),
                     u"refresh_token"_s);
        } else {
            QVERIFY(world.s.office.settle());
            QVERIFY(!world.gallery()->auth()->isSignedIn());
            QVERIFY(world.find(u"drive-sign-in"_s)->isVisible());
        }
        QCOMPARE(world.s.office.requests("GET", FakeDrive::prefix + u"o/oauth2/auth"_s).size(), 0);
    }

    // The listing's parameters as sent: the folder id's quote and backslash escaped.
    void listsWithTheDriveQuery()
    {
        const QString root = u"it's\\mine"_s;
        DriveWorld world(root);
        world.drive.addFile(driveTest::picture(u"p-1"_s, u"soup.png"_s, root));
        world.open(root);
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        world.signIn();
        if (QTest::currentTestFailed()) {
            return;
        }
        const QByteArray query = world.s.office.requests("GET", listPath()).last().query;
        QCOMPARE(decoded(query, u"q"_s), u"'it\\'s\\\\mine' in parents and trashed = false"_s);
        QCOMPARE(decoded(query, u"orderBy"_s), u"folder,name"_s);
        QCOMPARE(decoded(query, u"spaces"_s), u"drive"_s);
        QCOMPARE(decoded(query, u"fields"_s), u"files(id, name, mimeType, thumbnailLink, parents)"_s);
        QVERIFY(!QUrlQuery(QString::fromLatin1(query)).hasQueryItem(u"pageSize"_s));
        QCOMPARE(world.tiles(), QStringList{u"soup.png"_s});
    }

    // Opening folders (a nameless one reads the word for a folder), the back arrow, a breadcrumb entry and
    // the sign-out walk the path; each listing asks for the folder shown.
    void walksThePath()
    {
        DriveWorld world;
        world.drive.addFile(driveTest::folder(u"a"_s, u"Soups"_s, FakeDrive::rootId));
        world.drive.addFile(driveTest::folder(u"b"_s, std::nullopt, u"a"_s));
        world.drive.addFile(driveTest::folder(u"c"_s, u"Hot"_s, u"b"_s));
        world.drive.addFile(driveTest::picture(u"p"_s, u"pho.png"_s, u"c"_s));
        world.open();
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        world.signIn();
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(!world.gallery()->backArrow());
        QCOMPARE(world.gallery()->breadcrumbLinks().size(), 0);
        const auto lastFolder = [&world] {
            return decoded(world.s.office.requests("GET", listPath()).last().query, u"q"_s).section(u'\'', 1, 1);
        };
        world.tapTile(u"Soups"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.tiles(), QStringList{Lang::get(u"drive_folder"_s)}, kelmtest::peerTimeout);
        world.tapTile(Lang::get(u"drive_folder"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.tiles(), QStringList{u"Hot"_s}, kelmtest::peerTimeout);
        world.tapTile(u"Hot"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.tiles(), QStringList{u"pho.png"_s}, kelmtest::peerTimeout);
        QCOMPARE(world.pathNames(), (QStringList{GoogleDriveGallery::rootLabel, u"Soups"_s, Lang::get(u"drive_folder"_s), u"Hot"_s}));
        QCOMPARE(world.gallery()->breadcrumbLinks().size(), 3);

        QTest::mouseClick(world.gallery()->backArrow(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world.tiles(), QStringList{u"Hot"_s}, kelmtest::peerTimeout);
        QCOMPARE(lastFolder(), u"b"_s);
        world.tapTile(u"Hot"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.tiles(), QStringList{u"pho.png"_s}, kelmtest::peerTimeout);

        // The second entry of four: two are left, and the second folder is listed.
        QTest::mouseClick(world.gallery()->breadcrumbLinks().at(1), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world.tiles(), QStringList{Lang::get(u"drive_folder"_s)}, kelmtest::peerTimeout);
        QCOMPARE(world.pathNames(), (QStringList{GoogleDriveGallery::rootLabel, u"Soups"_s}));
        QCOMPARE(lastFolder(), u"a"_s);

        QTest::mouseClick(world.find(u"drive-sign-out"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world.pathNames(), QStringList{GoogleDriveGallery::rootLabel}, kelmtest::peerTimeout);
        QVERIFY(world.find(u"drive-sign-in"_s)->isVisible());
    }

    // Files that are neither folders nor pictures get no tile; a folder of only those shows
    // the empty grid, an empty folder the note. The search filters without asking the drive.
    void showsTilesAndTheEmptyNote()
    {
        DriveWorld world;
        world.drive.addFile(driveTest::folder(u"docs"_s, u"Docs"_s, FakeDrive::rootId));
        world.drive.addFile(driveTest::folder(u"none"_s, u"Nothing"_s, FakeDrive::rootId));
        world.drive.addFile(driveTest::picture(u"p-1"_s, u"Soup.PNG"_s, FakeDrive::rootId));
        world.drive.addFile(driveTest::picture(u"p-2"_s, u"bread.png"_s, FakeDrive::rootId));
        world.drive.addFile({.id = u"menu"_s, .name = u"menu.pdf"_s, .mimeType = u"application/pdf"_s,
                             .parent = u"docs"_s, .bytes = "%PDF"});
        world.open();
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        world.signIn();
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(world.tiles(), (QStringList{u"Docs"_s, u"Nothing"_s, u"Soup.PNG"_s, u"bread.png"_s}));

        const int listed = world.listings();
        QTest::keyClicks(world.gallery()->search()->field(), u"soup"_s);
        QCOMPARE(world.tiles(), QStringList{u"Soup.PNG"_s});
        QCOMPARE(world.listings(), listed);
        // A refresh shows the whole folder again, the word still in the field.
        QTest::mouseClick(world.find(u"drive-refresh"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world.tiles().size(), 4, kelmtest::peerTimeout);
        QCOMPARE(world.gallery()->search()->field()->text(), u"soup"_s);

        world.tapTile(u"Docs"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.gallery()->files()->rowCount(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.tiles(), QStringList());
        QVERIFY(world.gallery()->grid()->isVisible());
        QVERIFY(world.gallery()->search()->field()->text().isEmpty());

        QTest::mouseClick(world.gallery()->backArrow(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world.tiles().size(), 4, kelmtest::peerTimeout);
        world.tapTile(u"Nothing"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.gallery()->files()->rowCount(), 0, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery()->emptyNote()->isVisible(), kelmtest::peerTimeout);
        QVERIFY(!world.gallery()->grid()->isVisible());
    }

    // A listing that comes after its folder was left is dropped: the grid keeps the folder shown.
    void dropsAStaleListing()
    {
        DriveWorld world;
        world.drive.addFile(driveTest::folder(u"a"_s, u"Soups"_s, FakeDrive::rootId));
        world.drive.addFile(driveTest::picture(u"p-1"_s, u"pho.png"_s, u"a"_s));
        world.drive.addFile(driveTest::picture(u"p-2"_s, u"bread.png"_s, FakeDrive::rootId));
        world.open();
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        world.signIn();
        if (QTest::currentTestFailed()) {
            return;
        }
        world.s.office.hold("GET", listPath());
        world.tapTile(u"Soups"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.s.office.heldCount(), 1, kelmtest::peerTimeout);
        QTest::mouseClick(world.gallery()->backArrow(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world.listings(), 3, kelmtest::peerTimeout);
        QVERIFY(world.s.office.release());
        QVERIFY(world.s.office.settle());
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery()->state()->phase() == ScreenState::Phase::content, kelmtest::peerTimeout);
        QCOMPARE(world.tiles(), (QStringList{u"Soups"_s, u"bread.png"_s}));
        QCOMPARE(world.pathNames(), QStringList{GoogleDriveGallery::rootLabel});
    }

    // The full view's confirm downloads the file through the account: 200 with a picture ends
    // the gallery with its bytes; another status or bytes that are no picture say the download failed, a broken connection that it broke, and the view stays.
    void downloads_data()
    {
        QTest::addColumn<int>("status");  // 0: the connection closes
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("snack");  // its translation key
        QTest::newRow("200") << 200 << driveTest::png() << QString();
        QTest::newRow("403") << 403 << driveTest::png() << u"image_download_failed"_s;
        QTest::newRow("not a picture") << 200 << QByteArray("<html>sign in</html>") << u"image_download_failed"_s;
        QTest::newRow("connection closed") << 0 << QByteArray() << u"image_download_error"_s;
    }
    void downloads()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, snack);
        DriveWorld world;
        world.drive.addFile(driveTest::picture(u"p-1"_s, u"soup.png"_s, FakeDrive::rootId));
        world.open();
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        world.signIn();
        if (QTest::currentTestFailed()) {
            return;
        }
        const QString media = FakeDrive::prefix + u"drive/v3/files/p-1"_s;
        if (status == 0) {
            world.s.office.on("GET", media, FakeResponse::hangUp());
        } else if (status != 200 || bytes != driveTest::png()) {
            world.s.office.on("GET", media, FakeResponse::raw(status, bytes, "image/png"));
        }
        world.tapTile(u"soup.png"_s);
        QTRY_VERIFY_WITH_TIMEOUT(world.s.window->findChild<FullImageScreen *>(), kelmtest::peerTimeout);
        FullImageScreen *screen = world.s.window->findChild<FullImageScreen *>();
        QTRY_VERIFY_WITH_TIMEOUT(screen->previewSettled(), kelmtest::peerTimeout);
        QVERIFY(!screen->previewFailed());
        QTest::mouseClick(screen->confirmButton(), Qt::LeftButton);
        if (snack.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(world.answer->done, kelmtest::peerTimeout);
            QCOMPARE(world.answer->bytes, std::optional<QByteArray>(driveTest::png()));
            QVERIFY(!world.gallery());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(screen->findChild<SnackBar *>(), kelmtest::peerTimeout);
            QCOMPARE(screen->findChild<SnackBar *>()->text(), Lang::get(snack));
            QCOMPARE(world.s.navigator->top(), screen);
            QVERIFY(!world.answer->done);
        }
        // A GET whose connection closed unanswered is sent once more by Qt itself.
        QCOMPARE(world.s.office.requests("GET", media).size(), status == 0 ? 2 : 1);
        QVERIFY(world.s.office.requests("GET", media).first().header("Authorization").startsWith("Bearer access-"));
        // The preview is public: it goes without the account's headers.
        const QList<kelmtest::RecordedRequest> previews = world.s.office.requests("GET", FakeDrive::prefix + u"uc"_s);
        QCOMPARE(previews.size(), 1);
        QVERIFY(!previews.first().hasHeader("Authorization"));
    }

    // An SVG file is opened as SVG (its name in any case) and comes back as a PNG.
    void returnsAnSvgAsPng()
    {
        DriveWorld world;
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                               "<circle cx='24' cy='24' r='20' fill='#00394D'/></svg>";
        world.drive.addFile({.id = u"s-1"_s, .name = u"Leaf.SVG"_s, .mimeType = u"image/svg+xml"_s,
                             .parent = FakeDrive::rootId, .bytes = svg});
        world.open();
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        world.signIn();
        if (QTest::currentTestFailed()) {
            return;
        }
        world.tapTile(u"Leaf.SVG"_s);
        QTRY_VERIFY_WITH_TIMEOUT(world.s.window->findChild<FullImageScreen *>(), kelmtest::peerTimeout);
        FullImageScreen *screen = world.s.window->findChild<FullImageScreen *>();
        QTRY_VERIFY_WITH_TIMEOUT(screen->previewSettled(), kelmtest::peerTimeout);
        QVERIFY(!screen->previewFailed());
        QTest::mouseClick(screen->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(world.answer->done, kelmtest::peerTimeout);
        QVERIFY(world.answer->bytes);
        QVERIFY(world.answer->bytes->startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(*world.answer->bytes).size(), QSize(256, 256));
    }

    // The client adds its headers and replaces one of the same name.
    void authClientAddsAndReplacesHeaders()
    {
        kelmtest::ScreenFixture s;
        s.office.on("GET", u"probe"_s, FakeResponse::raw(200, "ok", "text/plain"));
        QNetworkAccessManager inner;
        const GoogleAuthClient client({{"Authorization", "Bearer t-1"}, {"X-Extra", "1"}}, &inner);
        QNetworkRequest request(s.office.url(u"probe"_s));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificate(s.office.certificate().certificate());
        request.setSslConfiguration(tls);
        request.setRawHeader("Authorization", "Basic old");
        request.setRawHeader("X-Kept", "yes");
        const DriveAnswer answer = QCoro::waitFor(driveAnswer(client.send(request)));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, QByteArray("ok"));
        const kelmtest::RecordedRequest sent = s.office.requests("GET", u"probe"_s).first();
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer t-1"));
        QCOMPARE(sent.header("X-Extra"), QByteArray("1"));
        QCOMPARE(sent.header("X-Kept"), QByteArray("yes"));
    }

    // No folder published or set: the sign-in view with its note, and no listing.
    void withoutARootFolder()
    {
        DriveWorld world{QString()};
        world.open(QString());
        QTRY_VERIFY_WITH_TIMEOUT(world.gallery(), kelmtest::peerTimeout);
        QVERIFY(world.find(u"drive-sign-in"_s)->isVisible());
        QVERIFY(world.s.office.settle());
        QCOMPARE(world.listings(), 0);
    }
};

KELM_TEST(TestDriveGallery)
#include "tst_driveGallery.moc"
