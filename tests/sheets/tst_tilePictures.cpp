// The rows' pictures from the network: fetched from the back office's host, drawn once they
// arrive; an answer that is no picture leaves the box as it was.

#include "components/tiles/tileLeading.h"
#include "components/widgets/networkImageCache.h"
#include "core/config.h"
#include "sheetsTestSupport.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;

namespace {

// Checks that a row's leading picture is fetched over HTTP and shown only when the answer is an
// image. One fake back office, started once, serves a good PNG, a 404 and a body of plain text on
// three paths. Each data row builds a tile on one of these paths, waits for the office to record
// the request, then looks at hasPicture().
QByteArray tilePicturePng()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

class TestTilePictures : public QObject {
    Q_OBJECT
    FakeBackOffice m_office;

private Q_SLOTS:
    // Runs once before the data rows; a failed start ends it before the configuration is pointed
    // at the office.
    void initTestCase()
    {
        QVERIFY(m_office.start());
        Config::install(kelmtest::peerConfig({.office = &m_office}));
        m_office.on("GET", u"images/dish.png"_s, FakeResponse::raw(200, tilePicturePng(), "image/png"));
        m_office.on("GET", u"images/missing.png"_s, FakeResponse::raw(404));
        m_office.on("GET", u"images/broken.png"_s, FakeResponse::raw(200, "not a picture", "image/png"));
    }

    // Runs before each data row. Three rows share dish.png, so without this a later one could show
    // the picture an earlier one had loaded.
    void init() { NetworkImageCache::clearMemory(); }

    void pictureArrives_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("shown");
        const int plain = int(LeadingType::networkImage);
        const int filled = int(LeadingType::networkImageFilled);
        const int typed = int(LeadingType::networkImageTyped);
        QTest::newRow("picture") << plain << u"images/dish.png"_s << true;
        QTest::newRow("filled picture") << filled << u"images/dish.png"_s << true;
        QTest::newRow("badged picture") << typed << u"images/dish.png"_s << true;
        QTest::newRow("not found") << filled << u"images/missing.png"_s << false;
        QTest::newRow("not a picture") << plain << u"images/broken.png"_s << false;
    }

    void pictureArrives()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(bool, shown);
        auto root = sheetstest::rootWindow(QSize(800, 600));
        // The expected warning has to be announced before the tile exists and can start loading.
        // QtTest also fails the row if the announced warning never comes.
        if (path == u"images/missing.png"_s) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Image not loaded: "_s));
        }
        DefaultTile tile({.leadingType = LeadingType(kind),
                          .image = m_office.url(path).toString(),
                          .title = u"Бууз"_s,
                          .width = 390});
        QVERIFY(tile.leading());
        // Proves the picture was asked for, so a missing picture below cannot mean that no request
        // was made.
        QTRY_VERIFY_WITH_TIMEOUT(!m_office.requests("GET", path).isEmpty(), kelmtest::peerTimeout);
        if (shown) {
            QTRY_VERIFY_WITH_TIMEOUT(tile.leading()->hasPicture(), kelmtest::peerTimeout);
        } else {
            // The absence of a picture says something only after the answer has had time to
            // arrive, hence the wait before the check.
            QVERIFY(m_office.settle());
            QVERIFY(!tile.leading()->hasPicture());
        }
    }
};

KELM_TEST(TestTilePictures)
#include "tst_tilePictures.moc"
