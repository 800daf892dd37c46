/*
 * Lets the user choose a coordinate by sliding a map beneath a fixed pin. The answer comes from
 * one piece of state, the held centre: it starts at the given or default place, follows the map's
 * cameraMoved signal, and is popped through the root navigator by the tick. Locating is indirect:
 * the position source reports asynchronously, the map is animated to that place, and the centre is
 * left to follow by the same signal. openMapPicker wraps the page and turns the popped value back
 * into an optional place.
 */
#include "widgets/restaurant/branch/mapPickerScreen.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/map/mapView.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/branch.h"

#include <QDebug>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int pinHeight = 50;
constexpr int positionTimeoutMs = 15000;
const QColor pinRed = QColor(0xE5, 0x39, 0x35);

// The pin over the middle of the map, its tip on the middle; it lets every touch through.
class MapPin : public QWidget {
public:
    explicit MapPin(QWidget *parent) : QWidget(parent)
    {
        // Without this the pin would swallow drags and taps that begin on it, since it lies on top
        // of the map.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(pinHeight, pinHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Icons::paint(painter, QRectF(rect()), Icons::location, pinHeight, pinRed);
    }
};

GeoPoint defaultCentre()
{
    return {branchDefaults::latitude.toDouble(), branchDefaults::longitude.toDouble()};
}

}  // namespace

QGeoPositionInfoSource *positionSourceFromSetting(const QString &setting, QObject *parent)
{
    if (setting == u"system") {
        return QGeoPositionInfoSource::createDefaultSource(parent);
    }
    if (setting.startsWith(u"nmea:")) {
        // The path is what follows the five characters of the prefix, so "nmea:/tmp/a.log" opens
        // /tmp/a.log; a missing file counts as no source.
        auto *log = new QFile(setting.mid(5));
        if (!log->exists()) {
            delete log;
            return nullptr;
        }
        auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
        // The source reads from the log for as long as it runs, so the file becomes its child and
        // is deleted with it, not before.
        log->setParent(source);
        source->setDevice(log);
        return source;
    }
    return nullptr;
}

MapPickerScreen::MapPickerScreen(std::optional<GeoPoint> start, QWidget *parent)
    : QWidget(parent), m_currentMapCenter(start.value_or(defaultCentre()))
{
    setObjectName(u"mapPickerScreen"_s);
    setAutoFillBackground(true);
    // The setting is read when a source is first needed, not here; until then
    // setPositionSourceMaker can still replace this maker.
    m_makeSource = [](QObject *owner) { return positionSourceFromSetting(Config::current().positionSource, owner); };
    m_confirm = new MyIconButton({.icon = Icons::tick,
                                  .padding = QMargins(12, 12, 12, 12),
                                  .onTap = [this] {
                                      if (Navigator *navigator = Navigator::root()) {
                                          navigator->pop(QVariant::fromValue(m_currentMapCenter));
                                      }
                                  }});
    m_confirm->setObjectName(u"btn-map-confirm"_s);
    m_bar = new PageAppBar({.actions = {m_confirm}});
    const Config &config = Config::current();
    m_map = new MapView(m_currentMapCenter, startZoom, {.tileUrl = config.mapTileUrl, .attribution = config.mapAttribution});
    connect(m_map, &MapView::cameraMoved, this, [this](GeoPoint center) { m_currentMapCenter = center; });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_map, 1);
    // Pin, locate button and message are children of the map but sit in no layout, so
    // placeOverlays has to position them by hand.
    m_pin = new MapPin(m_map);
    m_locate = new MyIconButton({.icon = Icons::myLocation,
                                 .iconColor = QColor(0x33, 0x33, 0x33),
                                 .padding = QMargins(16, 16, 16, 16),
                                 .onTap = [this] { getCurrentLocation(); },
                                 .backgroundColor = Qt::white,
                                 .borderRadius = 28,
                                 .elevation = 4},
                                m_map);
    m_locate->setObjectName(u"btn-map-locate"_s);
    m_message = new MyText(QString(), {.fontSize = 14, .color = QColor(Qt::white), .textAlign = Qt::AlignCenter}, m_map);
    m_message->setAutoFillBackground(true);
    QPalette dark = m_message->palette();
    dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    m_message->setPalette(dark);
    m_message->hide();
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(messageMs);
    connect(&m_messageTimer, &QTimer::timeout, m_message, &QWidget::hide);
    screen::translated(this, [this] { retranslate(); });
}

QString MapPickerScreen::message() const
{
    // isVisible is false while the page itself is not on screen, so a running timer also counts as
    // showing.
    return m_message->isVisible() || m_messageTimer.isActive() ? m_message->text() : QString();
}

void MapPickerScreen::retranslate()
{
    m_bar->setTitle(Lang::get(u"select_location"_s));
    m_confirm->setAccessibleName(Lang::get(u"confirm"_s));
    m_locate->setAccessibleName(Lang::get(u"select_location"_s));
}

void MapPickerScreen::getCurrentLocation()
{
    // The source is made on first use and kept, so its signals are connected once. A failed
    // attempt leaves it null, and the next tap tries again.
    if (!m_source) {
        m_source = m_makeSource ? m_makeSource(this) : nullptr;
        if (!m_source) {
            showMessage(Lang::get(u"location_services_disabled"_s));
            return;
        }
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &MapPickerScreen::moveToPosition);
        connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
            // Refused access is told to the user; other errors, such as no position within the 15
            // seconds, are just logged and leave the map where it is.
            if (error == QGeoPositionInfoSource::AccessError) {
                showMessage(Lang::get(u"location_permission_denied"_s));
                return;
            }
            qDebug().noquote() << u"Error getting current location: "_s << error;
        });
    }
    m_source->requestUpdate(positionTimeoutMs);
}

void MapPickerScreen::moveToPosition(const QGeoPositionInfo &position)
{
    const QGeoCoordinate at = position.coordinate();
    if (!at.isValid()) {
        qDebug().noquote() << u"Error getting current location: "_s << u"no coordinate"_s;
        return;
    }
    // The held centre is not set here; it changes through cameraMoved, so it stays tied to what
    // the map reports.
    m_map->animateTo({at.latitude(), at.longitude()}, positionZoom);
}

void MapPickerScreen::showMessage(const QString &text)
{
    m_message->setText(text);
    m_message->show();
    m_message->raise();
    placeOverlays();
    // Starting a running timer restarts it, so a second message gets its full 4 seconds even while
    // the first is still up.
    m_messageTimer.start();
}

void MapPickerScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

void MapPickerScreen::placeOverlays()
{
    const QRect area = m_map->rect();
    // The tip marks the middle, so the pin sits wholly above it. On a 400 by 600 map the centre is
    // (199, 299): the pin moves to (174, 249) and covers rows 249 to 298.
    m_pin->move(area.center().x() - pinHeight / 2, area.center().y() - pinHeight);
    const QSize button = m_locate->sizeHint();
    m_locate->setGeometry(area.right() - 20 - button.width(), area.bottom() - 30 - button.height(), button.width(),
                          button.height());
    // Leaves 16 pixels at each side, up to 480 wide: a 400 wide map gives 368 at x = 16, a 600
    // wide one 480 at x = 60. The message starts 64 above the button's top and is 48 high, so it
    // clears the button by 16.
    const int width = std::min(area.width() - 32, 480);
    m_message->setGeometry((area.width() - width) / 2, area.bottom() - 30 - button.height() - 64, width, 48);
}

QCoro::Task<std::optional<GeoPoint>> openMapPicker(std::optional<GeoPoint> start)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    const QVariant picked = co_await navigator->push(new MapPickerScreen(start));
    // A page left without the tick yields a value holding no GeoPoint, which becomes none rather
    // than a made-up place.
    if (!picked.canConvert<GeoPoint>()) {
        co_return std::nullopt;
    }
    co_return picked.value<GeoPoint>();
}
