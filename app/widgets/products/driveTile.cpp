/*
 * Paints a drive gallery tile in one of two looks, picked by whether the file is a folder. A
 * picture's thumbnail comes from the shared decoded-image cache, whose ready signal makes the tile
 * repaint. Painting and thumbnailSettled ask that cache with the same link, size and look, so the
 * settled answer matches what a repaint would draw.
 */
#include "widgets/products/driveTile.h"

#include "components/icons/icons.h"
#include "components/widgets/decodedImageCache.h"
#include "core/fonts.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

constexpr int driveTileRadius = 12;
const QColor folderFill(0xE3, 0xF2, 0xFD);
const QColor folderBlue(0x15, 0x65, 0xC0);

// Kept in one place because paintEvent and thumbnailSettled must pass the cache an identical look.
ImageLook thumbnailLook()
{
    return {.fit = ImageFit::cover, .radius = driveTileRadius};
}

}  // namespace

DriveTile::DriveTile(const DriveFile &file, QWidget *parent) : QAbstractButton(parent), m_file(file)
{
    setText(shownName());
    setCursor(Qt::PointingHandCursor);
    if (m_file.isImage()) {
        // The signal goes to every listening tile, so each compares the link with its own. With
        // this as the context, the connection ends with the tile.
        connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this, [this](const QString &url) {
            if (url == m_file.thumbnailLink) {
                update();
            }
        });
    }
}

QString DriveTile::shownName() const
{
    if (m_file.isFolder()) {
        return m_file.name.value_or(Lang::get(u"drive_folder"_s));
    }
    return m_file.name.value_or(QString());
}

QSize DriveTile::sizeHint() const
{
    return {150, m_file.isFolder() ? folderHeight : pictureHeight};
}

QFont DriveTile::nameFont() const
{
    return appFont(13, m_file.isFolder() ? QFont::DemiBold : QFont::Normal);
}

QRect DriveTile::nameRect() const
{
    // The icon covers y 14 to 64, so the name starts below it at 70 and ends at 98 of the 110 high
    // tile.
    if (m_file.isFolder()) {
        return QRect(8, 70, width() - 16, 28);
    }
    // In a tile 200 high the name starts at 154 and gets 200 - 150 - 8 = 42 pixels, which leaves 4
    // free at the bottom.
    return QRect(6, thumbnailHeight + 4, width() - 12, height() - thumbnailHeight - 8);
}

bool DriveTile::thumbnailSettled() const
{
    if (!m_file.isImage()) {
        return true;
    }
    const QSize size(width(), thumbnailHeight);
    DecodedImageCache &cache = DecodedImageCache::instance();
    // An empty link counts as settled, since nothing will come for it and paintEvent draws the
    // broken-picture icon at once.
    return m_file.thumbnailLink.isEmpty() || cache.hasFailed(QUrl(m_file.thumbnailLink), size, thumbnailLook())
        || !cache.pixmap(QUrl(m_file.thumbnailLink), size, thumbnailLook()).isNull();
}

// Mirrors what paintEvent draws, so a change to the text, rectangle or font there must be made
// here too. A folder's name is reported already shortened; a picture's is reported whole, though
// drawing wraps it.
QList<PaintedText> DriveTile::paintedTexts() const
{
    const QFontMetrics metrics(nameFont());
    const QRect rect = nameRect();
    const QString shown = m_file.isFolder() ? metrics.elidedText(shownName(), Qt::ElideRight, rect.width())
                                            : shownName();
    return {{shown, rect, nameFont()}};
}

void DriveTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme &colors = Theme::colors();
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_file.isFolder()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(folderFill);
        painter.drawRoundedRect(box, driveTileRadius, driveTileRadius);
        Icons::paint(painter, QRectF((width() - 50) / 2.0, 14, 50, 50), Icons::folder, 50, folderBlue);
        painter.setPen(QColor(0x0D, 0x2A, 0x4A));
        painter.setFont(nameFont());
        const QRect name = nameRect();
        painter.drawText(name, Qt::AlignCenter,
                         QFontMetrics(nameFont()).elidedText(shownName(), Qt::ElideRight, name.width()));
        return;
    }
    painter.setPen(QPen(colors.outlineVariant, 1));
    painter.setBrush(colors.onBackground);
    painter.drawRoundedRect(box, driveTileRadius, driveTileRadius);
    const QSize size(width(), thumbnailHeight);
    const QRect thumb(QPoint(0, 0), size);
    DecodedImageCache &cache = DecodedImageCache::instance();
    const QUrl link(m_file.thumbnailLink);
    const QPixmap picture = m_file.thumbnailLink.isEmpty() ? QPixmap() : cache.pixmap(link, size, thumbnailLook());
    if (!picture.isNull()) {
        painter.drawPixmap(thumb, picture);
    } else if (m_file.thumbnailLink.isEmpty() || cache.hasFailed(link, size, thumbnailLook())) {
        Icons::paint(painter, QRectF(thumb).adjusted(0, 40, 0, -40), Icons::brokenImage, 48, colors.outline);
    } else {
        // No picture and no failure yet: a translucent grey block holds the thumbnail's place
        // until the ready signal repaints.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(thumb), driveTileRadius, driveTileRadius);
        painter.fillPath(clip, QColor(0x9E, 0x9E, 0x9E, 90));
    }
    painter.setPen(colors.outline);
    painter.setFont(nameFont());
    painter.drawText(nameRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shownName());
}
