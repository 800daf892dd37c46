/*
 * Paints a round picture from one of two sources, with a button and a spinner sharing one corner.
 * setPicture() only stores the file and the address and asks for a repaint; paintEvent() chooses
 * between them and gets the pixels. setUploading() swaps the button and the spinner.
 */
#include "widgets/profile/profileAvatar.h"

#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/primaryFill.h"
#include "components/screen.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/decodedImageCache.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr int buttonSide = 36;
constexpr int emptySide = 90;

}  // namespace

ProfileAvatar::ProfileAvatar(std::function<void()> onChange, QWidget *parent) : QWidget(parent)
{
    setFixedSize(side, side);
    const PrimaryFill primary = primaryFill();
    m_button = new MyIconButton({.icon = Icons::image,
                                 .iconColor = primary.ink,
                                 .iconSize = 18,
                                 .padding = QMargins(9, 9, 9, 9),
                                 .onTap = std::move(onChange),
                                 .backgroundColor = primary.fill,
                                 .borderRadius = buttonSide / 2.0},
                                this);
    m_button->setFixedSize(buttonSide, buttonSide);
    screen::translated(this, [this] { m_button->setAccessibleName(Lang::get(u"change_picture"_s)); });
    // 100 - 36 = 64 both ways, so the button touches the right and bottom edges. The spinner below
    // gets the same square and place, so nothing shifts when they are swapped.
    m_button->move(side - buttonSide, side - buttonSide);
    m_progress = new CircularProgress(buttonSide - 8, 3, kitColors::accent, this);
    m_progress->setFixedSize(buttonSide, buttonSide);
    m_progress->move(side - buttonSide, side - buttonSide);
    m_progress->hide();
    // The cache is shared, so its signal can also be about other widgets' pictures; only the
    // address held now needs a repaint.
    connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this, [this](const QString &url) {
        if (url == m_url) {
            update();
        }
    });
}

void ProfileAvatar::setPicture(const QString &file, const QString &url)
{
    m_file = file;
    m_url = url;
    update();
}

void ProfileAvatar::setUploading(bool uploading)
{
    m_button->setVisible(!uploading);
    m_button->setEnabled(!uploading);
    m_progress->setVisible(uploading);
}

void ProfileAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, side, side);
    QPixmap picture;
    if (!m_file.isEmpty()) {
        // A file that can't be read leaves a null pixmap, and the empty avatar is painted: the
        // address is tried only when no file is set.
        picture = QPixmap(m_file).scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    } else if (!m_url.isEmpty()) {
        picture = DecodedImageCache::instance().pixmap(QUrl(m_url), QSize(side, side));
    }
    if (!picture.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        // The scaled picture covers the whole circle and its longer side sticks out evenly: 400 ×
        // 200 becomes 200 × 100, is drawn from x = -50, and the clip cuts off both ends.
        painter.drawPixmap(QPointF((side - picture.width()) / 2.0, (side - picture.height()) / 2.0), picture);
        return;
    }
    const QRectF empty((side - emptySide) / 2.0, (side - emptySide) / 2.0, emptySide, emptySide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 26));
    painter.drawRect(empty);
    Icons::paint(painter, empty, Icons::image, 36, Theme::colors().outline);
}
