#pragma once
// A street map of XYZ raster tiles: the tiles of the view are fetched from the tile address
// (a template with {z}, {x} and {y}) through the network image cache, which sends them no
// sign-in, and painted in Web-Mercator; a drag moves the map, the wheel zooms it a step, and
// moves from code can glide. Without a tile address it paints a plain grid with a note that
// map tiles are not configured. The tile host's attribution is shown in the corner.

#include "components/map/geoPoint.h"

#include <QCoroTask>
#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

struct MapViewOptions {
    QString tileUrl{};  // empty: no tiles
    QString attribution{};
    double minZoom = 2;
    double maxZoom = 19;
};

class MapView : public QWidget {
    Q_OBJECT
public:
    struct Tile {
        int z = 0;
        int x = 0;
        int y = 0;
        bool operator==(const Tile &) const = default;
    };

    MapView(GeoPoint center, double zoom, MapViewOptions options, QWidget *parent = nullptr);

    GeoPoint center() const { return m_center; }
    double zoom() const { return m_zoom; }
    // Moves at once, or glides there over the animation's duration.
    void moveTo(GeoPoint center, double zoom);
    void animateTo(GeoPoint center, double zoom);
    QVariantAnimation &animation() { return m_glide; }

    // The tiles that cover the view now (at the whole zoom the view draws), and their address.
    QList<Tile> tilesInView() const;
    QString tileAddress(const Tile &tile) const;
    // Tiles fetched and decoded so far.
    int heldTiles() const { return int(m_held.size()); }

Q_SIGNALS:
    // Every move of the map: a drag, a zoom, a glide's step.
    void cameraMoved(GeoPoint center, double zoom);
    void tileArrived();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void setCamera(GeoPoint center, double zoom);
    int tileZoom() const;
    void paintTiles(QPainter &painter);
    void paintNote(QPainter &painter, const QString &note);
    void paintAttribution(QPainter &painter);
    void fetchMissing(const QList<Tile> &tiles);
    QCoro::Task<void> fetch(Tile tile);

    MapViewOptions m_options;
    GeoPoint m_center;
    double m_zoom;
    QHash<QString, QPixmap> m_held;  // by tile address
    QSet<QString> m_asked;           // fetched or on their way (a failed tile is not asked again)
    std::optional<QPointF> m_dragFrom;
    QPointF m_dragCenter;  // the world pixel of the centre when the drag began
    QVariantAnimation m_glide;
    GeoPoint m_glideFrom;
    GeoPoint m_glideTo;
    double m_glideFromZoom = 0;
    double m_glideToZoom = 0;
};
