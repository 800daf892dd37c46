/*
 * Draws a tiled map around a centre and zoom, moved by drag, wheel or call. Movements go through
 * setCamera(), which limits the zoom, asks for a repaint and reports the new camera. Painting
 * works out the tiles in view, draws the pictures held and fetches those not yet asked for; a
 * picture that arrives asks for another repaint. m_held and m_asked share the tile address as key
 * and must be emptied together.
 */
#include "components/map/mapView.h"

#include "components/map/webMercator.h"
#include "components/widgets/networkImageCache.h"
#include "core/detached.h"
#include "core/fonts.h"
#include "localize/lang.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int glideMs = 600;
constexpr int heldTileLimit = 400;  // a few screens of tiles; older ones are fetched again
const QColor landColour = QColor(0xEE, 0xEC, 0xE6);
const QColor gridColour = QColor(0xD0, 0xCD, 0xC4);

GeoPoint between(const GeoPoint &from, const GeoPoint &to, double t)
{
    return {from.latitude + (to.latitude - from.latitude) * t, from.longitude + (to.longitude - from.longitude) * t};
}

}  // namespace

MapView::MapView(GeoPoint center, double zoom, MapViewOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_center(center), m_zoom(zoom)
{
    setObjectName(u"mapView"_s);
    setMinimumSize(64, 64);
    m_glide.setDuration(glideMs);
    m_glide.setStartValue(0.0);
    m_glide.setEndValue(1.0);
    m_glide.setEasingCurve(QEasingCurve::InOutCubic);
    // One eased value from 0 to 1 drives both centre and zoom, so they arrive together.
    connect(&m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double t = value.toDouble();
        setCamera(between(m_glideFrom, m_glideTo, t), m_glideFromZoom + (m_glideToZoom - m_glideFromZoom) * t);
    });
}

void MapView::moveTo(GeoPoint center, double zoom)
{
    // A glide left running would pull the map away again at its next step.
    m_glide.stop();
    setCamera(center, zoom);
}

void MapView::animateTo(GeoPoint center, double zoom)
{
    // Stopping first makes the new glide start from where the map stands now, even halfway through
    // an earlier one.
    m_glide.stop();
    m_glideFrom = m_center;
    m_glideTo = center;
    m_glideFromZoom = m_zoom;
    // Limited here as well as in setCamera(), so that the glide ends at a zoom it can reach.
    // Gliding from 17 towards 20 with a limit of 18, the zoom would otherwise stand still after a
    // third of its way.
    m_glideToZoom = std::clamp(zoom, m_options.minZoom, m_options.maxZoom);
    if (m_glide.duration() <= 0) {
        setCamera(m_glideTo, m_glideToZoom);
        return;
    }
    m_glide.start();
}

void MapView::setCamera(GeoPoint center, double zoom)
{
    // The zoom is settled first because the centre is then converted at that zoom, to world pixels
    // and back.
    m_zoom = std::clamp(zoom, m_options.minZoom, m_options.maxZoom);
    m_center = webMercator::toGeo(webMercator::toWorld(center, m_zoom), m_zoom);
    update();
    Q_EMIT cameraMoved(m_center, m_zoom);
}

int MapView::tileZoom() const
{
    // The small addition absorbs rounding: a zoom of 14.9999999999 counts as 15 instead of falling
    // to 14.
    return int(std::floor(m_zoom + 1e-9));
}

QList<MapView::Tile> MapView::tilesInView() const
{
    const int z = tileZoom();
    // Tiles come at whole zooms and are stretched in between: zoom 15.5 uses level 15 at a scale
    // of about 1.41. Dividing half the widget by the scale expresses it in that level's pixels.
    const double scale = std::exp2(m_zoom - z);
    const QPointF middle = webMercator::toWorld(m_center, z);
    const QPointF half(width() / 2.0 / scale, height() / 2.0 / scale);
    const int last = (1 << z) - 1;
    // Rows stop at the top and bottom of the world. Columns stay unbounded here, as the map
    // repeats sideways, and are wrapped when the tile is added.
    const int top = std::max(0, int(std::floor((middle.y() - half.y()) / webMercator::tileSize)));
    const int bottom = std::min(last, int(std::floor((middle.y() + half.y()) / webMercator::tileSize)));
    const int left = int(std::floor((middle.x() - half.x()) / webMercator::tileSize));
    const int right = int(std::floor((middle.x() + half.x()) / webMercator::tileSize));
    QList<Tile> tiles;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // The remainder of a negative number is negative in C++, hence the second round. At
            // level 2, with 4 columns, x = -1 gives 3 and x = 4 gives 0.
            tiles.append({z, ((x % (last + 1)) + last + 1) % (last + 1), y});
        }
    }
    return tiles;
}

QString MapView::tileAddress(const Tile &tile) const
{
    QString address = m_options.tileUrl;
    address.replace(u"{z}"_s, QString::number(tile.z));
    address.replace(u"{x}"_s, QString::number(tile.x));
    address.replace(u"{y}"_s, QString::number(tile.y));
    return address;
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), landColour);
    paintTiles(painter);
    if (m_options.tileUrl.isEmpty()) {
        paintNote(painter, Lang::get(u"map_tiles_not_configured"_s));
    }
    paintAttribution(painter);
}

// Each tile of the view where it lies, its picture when held, else its grid square; tiles not
// asked for yet are fetched.
void MapView::paintTiles(QPainter &painter)
{
    const int z = tileZoom();
    const double scale = std::exp2(m_zoom - z);
    const QPointF middle = webMercator::toWorld(m_center, z);
    const double side = webMercator::tileSize * scale;
    const QList<Tile> tiles = tilesInView();
    // The spot in the widget where the world's top left corner falls, from which the boxes are
    // measured.
    const QPointF origin = QPointF(width() / 2.0, height() / 2.0) - middle * scale;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1);
    painter.setPen(gridColour);
    // A wrapped tile.x no longer tells where the tile lies on screen, so columns are counted from
    // the first one. This relies on tilesInView() listing each row from left to right and starting
    // at this same column.
    const int firstX = int(std::floor((middle.x() - width() / 2.0 / scale) / webMercator::tileSize));
    int column = 0;
    // No tile has row -1, so the first one starts a new row.
    int lastY = -1;
    for (const Tile &tile : tiles) {
        column = tile.y == lastY ? column + 1 : 0;
        lastY = tile.y;
        const QRectF box(origin.x() + (firstX + column) * side, origin.y() + tile.y * side, side, side);
        const QPixmap held = m_options.tileUrl.isEmpty() ? QPixmap() : m_held.value(tileAddress(tile));
        if (held.isNull()) {
            painter.drawRect(box);
        } else {
            painter.drawPixmap(box, held, QRectF(held.rect()));
        }
    }
    if (!m_options.tileUrl.isEmpty()) {
        // Asking while painting limits the fetches to tiles that have come into view.
        fetchMissing(tiles);
    }
}

void MapView::paintNote(QPainter &painter, const QString &note)
{
    painter.setFont(appFont(14, QFont::Medium));
    const QRect box = painter.fontMetrics().boundingRect(note).adjusted(-12, -8, 12, 8);
    // Only the size of the measured box is used, since its position is relative to the text's
    // baseline.
    const QRect placed(QPoint((width() - box.width()) / 2, 16), box.size());
    painter.fillRect(placed, QColor(255, 255, 255, 230));
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(placed, Qt::AlignCenter, note);
}

void MapView::paintAttribution(QPainter &painter)
{
    if (m_options.attribution.isEmpty()) {
        return;
    }
    painter.setFont(appFont(11));
    const QRect box = painter.fontMetrics().boundingRect(m_options.attribution).adjusted(-6, -3, 6, 3);
    const QRect placed(QPoint(0, height() - box.height()), box.size());
    painter.fillRect(placed, QColor(255, 255, 255, 210));
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(placed, Qt::AlignCenter, m_options.attribution);
}

void MapView::fetchMissing(const QList<Tile> &tiles)
{
    for (const Tile &tile : tiles) {
        if (!m_asked.contains(tileAddress(tile))) {
            // Marked before the fetch starts, so repaints during the wait do not ask for the tile
            // again.
            m_asked.insert(tileAddress(tile));
            detached(fetch(tile), this);
        }
    }
}

QCoro::Task<void> MapView::fetch(Tile tile)
{
    // The widget may be destroyed during the wait, so the guard is checked before any member is
    // touched.
    const QPointer<MapView> self(this);
    const QString address = tileAddress(tile);
    const QByteArray bytes = co_await NetworkImageCache::fetch(QUrl(address));
    if (!self || bytes.isEmpty()) {
        co_return;
    }
    QPixmap picture;
    if (!picture.loadFromData(bytes)) {
        co_return;
    }
    // A full store is emptied whole. The marks go with the pictures, otherwise dropped tiles would
    // still count as asked for and not be fetched when next in view.
    if (m_held.size() >= heldTileLimit) {
        m_held.clear();
        m_asked.clear();
    }
    m_held.insert(address, picture);
    // Marked again because the clearing above may have removed this tile's own mark.
    m_asked.insert(address);
    update();
    Q_EMIT tileArrived();
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The drag takes over from a glide, whose steps would otherwise move the map under the
    // pointer.
    m_glide.stop();
    m_dragFrom = event->position();
    // Moves are measured from this starting point and not from the previous event, so rounding
    // does not build up during a drag.
    m_dragCenter = webMercator::toWorld(m_center, m_zoom);
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom) {
        return;
    }
    const QPointF moved = event->position() - *m_dragFrom;
    // The map follows the pointer, so the centre goes the other way: dragging 100 pixels right
    // moves it 100 world pixels left.
    setCamera(webMercator::toGeo(m_dragCenter - moved, m_zoom), m_zoom);
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom.reset();
    }
}

// A wheel notch zooms one step about the centre, gliding.
void MapView::wheelEvent(QWheelEvent *event)
{
    const int notch = event->angleDelta().y();
    if (notch == 0) {
        return;
    }
    // During a glide the next notch counts from the zoom it is heading for, not the one it is
    // passing. Two quick notches up from 15 aim at 16 and then 17.
    const double target = std::round(m_glide.state() == QAbstractAnimation::Running ? m_glideToZoom : m_zoom);
    // Only the direction of the turn counts, not its size; animateTo() keeps the target within the
    // limits.
    animateTo(m_center, target + (notch > 0 ? 1 : -1));
    event->accept();
}
