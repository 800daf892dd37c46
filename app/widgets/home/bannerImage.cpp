/*
 * Paints a white rounded box and over it the picture the shared cache gives for this address, size
 * and radius. While the cache has none the box stays white, and the cache's ready signal for the
 * same address brings the repaint.
 */
#include "widgets/home/bannerImage.h"

#include "components/widgets/decodedImageCache.h"

#include <QPainter>
#include <QPainterPath>

BannerImage::BannerImage(const QString &url, qreal radius, QWidget *parent)
    : QWidget(parent), m_url(url), m_radius(radius)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this,
            [this](const QString &ready) {
                if (ready == m_url) {
                    update();
                }
            });
}

bool BannerImage::isLoaded() const
{
    return !m_url.isEmpty()
           && !DecodedImageCache::instance().pixmap(QUrl(m_url), size(), {.radius = m_radius}).isNull();
}

void BannerImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(rect(), m_radius, m_radius);
    painter.fillPath(box, Qt::white);
    // The white box is already painted, so without an address or an area it is all that shows.
    if (m_url.isEmpty() || width() <= 0 || height() <= 0) {
        return;
    }
    const QPixmap picture = DecodedImageCache::instance().pixmap(QUrl(m_url), size(), {.radius = m_radius});
    if (!picture.isNull()) {
        painter.drawPixmap(rect(), picture);
    }
}
