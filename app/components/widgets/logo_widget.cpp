/*
 * Chooses a logo image from two sources and paints it clipped to a circle. A readable local file
 * is tried before the address, whose bytes arrive later through a callback. m_image and m_content
 * change together: a null image goes with the placeholder state, and paintEvent looks only at the
 * image. A tap is a press that sets m_pressed, followed by a release over the circle.
 */
#include "components/widgets/logo_widget.h"

#include "components/icons/icons.h"
#include "components/widgets/networkImageCache.h"
#include "core/detached.h"
#include "core/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {

constexpr qreal placeholderSize = 20;

// The image scaled to cover `box` and centred in it.
QRectF coverRect(const QSizeF &image, const QRectF &box)
{
    // A 200x100 image in a 40x40 box becomes 80x40: centred, it hangs over by 20 px on the left
    // and right, which the caller's clip cuts off.
    QRectF rect(QPointF(), image.scaled(box.size(), Qt::KeepAspectRatioByExpanding));
    rect.moveCenter(box.center());
    return rect;
}

}  // namespace

// Bytes that QImage decodes keep their own size, and svgSize is not looked at. The rest are tried
// as SVG and drawn just large enough to cover svgSize: a 24x12 drawing for 40x40 becomes 80x40.
QImage imageFromBytes(const QByteArray &bytes, const QSize &svgSize)
{
    QImage image = QImage::fromData(bytes);
    if (!image.isNull()) {
        return image;
    }
    QSvgRenderer svg(bytes);
    if (!svg.isValid() || svgSize.isEmpty()) {
        return {};
    }
    const QSize size = svg.defaultSize().scaled(svgSize, Qt::KeepAspectRatioByExpanding);
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the SVG need not cover them all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

LogoWidget::LogoWidget(Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_options.onTap) {
        setCursor(Qt::PointingHandCursor);
    }
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
    if (!m_options.localFile.isEmpty()) {
        // An unreadable file leaves the image null, so the address gets its turn below.
        m_image = QImage(m_options.localFile);
    }
    if (!m_image.isNull()) {
        m_content = Content::localFile;
    } else if (!m_options.logoUrl.isEmpty()) {
        loadNetworkImage();
    }
}

void LogoWidget::setLogoUrl(const QString &url)
{
    if (url == m_options.logoUrl) {
        return;
    }
    m_options.logoUrl = url;
    if (m_content == Content::localFile) {
        // The new address is already stored, so setLocalFile can load it once the file is given
        // up.
        return;  // the picked file goes before any address
    }
    m_image = QImage();
    m_content = Content::placeholder;
    update();
    if (!url.isEmpty()) {
        loadNetworkImage();
    }
}

void LogoWidget::setLocalFile(const QString &file)
{
    if (file == m_options.localFile) {
        return;
    }
    m_options.localFile = file;
    const QImage picked = file.isEmpty() ? QImage() : QImage(file);
    if (!picked.isNull()) {
        m_image = picked;
        m_content = Content::localFile;
        update();
        return;
    }
    m_image = QImage();
    m_content = Content::placeholder;
    update();
    if (!m_options.logoUrl.isEmpty()) {
        loadNetworkImage();
    }
}

LogoWidget::Content LogoWidget::content() const
{
    return m_content;
}

QSize LogoWidget::sizeHint() const
{
    const QMargins &m = m_options.margin;
    return {diameter + m.left() + m.right(), diameter + m.top() + m.bottom()};
}

QRectF LogoWidget::circle() const
{
    return QRectF(m_options.margin.left(), m_options.margin.top(), diameter, diameter);
}

void LogoWidget::loadNetworkImage()
{
    // The download may outlive the logo, or its address: its answer is dropped then.
    const QString url = m_options.logoUrl;
    detached(NetworkImageCache::fetch(QUrl(url)), this, [this, url](const QByteArray &bytes) {
        if (url != m_options.logoUrl) {
            return;
        }
        // Asked for in device pixels, so an SVG stays sharp: at a ratio of 2 it is drawn for
        // 80x80.
        QImage image = imageFromBytes(bytes, QSize(diameter, diameter) * devicePixelRatioF());
        if (image.isNull()) {
            // Unreadable bytes leave the circle as it is, and imageLoaded is not emitted.
            return;
        }
        m_image = std::move(image);
        m_content = Content::network;
        update();
        Q_EMIT imageLoaded();
    });
}

void LogoWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box = circle();
    QPainterPath clip;
    clip.addEllipse(box);
    painter.setClipPath(clip);
    painter.fillRect(box, kitColors::lightGrey);
    if (m_image.isNull()) {
        Icons::paint(painter, box, Icons::restaurant, placeholderSize, Theme::colors().outline);
    } else {
        painter.drawImage(coverRect(m_image.size(), box), m_image);
    }
    if (m_pressed) {
        painter.fillRect(box, QColor(0, 0, 0, 31));
    }
}

void LogoWidget::mousePressEvent(QMouseEvent *event)
{
    // m_pressed is set only when there is a tap action, which is why the release can call onTap
    // without testing it.
    if (m_options.onTap && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void LogoWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        return;
    }
    m_pressed = false;
    update();
    // Sliding off before the release cancels the tap. The test is against the circle's bounding
    // square, so its corners count but the margins do not.
    if (circle().contains(event->position())) {
        m_options.onTap();
    }
}
