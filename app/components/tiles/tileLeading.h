#pragma once
// The leading box of a list row: a rounded square with a kind-dependent margin, holding an SVG,
// an icon, a picture (shipped or from the network, optionally with a badge), a check box, a
// spinner or a caller's widget.

#include "components/tiles/defaultTileOptions.h"

#include <QPixmap>
#include <QWidget>

class SvgIcon;

class TileLeading : public QWidget {
    Q_OBJECT
public:
    TileLeading(const DefaultTileOptions &options, const TileMetrics &metrics,
                QWidget *parent = nullptr);

    // The square box inside the widget.
    QRectF box() const;
    // A picture has arrived (shipped or downloaded).
    bool hasPicture() const { return !m_picture.isNull(); }
    // A shipped SVG leading shows another of the shipped icons (by name, as the options give it).
    void setSvg(const QString &name);

Q_SIGNALS:
    void pictureLoaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place(QWidget *child, qreal side);
    void fetch(const QString &address, QPixmap *target);
    void paintPicture(QPainter &painter, const QRectF &area) const;
    void paintBadge(QPainter &painter) const;

    DefaultTileOptions m_options;
    TileMetrics m_metrics;
    QPixmap m_picture;
    QPixmap m_badge;
    SvgIcon *m_svg = nullptr;  // the shipped SVG, when that is what it shows
};
