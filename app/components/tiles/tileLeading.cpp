/*
 * Fills the leading box in one of two ways, chosen by the leading type: SVGs, the spinner and a
 * caller's widget become child widgets in the constructor, while icons, check boxes and pictures
 * are drawn in paintEvent(). Downloads go through fetch(), which writes m_picture or m_badge when
 * the bytes arrive and asks for a repaint; until then painting does without them. Both ways take
 * their geometry from box().
 */
#include "components/tiles/tileLeading.h"

#include "components/widgets/circularProgress.h"
#include "components/widgets/networkImageCache.h"
#include "components/widgets/svgIcon.h"
#include "core/detached.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace {

constexpr qreal tileSvgSize = 24;
constexpr qreal tileSvgPadding = 5;
constexpr qreal tileIconSize = 20;
constexpr qreal tileBadgeSide = 24;

// `pixmap` scaled to cover `area`, its overflow cut off evenly.
void drawLeadingCovering(QPainter &painter, const QRectF &area, const QPixmap &pixmap)
{
    const QSizeF scaled = QSizeF(pixmap.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    // Converts from scaled size back to the pixmap's own pixels. A 200 x 100 pixmap on a 50 x 50
    // area scales to 100 x 50, so the factor is 2 and the source is the middle square: x = 50, y =
    // 0, 100 x 100. The lower bound of 1 keeps the division defined.
    const qreal factor = pixmap.width() / qMax<qreal>(scaled.width(), 1);
    const QRectF source((scaled.width() - area.width()) / 2 * factor,
                    (scaled.height() - area.height()) / 2 * factor, area.width() * factor,
                    area.height() * factor);
    painter.drawPixmap(area, pixmap, source);
}

QString shippedSvgPath(const QString &name)
{
    return QStringLiteral("assets/icons/%1.svg").arg(name);
}

}  // namespace

TileLeading::TileLeading(const DefaultTileOptions &options, const TileMetrics &metrics,
                         QWidget *parent)
    : QWidget(parent), m_options(options), m_metrics(metrics)
{
    const QMarginsF &margin = metrics.leadingMargin;
    setFixedSize(qRound(metrics.leadingWidth),
                 qRound(metrics.leadingSide + margin.top() + margin.bottom()));
    switch (options.leadingType) {
    case LeadingType::svg:
        // Only the shipped SVG is remembered in m_svg, so setSvg() does nothing for the other
        // kinds.
        m_svg = new SvgIcon(shippedSvgPath(options.svg), false, tileSvgSize, tileSvgPadding, this);
        place(m_svg, tileSvgSize);
        break;
    case LeadingType::svgNetwork:
        place(new SvgIcon(options.svg, true, tileSvgSize, tileSvgPadding, this), tileSvgSize);
        break;
    case LeadingType::loading:
        // The usual spinner at 0.6 of its size.
        place(new CircularProgress(36 * 0.6, 4 * 0.6, std::nullopt, this), 36 * 0.6);
        break;
    case LeadingType::widget:
        if (options.leadingElement) {
            // The caller's widget becomes a child and is thereby owned by this one. Unlike the
            // children that place() centres at their own size, it fills the whole box, and it must
            // be shown again after the change of parent.
            options.leadingElement->setParent(this);
            const QRectF area = box();
            options.leadingElement->setGeometry(area.toRect());
            options.leadingElement->show();
        }
        break;
    case LeadingType::image:
        if (!options.image.isEmpty()) {
            m_picture = QPixmap(QStringLiteral(":/assets/images/") + options.image);
        }
        break;
    case LeadingType::networkImage:
    case LeadingType::networkImageFilled:
    case LeadingType::networkImageTyped:
        fetch(options.image, &m_picture);
        if (options.leadingType == LeadingType::networkImageTyped) {
            // Picture and badge load independently and may arrive in either order. The targets are
            // members, so their addresses hold for as long as this widget exists.
            fetch(options.badgeImage, &m_badge);
        }
        break;
    default:
        break;
    }
    // The stored copy gives up these pointers: nothing reads them after the constructor, and a
    // kept leadingElement would dangle once that widget is deleted.
    m_options.leadingElement = nullptr;
    m_options.trailing = nullptr;
}

QRectF TileLeading::box() const
{
    const QMarginsF &margin = m_metrics.leadingMargin;
    return {margin.left(), margin.top(), m_metrics.leadingSide, m_metrics.leadingSide};
}

void TileLeading::setSvg(const QString &name)
{
    if (m_svg) {
        m_options.svg = name;
        m_svg->setPath(shippedSvgPath(name));
    }
}

void TileLeading::place(QWidget *child, qreal side)
{
    QRectF area(0, 0, side, side);
    // A side of 24 in a box of 40 that starts at 8 is centred on 28 and so runs from 16 to 40.
    area.moveCenter(box().center());
    child->setGeometry(area.toRect());
    child->show();
}

void TileLeading::fetch(const QString &address, QPixmap *target)
{
    if (address.isEmpty()) {
        return;
    }
    detached(NetworkImageCache::fetch(QUrl(address)), this, [this, target](const QByteArray &bytes) {
        QPixmap pixmap;
        // An empty or undecodable answer leaves the target as it was, with no repaint and no
        // signal.
        if (!bytes.isEmpty() && pixmap.loadFromData(bytes)) {
            *target = pixmap;
            update();
            // Also emitted for the badge, so hasPicture() can still be false when it arrives.
            Q_EMIT pictureLoaded();
        }
    });
}

void TileLeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = box();
    const qreal radius = m_options.leadingRadius;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_options.leadingBackgroundColor);
    // Drawn for every leading type; child widgets and the drawing below come on top of it.
    painter.drawRoundedRect(area, radius, radius);

    switch (m_options.leadingType) {
    case LeadingType::icon:
        if (m_options.icon) {
            Icons::paint(painter, area, *m_options.icon, tileIconSize, m_options.iconColor);
        }
        break;
    case LeadingType::checkBox:
        Icons::paint(painter, area, m_options.ticked ? Icons::tickSquare : Icons::emptySquare,
                     tileIconSize, m_options.iconColor);
        break;
    case LeadingType::image:
        paintPicture(painter, area.marginsRemoved(QMarginsF(4, 4, 4, 4)));
        break;
    case LeadingType::networkImage:
        // This goes by the address and not by the download: while a picture is on its way only the
        // background colour shows.
        if (m_options.image.isEmpty()) {
            painter.setBrush(QColor(0, 0, 0, 26));  // black at 10 % stands in for the picture
            painter.drawRoundedRect(area, radius, radius);
        }
        paintPicture(painter, area);
        break;
    case LeadingType::networkImageFilled:
        paintPicture(painter, area);
        break;
    case LeadingType::networkImageTyped:
        paintPicture(painter, area.marginsRemoved(QMarginsF(3, 3, 3, 3)));
        paintBadge(painter);
        break;
    default:
        break;
    }
}

void TileLeading::paintPicture(QPainter &painter, const QRectF &area) const
{
    if (m_picture.isNull()) {
        return;
    }
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(area, m_options.leadingRadius, m_options.leadingRadius);
    // The clip has to end with restore(): the badge is painted after the picture and reaches
    // outside this area, so it would be cut off.
    painter.setClipPath(clip);
    drawLeadingCovering(painter, area, m_picture);
    painter.restore();
}

void TileLeading::paintBadge(QPainter &painter) const
{
    QRectF badge(0, 0, tileBadgeSide, tileBadgeSide);
    // The centre lies 4 pixels in from the box's corner. For a corner at (48, 48) that is (44,
    // 44), and the badge of 24 reaches to 56, 8 pixels beyond the box.
    badge.moveCenter(box().bottomRight() - QPointF(4, 4));
    painter.save();
    painter.setPen(QPen(m_options.backgroundColor.value_or(kitColors::paleGrey), 2));
    painter.setBrush(m_options.badgeColor);
    // The circle is one pixel larger all round and its pen is 2 wide, so the ring covers the radii
    // from 12 to 14, just outside the badge picture of radius 12.
    painter.drawEllipse(badge.adjusted(-1, -1, 1, 1));
    // The icon stands in for as long as there is no badge picture, including while it loads.
    if (!m_badge.isNull()) {
        QPainterPath clip;
        clip.addEllipse(badge);
        painter.setClipPath(clip);
        drawLeadingCovering(painter, badge, m_badge);
    } else if (m_options.icon) {
        Icons::paint(painter, badge, *m_options.icon, 14, m_options.iconColor);
    }
    painter.restore();
}
