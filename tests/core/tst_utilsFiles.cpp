// Pictures picked and compressed, files read as base64 and pictures downloaded to the documents
// folder, as the screens that upload or keep pictures use them.

#include "components/modals/imageActionSheet.h"
#include "components/utilsImages.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/imageCompression.h"
#include "core/utils.h"
#include "kit/kitTestSupport.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kittest::watch;

namespace {

// shows() compares whole texts, so this has to match the message on screen letter by letter.
const QString wrongKind = u"jpg эсвэл png өргөтгөлтэй зураг сонгоно уу"_s;

// A picture of `size` saved at `path` in the format its name asks for.
bool makePicture(const QString &path, QSize size = QSize(40, 30), const char *format = nullptr)
{
    // Missing folders are created first, so a source name may contain a folder of its own. Without
    // a format, Qt picks one from the suffix, whatever its case, so a.JPG really holds a JPEG
    // picture.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, format);
}

// Tells three endings apart: a file, a failure text, or neither when there was nothing to
// download.
struct Download {
    std::optional<QString> file;
    QString failure;  // empty when it completed
};

// Runs the download to its end on a nested event loop, so tests can read the outcome like that of
// a plain call. The exception is caught inside the coroutine and kept as text. The lambda captures
// by reference, which holds because waitFor() returns only once the coroutine has finished.
Download download(const QString &url, const QString &name)
{
    Download outcome;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            outcome.file = co_await Utils::fileFromImageUrl(url, name);
        } catch (const std::exception &error) {
            outcome.failure = QString::fromUtf8(error.what());
        }
    }());
    return outcome;
}

// The office's test certificate is trusted from now on.
void trust(const FakeBackOffice &office)
{
    Config::install(kelmtest::peerConfig({.office = &office}));
}

// Searches the whole widget tree below the route for a text that is equal, not merely contained. A
// null route shows nothing, so callers may poll before a route exists.
bool shows(QWidget *route, const QString &text)
{
    const QList<MyText *> texts = route ? route->findChildren<MyText *>() : QList<MyText *>();
    return std::any_of(texts.begin(), texts.end(), [&](const MyText *t) { return t->text() == text; });
}

}  // namespace

// Each test and each data row gets its own window, while the replaced home folder lasts for the
// whole class. Downloads land in m_documents, which is worked out only after the environment
// points to the temporary home.
class TestUtilsFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<kittest::Window> m_window;
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldConfigHome;
    QString m_documents;

    Navigator *navigator() const { return m_window->navigator; }

private Q_SLOTS:
    void initTestCase()
    {
        // The documents folder follows HOME and the XDG user dirs, not the test mode: both go
        // into a temporary folder so that nothing lands in the user's documents.
        QVERIFY(m_home.isValid());
        // The old values are read before they are replaced, so that cleanupTestCase() can put them
        // back.
        m_oldHome = qgetenv("HOME");
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u".config"_s)));
        m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // cleanup() deletes this folder with all its contents, so it must lie inside the temporary
        // home. If this check fails, Qt Test runs none of the test functions.
        QVERIFY2(m_documents.startsWith(m_home.path() + u'/'), qPrintable(m_documents));
    }

    void cleanupTestCase()
    {
        qputenv("HOME", m_oldHome);
        // A null value means that the variable was not set before. It is removed again then, since
        // an empty value is not the same as none.
        m_oldConfigHome.isNull() ? qunsetenv("XDG_CONFIG_HOME")
                                 : qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        // trust() replaces the configuration of the whole process, so tests that run later get the
        // loopback one back.
        Config::install(kelmtest::loopbackConfig());
    }

    void init()
    {
        m_window = std::make_unique<kittest::Window>();
        QVERIFY(m_window->exposed);
        // compressFile() and pickImage() are given no widget. Their messages and dialogs are
        // looked for in this window.
        utils::setRootWindow(m_window->window.get());
    }

    void cleanup()
    {
        // The root window is cleared before the window is destroyed. The documents folder goes as
        // well, so a file found there in the next row can only have been written by that row.
        utils::setRootWindow(nullptr);
        m_window.reset();
        QDir(m_documents).removeRecursively();
    }

    void compressFileNames_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");  // empty: refused with the message
        // The suffix check respects case and looks at the file name only, not at its folders. The
        // name is split at the last matching suffix, so a.png.jpg becomes a.png_out.jpg and keeps
        // its inner .png.
        QTest::newRow("png") << "a.png" << "a_out.png";
        QTest::newRow("jpg") << "a.jpg" << "a_out.jpg";
        QTest::newRow("jpeg") << "photo.jpeg" << "photo_out.jpeg";
        QTest::newRow("last .jp wins over .png") << "a.png.jpg" << "a.png_out.jpg";
        QTest::newRow("folder named like a picture") << "x.jpg.d/p.png" << "p_out.png";
        QTest::newRow("capital JPG") << "a.JPG" << "";
        QTest::newRow("capital PNG") << "b.PNG" << "";
        QTest::newRow("bmp") << "c.bmp" << "";
        QTest::newRow("only the folder looks like a picture") << "y.jpg.d/p.bmp" << "";
    }
    void compressFileNames()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        QVERIFY(makePicture(dir.filePath(source)));

        const std::optional<QString> compressed =
            QCoro::waitFor(compressFile(dir.filePath(source)));

        if (target.isEmpty()) {
            QVERIFY(!compressed);
            // The message may be shown a moment after the call has returned, so it is polled for.
            QTRY_VERIFY_WITH_TIMEOUT(shows(navigator()->top(), wrongKind), kelmtest::peerTimeout);
            // The folder of the source itself is listed, which for y.jpg.d/p.bmp is the inner one.
            // Only the source may be in it.
            const QStringList files = QDir(QFileInfo(dir.filePath(source)).absolutePath()).entryList(QDir::Files);
            QCOMPARE(files, QStringList{QFileInfo(source).fileName()});
            return;
        }
        QVERIFY(compressed);
        // The copy goes straight into the work folder under the bare file name, even if the source
        // was in a subfolder.
        QCOMPARE(*compressed, QDir(pictureWorkFolder()).filePath(target));
        QImageReader original(dir.filePath(source));
        QImageReader copy(*compressed);
        // The reader finds the format from the contents, so this shows that a png stays a png and
        // is not just named like one.
        QCOMPARE(copy.format(), original.format());
        QCOMPARE(copy.read().size(), QSize(40, 30));
        QVERIFY(!shows(navigator()->top(), wrongKind));
    }

    void compressFileShrinksLargePictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("compressed");
        // The longer side is limited to 1920 and the other follows in proportion: 4000 to 1920 is
        // a factor of 0.48, which takes 1000 to 480. For the tall picture 1920 / 3600 takes 900 to
        // 480.
        QTest::newRow("wide") << QSize(4000, 1000) << QSize(1920, 480);
        QTest::newRow("tall") << QSize(900, 3600) << QSize(480, 1920);
        // Exactly at the limit, so nothing is scaled.
        QTest::newRow("small stays") << QSize(1920, 1080) << QSize(1920, 1080);
    }
    void compressFileShrinksLargePictures()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, compressed);
        QTemporaryDir folder;
        const QString source = QDir(folder.path()).filePath(u"big.jpg"_s);
        QVERIFY(makePicture(source, size));

        const std::optional<QString> target = QCoro::waitFor(compressFile(source));

        QVERIFY(target);
        QImageReader reader(*target);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.read().size(), compressed);
    }

    void compressFileOfNoPicture()
    {
        QTemporaryDir folder;
        // The name passes the suffix check, so the failure can only come from reading the
        // contents.
        const QString source = QDir(folder.path()).filePath(u"broken.png"_s);
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        // Closing writes the buffered bytes out before the file is read through its path.
        file.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Cannot read the picture .*broken\\.png"_s));

        // An unreadable picture gives the same empty result as a refused name, with a warning in
        // the log, and leaves no half-made copy behind.
        QCOMPARE(QCoro::waitFor(compressFile(source)), std::nullopt);
        QVERIFY(!QFile::exists(QDir(pictureWorkFolder()).filePath(u"broken_out.png"_s)));
    }

    // A photo in a folder the program may not write to is still picked: the copy goes to the
    // program's own folder.
    void compressFileFromAReadOnlyFolder()
    {
        QTemporaryDir folder;
        const QString source = QDir(folder.path()).filePath(u"shot.jpg"_s);
        QVERIFY(makePicture(source));
        // The owner may still list and read the folder but not create files in it, so a copy
        // placed beside the source would fail.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        const std::optional<QString> target = QCoro::waitFor(compressFile(source));
        // Write permission comes back before the checks, since a failed check leaves the function
        // and QTemporaryDir could not empty the folder afterwards.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(target);
        QCOMPARE(QFileInfo(*target).absolutePath(), QFileInfo(pictureWorkFolder()).absoluteFilePath());
        QCOMPARE(QImageReader(*target).read().size(), QSize(40, 30));
    }

    void pickImageFromGallery_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void pickImageFromGallery()
    {
        QFETCH(bool, accept);
        QTemporaryDir folder;
        const QString source = QDir(folder.path()).filePath(u"dish.png"_s);
        QVERIFY(makePicture(source));
        const QString copy = QDir(pictureWorkFolder()).filePath(u"dish_out.png"_s);
        // The work folder outlives a single row. Without this, the copy made by the row "chosen"
        // could still be there and fail the check for "cancelled".
        QFile::remove(copy);

        // The pick ends only when the dialog is closed, so it is started and watched here instead
        // of waited for; the test itself has to work the dialog.
        const auto picked = watch(pickImage(ImageSource::gallery));
        QFileDialog *dialog = nullptr;
        // The assignment runs again at each poll until the dialog exists and is visible.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_window->window->findChild<QFileDialog *>()) && dialog->isVisible(),
                                 kelmtest::peerTimeout);
        // The steps below act on Qt's own dialog widgets, so the system's dialog must not take
        // their place.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        dialog->selectFile(source);
        accept ? static_cast<QDialog *>(dialog)->accept() : dialog->reject();  // accept() is protected in QFileDialog

        QTRY_VERIFY_WITH_TIMEOUT(picked->done, kelmtest::peerTimeout);
        // What is picked is the compressed copy in the work folder and not the chosen file itself.
        const std::optional<QString> expected = accept ? std::optional(copy) : std::nullopt;
        QCOMPARE(picked->value, expected);
        QCOMPARE(QFile::exists(copy), accept);
    }

    void pickImageOfWrongKind()
    {
        QTemporaryDir folder;
        // The contents are a proper picture; only the capital suffix makes it the wrong kind.
        const QString source = QDir(folder.path()).filePath(u"dish.JPG"_s);
        QVERIFY(makePicture(source));

        const auto picked = watch(pickImage(ImageSource::gallery));
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_window->window->findChild<QFileDialog *>()) && dialog->isVisible(),
                                 kelmtest::peerTimeout);
        dialog->selectFile(source);
        static_cast<QDialog *>(dialog)->accept();

        QTRY_VERIFY_WITH_TIMEOUT(picked->done, kelmtest::peerTimeout);
        // The pick still completes, with no file, so a caller that awaits it is not left hanging.
        QCOMPARE(picked->value, std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(shows(navigator()->top(), wrongKind), kelmtest::peerTimeout);
    }

    void pickImageFromCamera()
    {
        // This source only logs and returns. No dialog opens, so the result can simply be waited
        // for.
        QTest::ignoreMessage(QtInfoMsg, "The camera is not available on this platform.");
        QCOMPARE(QCoro::waitFor(pickImage(ImageSource::camera)), std::nullopt);
    }

    void setFileToBase64_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("base64");
        QTest::newRow("empty") << QByteArray() << "";
        // Four bytes are one group of three and a single byte left over, which fills up its group
        // with two equals signs.
        QTest::newRow("text") << QByteArray("Kelm") << "S2VsbQ==";
        // The length is given because the first byte is zero and would otherwise end the text at
        // once. The result holds / and +, so it is the standard alphabet and not the one for URLs.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01", 4) << "AP/+AQ==";
    }
    void setFileToBase64()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, base64);
        QTemporaryDir folder;
        QFile file(QDir(folder.path()).filePath(u"f.bin"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        QCOMPARE(Utils::setFileToBase64(file.fileName()), base64);
    }

    void setFileToBase64OfMissingFile()
    {
        QTemporaryDir folder;
        // An exception keeps a missing file apart from an empty one, whose result is an empty
        // text.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 Utils::setFileToBase64(QDir(folder.path()).filePath(u"none.png"_s)));
    }

    void fileFromImageUrl_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");  // empty: fails, nothing written
        QTest::newRow("200") << 200 << "logo.png" << "logo.png";
        // Only the last part of the name is used, so neither .. nor an absolute path leads out of
        // the documents folder.
        QTest::newRow("parent folder in the name") << 200 << "../logo.png" << "logo.png";
        QTest::newRow("absolute name") << 200 << "/tmp/x/logo.png" << "logo.png";
        QTest::newRow("404") << 404 << "logo.png" << "";
        QTest::newRow("500") << 500 << "logo.png" << "";
        // A redirect status without a target has nothing to follow and counts as a failure like
        // 404 and 500.
        QTest::newRow("3xx without a place to go") << 304 << "logo.png" << "";
    }
    void fileFromImageUrl()
    {
        QFETCH(int, status);
        QFETCH(QString, name);
        QFETCH(QString, written);
        FakeBackOffice office;
        QVERIFY(office.start());
        trust(office);
        // Not a complete picture: the download stores the bytes as they came and does not decode
        // them. An error page is served as image/png too, so only the status tells it apart.
        const QByteArray body = status == 200 ? QByteArray("\x89PNG\r\n\x1a\n picture")
                                               : QByteArray("<html>error</html>");
        office.on("GET", u"images/logo.png"_s, FakeResponse::raw(status, body, "image/png"));

        const Download outcome = download(office.url(u"images/logo.png"_s).toString(), name);

        // Exactly one request, so a failed download is not tried again.
        QCOMPARE(office.requests("GET", u"images/logo.png"_s).size(), 1);
        if (written.isEmpty()) {
            QVERIFY(!outcome.failure.isEmpty());
            QVERIFY(!outcome.file);
            // The body of an error response must not end up as a picture on disk.
            QVERIFY(!QFile::exists(QDir(m_documents).filePath(u"logo.png"_s)));
            return;
        }
        QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
        QCOMPARE(outcome.file, QDir(m_documents).filePath(written));
        QFile file(*outcome.file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
        // Followed as a path, ../logo.png would land one level above the documents folder, in the
        // temporary home.
        QVERIFY(!QFile::exists(m_home.filePath(u"logo.png"_s)));
    }

    void fileFromImageUrlReplacesTheFile()
    {
        FakeBackOffice office;
        QVERIFY(office.start());
        trust(office);
        office.on("GET", u"a.png"_s, FakeResponse::raw(200, "new", "image/png"));
        // cleanup() removes the documents folder after each test, so it has to be made before a
        // file can be put there.
        QVERIFY(QDir().mkpath(m_documents));
        QFile old(QDir(m_documents).filePath(u"a.png"_s));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the new content on purpose: overwriting without cutting the file off would
        // leave the old tail behind the three new bytes.
        old.write("an older and longer picture");
        old.close();

        const Download outcome = download(office.url(u"a.png"_s).toString(), u"a.png"_s);

        QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
        QFile file(*outcome.file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new"));
    }

    void fileFromImageUrlRefusesNamesOfNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        // Nothing follows the slash, so no file name is left. In a/.. the last part is .. and is
        // refused as well.
        QTest::newRow("folder") << "pictures/";
        QTest::newRow("parent folder") << "a/..";
    }
    void fileFromImageUrlRefusesNamesOfNoFile()
    {
        QFETCH(QString, name);
        FakeBackOffice office;
        QVERIFY(office.start());
        office.on("GET", u"a.png"_s, FakeResponse::raw(200, "x", "image/png"));

        const Download outcome = download(office.url(u"a.png"_s).toString(), name);

        QVERIFY(outcome.failure.startsWith(u"Not a file name"_s));
        // The name is checked before anything is sent, which is why this test gets by without
        // trust().
        QVERIFY(office.requests().isEmpty());
    }

    void fileFromImageUrlOfNoUrl()
    {
        // Having no URL is not an error: the download ends without a failure, without a file and
        // without an exception.
        const Download outcome = download(QString(), u"a.png"_s);
        QVERIFY(outcome.failure.isEmpty());
        QCOMPARE(outcome.file, std::nullopt);
        QVERIFY(!QFile::exists(QDir(m_documents).filePath(u"a.png"_s)));
    }
};

KELM_TEST(TestUtilsFiles)
#include "tst_utilsFiles.moc"
