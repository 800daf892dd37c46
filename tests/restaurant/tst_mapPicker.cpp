// The branch location picker: the projection's round trip, the place a confirm answers, the
// tiles of the view fetched from the tile host without a sign-in, and the position sources
// (a recorded NMEA log glides the map to zoom 16; none, or a refusal, shows why for a while).

#include "components/map/mapView.h"
#include "components/map/webMercator.h"
#include "components/buttons/myIconButton.h"
#include "core/config.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "support/fakeTileServer.h"
#include "support/testRegistry.h"
#include "widgets/restaurant/branch/mapPickerScreen.h"

#include <QGeoPositionInfoSource>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kittest::watch;

// Lets the two types travel in the QVariant cells of the test tables, for addColumn and QFETCH.
// The macro has to stand in the global namespace, so it comes before the anonymous one; the
// optional is a type of its own and needs its own line.
Q_DECLARE_METATYPE(GeoPoint)
Q_DECLARE_METATYPE(std::optional<GeoPoint>)

namespace {

// A platform source that refuses, as one without the user's consent does.
class RefusingSource : public QGeoPositionInfoSource {
public:
    explicit RefusingSource(QObject *parent) : QGeoPositionInfoSource(parent) {}
    // An invalid position, so there is no older place to fall back on.
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    // Reports the refusal from the start, before a request has been made.
    Error error() const override { return AccessError; }
    void startUpdates() override {}
    void stopUpdates() override {}
    // The error is queued, so it arrives from the event loop after this call has returned and not
    // in the middle of the caller's own code. With the source as context, the call is dropped if
    // the source is deleted first.
    void requestUpdate(int) override
    {
        QMetaObject::invokeMethod(this, [this] { Q_EMIT errorOccurred(AccessError); }, Qt::QueuedConnection);
    }
};

// An NMEA sentence with its checksum.
QByteArray sentence(const QByteArray &body)
{
    // The checksum is the XOR of the bytes between "$" and "*", neither of them included.
    char sum = 0;
    for (const char c : body) {
        sum ^= c;
    }
    // The checksum is written as two upper-case hex digits: a sum of 10 gives "a", then "A", then
    // "0A". The cast to uchar keeps a negative char from turning into a long number.
    return '$' + body + '*' + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// openMapPicker() answers with the picked place and not with the screen, so the tests find the
// screen here, right after opening it. Gives nullptr when something else is on top.
MapPickerScreen *pickerOnTop(const Navigator &navigator)
{
    return qobject_cast<MapPickerScreen *>(navigator.top());
}

}  // namespace

// openMapPicker() takes no navigator, so every test that opens the picker builds its Window first
// and then looks for the screen on that window's navigator.
class TestMapPicker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mercatorRoundTrip_data()
    {
        QTest::addColumn<GeoPoint>("point");
        QTest::addColumn<double>("zoom");
        // The rows cover both hemispheres, a zoom between two whole levels and a longitude close
        // to the edge at -180, where a wrong wrap would show.
        QTest::newRow("origin z0") << GeoPoint{0, 0} << 0.0;
        QTest::newRow("Ulaanbaatar z14") << GeoPoint{47.9191, 106.9175} << 14.0;
        QTest::newRow("south east z19.5") << GeoPoint{-33.8688, 151.2093} << 19.5;
        QTest::newRow("far north west z3") << GeoPoint{80.0, -179.5} << 3.0;
    }

    void mercatorRoundTrip()
    {
        QFETCH(GeoPoint, point);
        QFETCH(double, zoom);
        // Both directions must use the same zoom, since world coordinates double with each level.
        // The tolerance of 1e-9 degrees is about a tenth of a millimetre on the ground.
        const GeoPoint back = webMercator::toGeo(webMercator::toWorld(point, zoom), zoom);
        QVERIFY(qAbs(back.latitude - point.latitude) < 1e-9);
        QVERIFY(qAbs(back.longitude - point.longitude) < 1e-9);
        // At zoom 0 the world is one square of 256, so latitude 0, longitude 0 lies at its middle,
        // 128 and 128. The north-west corner is the origin at every zoom; toPoint() rounds off
        // what the floating point leaves over.
        QCOMPARE(webMercator::toWorld({0, 0}, 0), QPointF(128, 128));
        QCOMPARE(webMercator::toWorld({webMercator::maxLatitude, -180}, 1).toPoint(), QPoint(0, 0));
    }

    void unmovedConfirmAnswersTheStart_data()
    {
        QTest::addColumn<std::optional<GeoPoint>>("start");
        QTest::addColumn<GeoPoint>("answer");
        // Without a stored location the picker starts at a default place, and confirming it
        // unmoved answers that place rather than nothing.
        QTest::newRow("no location") << std::optional<GeoPoint>() << GeoPoint{47.9191, 106.9175};
        QTest::newRow("stored") << std::optional(GeoPoint{47.5, 106.8}) << GeoPoint{47.5, 106.8};
    }

    void unmovedConfirmAnswersTheStart()
    {
        QFETCH(std::optional<GeoPoint>, start);
        QFETCH(GeoPoint, answer);
        kittest::Window window(QSize(800, 900));
        const auto picked = watch(openMapPicker(start));
        MapPickerScreen *picker = pickerOnTop(*window.navigator);
        QVERIFY(picker);
        QCOMPARE(picker->map()->zoom(), MapPickerScreen::startZoom);
        QTest::mouseClick(picker->findChild<MyIconButton *>(u"btn-map-confirm"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(picked->done, kelmtest::peerTimeout);
        // An engaged value marks a confirm. Leaving the picker in another way also finishes the
        // task, but with an empty value.
        QVERIFY(picked->value);
        QVERIFY(qAbs(picked->value->latitude - answer.latitude) < 1e-9);
        QVERIFY(qAbs(picked->value->longitude - answer.longitude) < 1e-9);
    }

    void dragMovesThePlaceAndBackLeavesNothing()
    {
        kittest::Window window(QSize(800, 900));
        const auto picked = watch(openMapPicker(GeoPoint{47.9191, 106.9175}));
        MapPickerScreen *picker = pickerOnTop(*window.navigator);
        QVERIFY(picker);
        MapView *map = picker->map();
        const QPoint middle = map->rect().center();
        QTest::mousePress(map, Qt::LeftButton, {}, middle);
        // In a move event no button changes, so the first button argument is NoButton, while the
        // held ones are listed as LeftButton. Without the latter the move would not read as a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(-100, 0)), map->mapToGlobal(QPointF(middle + QPoint(-100, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &move);
        QTest::mouseRelease(map, Qt::LeftButton, {}, middle + QPoint(-100, 0));
        // At zoom 14 the world is 256 * 2^14 = 4194304 pixels wide, so 100 pixels are about 0.0086
        // degrees of longitude. The test pins the direction, not the distance.
        QVERIFY(picker->currentMapCenter().longitude > 106.9175);  // dragged west: the place east of it
        // Popped without a confirm: the new centre is dropped and the task ends with no value.
        QVERIFY(window.navigator->pop());
        QTRY_VERIFY_WITH_TIMEOUT(picked->done, kelmtest::peerTimeout);
        QVERIFY(!picked->value);
    }

    void tilesOfTheViewComeFromTheTileHost()
    {
        kelmtest::FakeTileServer tiles;
        QVERIFY(tiles.start());
        kittest::Window window(QSize(800, 900), kelmtest::ScreenFixture::Prepare::world);
        // Set before the picker opens, so that its very first tiles are already asked from the
        // fake host.
        window.configure([&tiles](Config &config) {
            config.mapTileUrl = tiles.tileUrl();
            config.mapAttribution = u"© demo tiles"_s;
        });
        watch(openMapPicker(GeoPoint{47.9191, 106.9175}));
        MapPickerScreen *picker = pickerOnTop(*window.navigator);
        QVERIFY(picker);
        const QList<MapView::Tile> inView = picker->map()->tilesInView();
        // Guards the comparison below: with no tiles in view, two empty lists would be equal and
        // prove nothing.
        QVERIFY(inView.size() >= 4);
        QStringList expected;
        for (const MapView::Tile &tile : inView) {
            QCOMPARE(tile.z, 14);
            expected << u"%1/%2/%3"_s.arg(tile.z).arg(tile.x).arg(tile.y);
        }
        // Once the map holds as many tiles as are in view, the requests are through and the
        // server's list can be read.
        QTRY_COMPARE_WITH_TIMEOUT(picker->map()->heldTiles(), int(inView.size()), kelmtest::peerTimeout);
        QStringList asked = tiles.paths();
        // Tiles are asked for in no fixed order, so both lists are sorted. Their equality then
        // says that each tile in view was asked for once and no other was.
        asked.sort();
        expected.sort();
        QCOMPARE(asked, expected);
        for (const QByteArray &head : tiles.headers()) {
            // Header names may come in either case, hence the lower-casing before the search.
            QVERIFY(!head.toLower().contains("authorization"));
        }
    }

    void positionSources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");  // its translation key; none: the map moves
        QTest::newRow("nmea log") << u"nmea"_s << QString();
        QTest::newRow("none") << u"none"_s << u"location_services_disabled"_s;
        QTest::newRow("refused") << u"refused"_s << u"location_permission_denied"_s;
    }

    void positionSources()
    {
        QFETCH(QString, source);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString log = dir.filePath(u"route.nmea"_s);
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The position is in degrees and minutes: 4755.1324 is 47 degrees and 55.1324 / 60 =
        // 0.91887, so 47.91887; 10655.0542 is 106 + 55.0542 / 60 = 106.91757. These are the
        // numbers checked below. The second sentence repeats the place one second later.
        file.write(sentence("GPRMC,081500.00,A,4755.1324,N,10655.0542,E,0.0,0.0,161226,,,A"));
        file.write(sentence("GPRMC,081501.00,A,4755.1324,N,10655.0542,E,0.0,0.0,161226,,,A"));
        // Closing writes the buffered sentences out, so that the source finds them when it opens
        // the log by its path.
        file.close();
        kittest::Window window(QSize(800, 900));
        watch(openMapPicker(std::nullopt));
        MapPickerScreen *picker = pickerOnTop(*window.navigator);
        QVERIFY(picker);
        // A short glide and a short message keep the test quick; both are set before the position
        // is asked for.
        picker->map()->animation().setDuration(50);
        picker->messageTimer().setInterval(200);
        // The maker must be in place before getCurrentLocation(). Its return type is written out
        // because the two returns give different pointer types. For "nmea" the setting becomes
        // "nmea:" and the log's path; "none" is passed as it stands.
        picker->setPositionSourceMaker([source, log](QObject *owner) -> QGeoPositionInfoSource * {
            if (source == u"refused") {
                return new RefusingSource(owner);
            }
            return positionSourceFromSetting(source == u"nmea" ? u"nmea:"_s + log : source, owner);
        });
        picker->getCurrentLocation();
        if (message.isEmpty()) {
            // The zoom reaches its final value at the end of the glide, so the centre is compared
            // after that. The tolerance of 1e-4 degrees is about 11 metres.
            QTRY_COMPARE_WITH_TIMEOUT(picker->map()->zoom(), MapPickerScreen::positionZoom, kelmtest::peerTimeout);
            QVERIFY(qAbs(picker->currentMapCenter().latitude - 47.91887) < 1e-4);
            QVERIFY(qAbs(picker->currentMapCenter().longitude - 106.91757) < 1e-4);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(picker->message(), Lang::get(message), kelmtest::peerTimeout);
        // A failed position leaves the map as it was; the message is all that changes.
        QCOMPARE(picker->map()->zoom(), MapPickerScreen::startZoom);
        QTRY_COMPARE_WITH_TIMEOUT(picker->message(), QString(), kelmtest::peerTimeout);  // gone after its time
    }
};

KELM_TEST(TestMapPicker)
#include "tst_mapPicker.moc"
