// Pictures are downloaded once per address and decoded once per size, off the UI thread; a
// picture that cannot be had keeps its placeholder.

#include "components/widgets/decodedImageCache.h"
#include "components/widgets/networkImageCache.h"
#include "core/config.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

namespace {

// A 60 by 40 picture made in memory, so the test needs no image file. Its 3:2 shape differs from
// the square size asked for below.
QByteArray cachePhotoPng()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save writes to an open device, so the buffer is opened before it is handed over.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

class TestDecodedImageCache : public QObject {
    Q_OBJECT

private:
    // Shared by all tests of the class, so recorded requests add up; the tests compare against a
    // count they took themselves.
    FakeBackOffice office;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(office.start());
        // The configuration is built from the office, so the office has to be started first.
        Config::install(kelmtest::peerConfig({.office = &office}));
        office.on("GET", "images/photo.png", FakeResponse::raw(200, cachePhotoPng(), "image/png"));
        office.on("GET", "images/broken.png", FakeResponse::raw(200, "not a picture", "image/png"));
        office.on("GET", "images/missing.png", FakeResponse::raw(404));
    }
    // Runs before each test and data row. Both caches outlive a test, and bytes or pixmaps left in
    // either would hide a download or a decode.
    void init()
    {
        NetworkImageCache::clearMemory();
        DecodedImageCache::instance().clear();
    }

    void oneDownloadOneDecodePerSize()
    {
        DecodedImageCache &cache = DecodedImageCache::instance();
        const QUrl url = office.url(u"images/photo.png"_s);
        const int before = office.requests("GET", u"images/photo.png"_s).size();
        // Asked by many tiles before it is ready: one load.
        for (int i = 0; i < 5; ++i) {
            // Each call returns null, as the loop never goes back to the event loop where a result
            // could arrive.
            QVERIFY(cache.pixmap(url, QSize(30, 30)).isNull());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!cache.pixmap(url, QSize(30, 30)).isNull(), kelmtest::peerTimeout);
        // The pixmap has exactly the size asked for, although the picture is not square.
        QCOMPARE(cache.pixmap(url, QSize(30, 30)).size(), QSize(30, 30));
        QCOMPARE(cache.decodeCount(), 1);
        // Another size decodes again from the bytes already held.
        QTRY_VERIFY_WITH_TIMEOUT(!cache.pixmap(url, QSize(120, 80)).isNull(), kelmtest::peerTimeout);
        QCOMPARE(cache.decodeCount(), 2);
        QCOMPARE(office.requests("GET", u"images/photo.png"_s).size(), before + 1);
        QCOMPARE(cache.uiThreadDecodeCount(), 0);
    }

    void failedPictureKeepsPlaceholder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << u"images/missing.png"_s;
        QTest::newRow("not an image") << u"images/broken.png"_s;
    }
    void failedPictureKeepsPlaceholder()
    {
        QFETCH(QString, path);
        DecodedImageCache &cache = DecodedImageCache::instance();
        const QUrl url = office.url(path);
        // Connected before the first request, so the signal cannot be missed.
        QSignalSpy ready(&cache, &DecodedImageCache::ready);
        QVERIFY(cache.pixmap(url, QSize(30, 30)).isNull());
        QTRY_VERIFY_WITH_TIMEOUT(cache.hasFailed(url, QSize(30, 30)), kelmtest::peerTimeout);
        // A failure is announced through ready too, and only once.
        QCOMPARE(ready.size(), 1);
        // Taken after the failure, so the comparison below counts only what a further paint would
        // cause.
        const int requests = office.requests("GET", path).size();
        // No retry on every paint.
        QVERIFY(cache.pixmap(url, QSize(30, 30)).isNull());
        QVERIFY(office.settle());
        QCOMPARE(office.requests("GET", path).size(), requests);
    }
};

KELM_TEST(TestDecodedImageCache)
#include "tst_decodedImageCache.moc"
