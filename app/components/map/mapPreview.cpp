/*
 * Stacks a map and its coordinates in a column, lays a pin over the map and opens a web search
 * when the whole is clicked. The point only places the map; the label, the accessible name and the
 * link are made from the two texts. Callers therefore pass a point and texts that agree, both at
 * construction and in setPoint().
 */
#include "components/map/mapPreview.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/map/mapView.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/utils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The pin, its foot on the middle of the map.
class MapPreviewPin : public QWidget {
public:
    // No layout holds the pin, so it watches its parent's events and covers the parent at each
    // resize. The parent must not be null.
    explicit MapPreviewPin(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(u"deliveryLocation"_s);
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            setGeometry(static_cast<QWidget *>(watched)->rect());
        }
        // The event goes on to the map, which still has to handle its own resize.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = 36;
        // The box ends at the middle, so the foot and not the centre marks the place. On a map of
        // 200 by 100 it spans 82 to 118 across and 14 to 50 down.
        const QRectF pin(width() / 2.0 - side / 2, height() / 2.0 - side, side, side);
        Icons::paint(painter, pin, Icons::location, side, kitColors::destructive);
    }
};

}  // namespace

MapPreview::MapPreview(GeoPoint point, QString latitudeText, QString longitudeText, int mapHeight, QWidget *parent)
    : QWidget(parent), m_latitude(std::move(latitudeText)), m_longitude(std::move(longitudeText))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const Config &config = Config::current();
    m_map = new MapView(point, zoom, {.tileUrl = config.mapTileUrl, .attribution = config.mapAttribution});
    m_map->setFixedHeight(mapHeight);
    // The preview is tapped as a whole; the map itself does not move.
    m_map->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The map owns the pin, which takes its geometry from the map's next resize.
    new MapPreviewPin(m_map);
    column->addWidget(m_map);
    m_coordinates = new MyText(m_latitude + u", "_s + m_longitude, {.fontSize = 12, .textAlign = Qt::AlignHCenter});
    column->addWidget(m_coordinates);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_coordinates->text());
}

QString MapPreview::searchLink(const QString &host, const QString &latitude, const QString &longitude)
{
    QUrl url(host);
    QString path = url.path();
    // Trailing slashes are dropped so that the join gives exactly one: paths "/x" and "/x/" both
    // become "/x/maps/search/", and an empty path becomes "/maps/search/".
    while (path.endsWith(u'/')) {
        path.chop(1);
    }
    url.setPath(path + u"/maps/search/"_s);
    QUrlQuery query;
    query.addQueryItem(u"api"_s, u"1"_s);
    query.addQueryItem(u"query"_s, latitude + u',' + longitude);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString MapPreview::searchLink() const
{
    return searchLink(Config::current().mapSearchHost, m_latitude, m_longitude);
}

void MapPreview::setPoint(GeoPoint point, QString latitudeText, QString longitudeText)
{
    m_latitude = std::move(latitudeText);
    m_longitude = std::move(longitudeText);
    // The map jumps without a glide, and returns to the preview's fixed zoom.
    m_map->moveTo(point, zoom);
    m_coordinates->setText(m_latitude + u", "_s + m_longitude);
    setAccessibleName(m_coordinates->text());
}

void MapPreview::setMapHeight(int mapHeight)
{
    m_map->setFixedHeight(mapHeight);
}

void MapPreview::mouseReleaseEvent(QMouseEvent *event)
{
    // A widget keeps receiving the mouse after a press, so the release may come from outside it.
    // Dragging off the preview before letting go thus cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        detached(openLink(), this);
    }
    QWidget::mouseReleaseEvent(event);
}

QCoro::Task<void> MapPreview::openLink()
{
    // The link is worked out before the wait, so a setPoint() meanwhile does not change what is
    // being opened. No member is read after it.
    const bool opened = co_await Utils::launchURL(searchLink());
    if (!opened) {
        co_await showInfoDialog(u"Could not launch maps"_s);
    }
}
