/*
 * Loads, decodes and keeps pictures for painting. A miss in pixmap marks the key as loading and
 * queues a fetch; its bytes go to decode, which works on a pool thread, and finish, back on the
 * object's thread, moves the key from loading to either the pixmaps or the failures. Then ready
 * tells the painters to ask again. The pool thread works on its own copies and touches only the
 * two atomic counters of the cache.
 */
#include "components/widgets/decodedImageCache.h"

#include "components/widgets/networkImageCache.h"
#include "core/detached.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Every field of the look is part of the key; a field left out would let two different looks share
// one pixmap. The address stands first because finish cuts it out again for the ready signal.
QString decodedImageKey(const QUrl &url, QSize size, const DecodedImageCache::Look &look)
{
    return QStringLiteral("%1|%2x%3|%4|%5|%6|%7")
        .arg(url.toString())
        .arg(size.width())
        .arg(size.height())
        .arg(static_cast<int>(look.fit))
        .arg(look.tint.isValid() ? look.tint.name(QColor::HexArgb) : QString())
        .arg(look.radius)
        .arg(static_cast<int>(look.shade));
}

bool looksLikeSvg(const QByteArray &bytes)
{
    // Only the start is searched, which leaves room for an XML declaration or comment before the
    // tag without scanning a whole photo.
    return bytes.left(512).contains("<svg");
}

// The result has the full requested size, with transparent margins where the drawing doesn't
// reach. A 24×48 drawing in 100×100 becomes 50×100 at x = 25 for contain, or 100×200 at y = −50
// for cover, cut off by the image's edges.
QImage renderSvgImage(const QByteArray &bytes, QSize size, DecodedImageCache::Fit fit)
{
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid()) {
        return {};
    }
    QSizeF natural = renderer.defaultSize();
    // A drawing without a usable size of its own is given the target's, so it has proportions to
    // scale by.
    if (natural.isEmpty()) {
        natural = size;
    }
    const Qt::AspectRatioMode mode = fit == DecodedImageCache::Fit::cover
                                         ? Qt::KeepAspectRatioByExpanding
                                         : Qt::KeepAspectRatio;
    const QSizeF drawn = natural.scaled(size, mode);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF((size.width() - drawn.width()) / 2,
                                            (size.height() - drawn.height()) / 2),
                                    drawn));
    return image;
}

// Contain returns an image that may be smaller than asked: 400×200 into 100×100 gives 100×50.
// Cover scales the same picture to 200×100 and cuts 100×100 out from x = 50.
QImage scaleRasterImage(const QByteArray &bytes, QSize size, DecodedImageCache::Fit fit)
{
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        return {};
    }
    if (fit == DecodedImageCache::Fit::contain) {
        return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    const QImage covered = image.scaled(size, Qt::KeepAspectRatioByExpanding,
                                        Qt::SmoothTransformation);
    return covered.copy((covered.width() - size.width()) / 2,
                        (covered.height() - size.height()) / 2, size.width(), size.height());
}

// The shade and the rounded corners drawn into the image.
QImage finishDecodedImage(QImage image, const DecodedImageCache::Look &look)
{
    // The compositing below needs an alpha channel, which a decoded photo may lack.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.shade != ImageShade::none) {
        const QRectF all = image.rect();
        // The gradient runs from the edge to the middle of the image; past that its last, fully
        // transparent colour continues, so the other half stays unshaded.
        QLinearGradient shade = look.shade == ImageShade::fromBottom
                                    ? QLinearGradient(all.bottomLeft(), QPointF(all.left(), all.center().y()))
                                    : QLinearGradient(all.topLeft(), QPointF(all.center().x(), all.top()));
        shade.setColorAt(0, QColor(0, 0, 0, 110));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(all, shade);
    }
    if (look.radius > 0) {
        QImage mask(image.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter corners(&mask);
        corners.setRenderHint(QPainter::Antialiasing);
        corners.setPen(Qt::NoPen);
        corners.setBrush(Qt::black);
        corners.drawRoundedRect(QRectF(mask.rect()), look.radius, look.radius);
        // Painting on the mask has to end before the mask is drawn as a source.
        corners.end();
        // DestinationIn keeps the picture only as far as the mask is opaque, so the corners turn
        // transparent with smooth edges. It comes after the shade so that the shade is rounded
        // too.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, mask);
    }
    return image;
}

// Runs on the thread pool.
QImage decodeImageBytes(const QByteArray &bytes, QSize size, DecodedImageCache::Look look)
{
    QImage image = looksLikeSvg(bytes) ? renderSvgImage(bytes, size, look.fit)
                                       : scaleRasterImage(bytes, size, look.fit);
    if (image.isNull()) {
        return image;
    }
    if (look.tint.isValid()) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // SourceIn replaces the colours but keeps each pixel's alpha. Tinting precedes the shade,
        // which would otherwise be recoloured with the picture.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), look.tint);
    }
    if (look.radius > 0 || look.shade != ImageShade::none) {
        image = finishDecodedImage(std::move(image), look);
    }
    return image;
}

}  // namespace

DecodedImageCache &DecodedImageCache::instance()
{
    // Never deleted, so its pixmaps are not destroyed during static cleanup, after the application
    // object has gone.
    static DecodedImageCache *cache = new DecodedImageCache;
    return *cache;
}

QPixmap DecodedImageCache::pixmap(const QUrl &url, QSize size, const Look &look)
{
    if (size.isEmpty()) {
        return {};
    }
    const QString key = decodedImageKey(url, size, look);
    if (const QPixmap *held = m_pixmaps.object(key)) {
        return *held;
    }
    if (!m_loading.contains(key) && !m_failed.contains(key)) {
        // Marked before the load is queued, so further paints asking for the same key don't start
        // a second one.
        m_loading.insert(key);
        // Started from the event loop, not inside the paint that asked.
        QMetaObject::invokeMethod(
            this,
            [this, key, url, size, look] {
                detached(NetworkImageCache::fetch(url), this,
                         [this, key, size, look](const QByteArray &bytes) { decode(key, bytes, size, look); });
            },
            Qt::QueuedConnection);
    }
    return {};
}

bool DecodedImageCache::hasFailed(const QUrl &url, QSize size, const Look &look) const
{
    return m_failed.contains(decodedImageKey(url, size, look));
}

// Keys still loading are kept: their loads run on and report through finish, which may store a
// pixmap after the clear.
void DecodedImageCache::clear()
{
    m_pixmaps.clear();
    m_failed.clear();
    m_decodes.storeRelaxed(0);
    m_uiThreadDecodes.storeRelaxed(0);
}

void DecodedImageCache::setMaxBytes(qint64 bytes)
{
    // Costs are counted in KiB, so 10 MiB becomes 10240; anything under 1 KiB still gives a limit
    // of 1.
    m_pixmaps.setMaxCost(static_cast<qsizetype>(qMax<qint64>(1, bytes / 1024)));
}

void DecodedImageCache::decode(const QString &key, const QByteArray &bytes, QSize size,
                               const Look &look)
{
    if (bytes.isEmpty()) {
        finish(key, QImage());
        return;
    }
    QAtomicInt *decodes = &m_decodes;
    QAtomicInt *uiThreadDecodes = &m_uiThreadDecodes;
    QThread *uiThread = thread();
    auto *watcher = new QFutureWatcher<QImage>(this);
    // Connected before the future is set, so a decode that ends at once is not missed.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key] {
        finish(key, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([bytes, size, look, decodes, uiThreadDecodes, uiThread] {
        decodes->ref();
        if (QThread::currentThread() == uiThread) {
            uiThreadDecodes->ref();
        }
        return decodeImageBytes(bytes, size, look);
    }));
}

// Both outcomes take the key out of loading and emit ready. A failed key stays in m_failed, which
// stops pixmap from trying it again until clear.
void DecodedImageCache::finish(const QString &key, QImage image)
{
    m_loading.remove(key);
    if (image.isNull()) {
        m_failed.insert(key);
    } else {
        // The cost is at least 1, so that tiny icons count towards the limit too; a 200×200 image
        // of four bytes a pixel costs 156. The cache owns the pixmap from here on.
        const qsizetype kib = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
        m_pixmaps.insert(key, new QPixmap(QPixmap::fromImage(std::move(image))), kib);
    }
    Q_EMIT ready(key.section(QLatin1Char('|'), 0, 0));
}
