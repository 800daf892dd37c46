/*
 * Draws a square with rounded corners that holds either a picture cropped to fill it or an icon
 * above a caption, and runs a callback on a left click. The setters store their value and schedule
 * a repaint; paintEvent then picks between the two looks by whether the stored image is null.
 */
#include "widgets/restaurant/logoBox.h"

#include "components/icons/icons.h"
#include "core/theme.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal logoBoxRadius = 16;

}  // namespace

LogoBox::LogoBox(std::function<void()> onTap, QWidget *parent) : QWidget(parent), m_onTap(std::move(onTap))
{
    setFixedSize(side, side);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(QStringLiteral("logo"));
}

void LogoBox::setFile(const QString &file)
{
    m_picture = QImage();
    if (!file.isEmpty()) {
        QImageReader reader(file);
        // Applies the orientation stored in the file, which the reader ignores by default; without
        // it a photo taken sideways would be drawn lying on its side.
        reader.setAutoTransform(true);
        m_picture = reader.read();
    }
    update();
}

void LogoBox::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

void LogoBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), logoBoxRadius, logoBoxRadius);
    painter.setClipPath(shape);
    const ColorScheme &colors = Theme::colors();
    painter.fillRect(rect(), colors.onBackground);
    if (!m_picture.isNull()) {
        // The picture is scaled until it covers the box and the overflow is cut evenly: 400 × 200
        // becomes 200 × 100, and drawing starts at x = 50.
        const QImage cover = m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QPoint from((cover.width() - width()) / 2, (cover.height() - height()) / 2);
        painter.drawImage(QPoint(0, 0), cover, QRect(from, size()));
        return;
    }
    const QRectF iconBox(0, 16, width(), 40);
    Icons::paint(painter, iconBox, Icons::addPhoto, 36, colors.outline);
    painter.setPen(colors.outline);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(QRectF(4, 60, width() - 8, 24), Qt::AlignCenter, m_caption);
}

void LogoBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A press released outside the box counts as cancelled.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_reacting && m_onTap) {
        m_onTap();
    }
}
