/*
 * Draws a menu's groups as tappable tiles in several looks, all built on GroupTapTarget. The base
 * holds the group and its cart count, turns mouse events into a tap or a long press, and fetches
 * icons from the shared image cache. Each look passes its first record to setRecord in its
 * constructor; later calls replace the record and schedule a repaint. The paint methods read
 * selection and count from that record, not from the button's checked state.
 */
#include "widgets/common/groups/menuGroupTiles.h"

#include "components/painting/roundedFill.h"
#include "components/widgets/decodedImageCache.h"
#include "core/enums.h"
#include "core/theme.h"
#include "core/utils.h"
#include "widgets/common/groups/groupDot.h"
#include "widgets/common/productTiles/productTile.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the count marks, and for the grid tile's selection, when a style gives no colour
// of its own.
const QColor groupTilesOrange = kitColors::accent;
const QColor groupTilesLight = QColor(0xF1, 0xF2, 0xF4);

// The icon base address alone names no file: no icon.
bool groupHasIcon(const QString &url)
{
    return !url.isEmpty() && !url.endsWith(u"/images/icons/svg/"_s);
}

QFont groupTilesFont(double size, bool bold)
{
    QFont font;
    font.setPixelSize(qRound(size));
    font.setBold(bold);
    return font;
}

// Traces the outline clockwise from the top edge, rounding each corner with a quadratic curve
// whose control point is the rectangle's own corner. A radius of 0 collapses that curve to a point
// and leaves a square corner. Radii are not clamped, so two that share an edge must fit within its
// length.
QPainterPath cornersPath(const QRectF &rect, const utils::CornerRadii &c)
{
    QPainterPath path;
    path.moveTo(rect.left() + c.topLeft, rect.top());
    path.lineTo(rect.right() - c.topRight, rect.top());
    path.quadTo(rect.topRight(), QPointF(rect.right(), rect.top() + c.topRight));
    path.lineTo(rect.right(), rect.bottom() - c.bottomRight);
    path.quadTo(rect.bottomRight(), QPointF(rect.right() - c.bottomRight, rect.bottom()));
    path.lineTo(rect.left() + c.bottomLeft, rect.bottom());
    path.quadTo(rect.bottomLeft(), QPointF(rect.left(), rect.bottom() - c.bottomLeft));
    path.lineTo(rect.left(), rect.top() + c.topLeft);
    path.quadTo(rect.topLeft(), QPointF(rect.left() + c.topLeft, rect.top()));
    return path;
}

}  // namespace

GroupTapTarget::GroupTapTarget(GroupAction onTap, GroupAction onLongPress, QWidget *parent)
    : QAbstractButton(parent), m_onTap(std::move(onTap)), m_onLongPress(std::move(onLongPress))
{
    setCursor(Qt::PointingHandCursor);
    m_hold.setSingleShot(true);
    m_hold.setInterval(500);
    connect(&m_hold, &QTimer::timeout, this, [this] {
        m_longPressed = true;
        // Needs no check for an empty handler: mousePressEvent starts the timer only when there is
        // one.
        m_onLongPress(m_group);
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap) {
            m_onTap(m_group);
        }
    });
    // The cache is shared by all tiles and reports every address it has ready, so each tile
    // repaints only for its own icon.
    connect(&DecodedImageCache::instance(), &DecodedImageCache::ready, this,
            [this](const QString &url) {
                if (url == m_group.svgUrl) {
                    update();
                }
            });
}

void GroupTapTarget::setRecord(const ProductGroup &group, int count)
{
    // Every cart change hands each tile its record again; most are unchanged.
    if (m_recorded && group == m_group && count == m_count) {
        return;
    }
    // A new name, or a dot that comes or goes, changes the width a chip asks for: the row
    // lays the chip out again, or the dot lands on the name's end.
    const bool resized = !m_recorded || group.name != m_group.name || (count > 0) != (m_count > 0);
    // Without this flag a first record equal to the default-constructed one, with a count of 0,
    // would pass for unchanged and the setup below would be skipped.
    m_recorded = true;
    m_group = group;
    m_count = count;
    if (resized) {
        updateGeometry();
    }
    setText(group.name);
    setAccessibleName(count > 0 ? u"%1 (%2)"_s.arg(group.name).arg(count) : group.name);
    // Must come before setChecked, which QAbstractButton ignores on a button that is not
    // checkable.
    setCheckable(true);
    setChecked(group.selected);
    update();
}

void GroupTapTarget::mousePressEvent(QMouseEvent *event)
{
    // Cleared on every press, so a long press that has ended cannot swallow the next tap.
    m_longPressed = false;
    if (m_onLongPress) {
        m_hold.start();
    }
    QAbstractButton::mousePressEvent(event);
}

void GroupTapTarget::mouseReleaseEvent(QMouseEvent *event)
{
    // A release before the 500 ms are up cancels the long press. Let go after 300 ms, the press
    // goes on to the base class as an ordinary click; let go after 700 ms, the long press has
    // already run at 500 and the branch below ends the gesture.
    m_hold.stop();
    if (m_longPressed) {
        // The base handler is what emits clicked, so it is bypassed here and the button's pressed
        // state has to be lifted by hand.
        setDown(false);
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void GroupTapTarget::paintIcon(QPainter &painter, const QRectF &box, const QColor &tint)
{
    if (!groupHasIcon(m_group.svgUrl)) {
        return;
    }
    ImageLook look;
    look.fit = ImageFit::contain;
    look.tint = tint;
    const QPixmap icon = DecodedImageCache::instance().pixmap(QUrl(m_group.svgUrl),
                                                              box.size().toSize(), look);
    // A null pixmap leaves the icon's place empty for this paint; the ready connection made in the
    // constructor brings the repaint once the image is there.
    if (!icon.isNull()) {
        painter.drawPixmap(box.topLeft(), icon);
    }
}

MenuGroupGrid::MenuGroupGrid(const ProductGroup &group, int count, GroupAction onTap,
                             GroupAction onLongPress, std::optional<QColor> selectedColor,
                             double radius, QWidget *parent)
    : GroupTapTarget(std::move(onTap), std::move(onLongPress), parent),
      m_color(selectedColor.value_or(groupTilesOrange)), m_radius(radius)
{
    setRecord(group, count);
}

void MenuGroupGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1.5 wide selection pen reaches 0.75 beyond the outline, so the inset of 1 keeps it from
    // being clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_group.selected) {
        QColor fill = m_color;
        fill.setAlphaF(0.2);
        fillRoundedRect(painter, box, m_radius, fill);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_color, 1.5));
        painter.drawRoundedRect(box, m_radius, m_radius);
    } else {
        fillRoundedRect(painter, box, m_radius, groupTilesLight);
    }
    const bool large = utils::isPortrait(this) && utils::getSafeWidth(this) > 800;
    const double iconSide = large ? 45 : 28;
    const double nameSize = Utils::appMode() == AppMode::kiosk ? 15 : 12;
    // Room for the two lines the name may take, at 1.3 times the font size each: 31.2 for size 12,
    // 39 for size 15.
    const double nameHeight = nameSize * 2.6;
    // Centres icon and name as one block. With a 28 icon and a name height of 31.2 the block
    // starts 29.6 above the middle. The name's height is reserved even when it fills one line, so
    // icons line up across tiles of the same size.
    const double top = box.center().y() - (iconSide + nameHeight) / 2;
    paintIcon(painter, QRectF(box.center().x() - iconSide / 2, top, iconSide, iconSide));
    TileCanvas canvas(&painter);
    canvas.text(QRectF(box.left() + 4, top + iconSide + 2, box.width() - 8, nameHeight), m_group.name,
                {.font = groupTilesFont(nameSize, m_group.selected),
                 .color = kitColors::brand,
                 .maxLines = 2,
                 .align = Qt::AlignHCenter | Qt::AlignTop});
    if (m_count > 0) {
        // A circle 20 across, 4 in from the top and right edges of the box.
        const QRectF badge(box.right() - 24, box.top() + 4, 20, 20);
        fillEllipse(painter, badge, m_color);
        canvas.text(badge, QString::number(m_count),
                    {.font = groupTilesFont(11, true), .color = Qt::white, .align = Qt::AlignCenter});
    }
}

MenuGroupGridText::MenuGroupGridText(const ProductGroup &group, int count, GroupAction onTap,
                                     GroupAction onLongPress, std::optional<QColor> accent,
                                     double radius, QWidget *parent)
    : GroupTapTarget(std::move(onTap), std::move(onLongPress), parent), m_accent(accent),
      m_radius(radius)
{
    setRecord(group, count);
}

void MenuGroupGridText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath clip;
    clip.addRoundedRect(box, m_radius, m_radius);
    // Everything below is clipped to the rounded shape, so the plain rectangles of the background
    // and the selection bar follow the corners without paths of their own.
    painter.setClipPath(clip);
    painter.fillRect(box, groupTilesLight);
    // Without an accent there is no bar, and the bold name alone marks the selection.
    if (m_group.selected && m_accent) {
        painter.fillRect(QRectF(box.left(), box.bottom() - 4, box.width(), 4), *m_accent);
    }
    painter.setPen(kitColors::brand);
    painter.setFont(groupTilesFont(13, m_group.selected));
    painter.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, m_group.name);
    if (m_count > 0) {
        paintGroupDot(painter, QPointF(box.right() - 14, box.top() + 6), 8,
                      m_accent.value_or(groupTilesOrange));
    }
}

MenuGroupList::MenuGroupList(const ProductGroup &group, int count, GroupAction onTap,
                             GroupAction onLongPress, const Look &look, QWidget *parent)
    : GroupTapTarget(std::move(onTap), std::move(onLongPress), parent), m_look(look)
{
    setRecord(group, count);
}

QSize MenuGroupList::sizeHint() const
{
    // Measured bold, as the selected chip draws its name, so selecting a group neither cuts the
    // name nor shifts the row.
    const QFontMetrics metrics(groupTilesFont(14, true));
    const int text = metrics.horizontalAdvance(m_group.name);
    // These widths must match the offsets in paintEvent: 32 is the 24 icon and a gap of 8, 14 is
    // the 8 dot and a gap of 6, and the final 32 is 16 of padding on each side. A name 60 wide
    // with icon, dot and no margins asks for 138; painting then starts it at 48 and ends it at
    // 108, exactly 60.
    const int extra = (m_look.icon ? 32 : 0) + (m_count > 0 ? 14 : 0);
    return {qRound(m_look.leftMargin + m_look.rightMargin) + text + extra + 32, 64};
}

void MenuGroupList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme &colors = Theme::colors();
    // At the hinted height of 64 the 8 above and below leave a chip 48 tall.
    const QRectF box = QRectF(rect()).adjusted(m_look.leftMargin, 8, -m_look.rightMargin, -8);
    // The theme's card colour under the theme's text colour: white under teal in the light
    // theme, deep teal under white in the dark one.
    painter.setBrush(colors.onBackground);
    painter.setPen(m_group.selected ? QPen(colors.onSecondary, 1.5) : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, m_look.radius, m_look.radius);
    double x = box.left() + 16;
    if (m_look.icon) {
        paintIcon(painter, QRectF(x, box.center().y() - 12, 24, 24));
        x += 32;
    }
    painter.setPen(colors.outline);
    painter.setFont(groupTilesFont(14, m_group.selected));
    // With a dot the name stops 30 short of the edge: 16 of padding, 8 for the dot and 6 between
    // them.
    const double textRight = box.right() - (m_count > 0 ? 30 : 16);
    painter.drawText(QRectF(x, box.top(), textRight - x, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_group.name);
    if (m_count > 0) {
        paintGroupDot(painter, QPointF(box.right() - 24, box.center().y() - 4), 8,
                      m_look.dotColor.value_or(groupTilesOrange));
    }
}

MenuGroupListIcon::MenuGroupListIcon(const ProductGroup &group, int count, GroupAction onTap,
                                     GroupAction onLongPress, const Look &look, QWidget *parent)
    : GroupTapTarget(std::move(onTap), std::move(onLongPress), parent), m_look(look)
{
    setRecord(group, count);
}

QSize MenuGroupListIcon::sizeHint() const
{
    return {qRound(56 + m_look.leftMargin + m_look.rightMargin), 64};
}

void MenuGroupListIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tile stays 56 square and is centred vertically, whatever height the row gives it; at the
    // hinted 64 it starts 4 down.
    const QRectF box(m_look.leftMargin, (height() - 56) / 2.0, 56, 56);
    painter.setBrush(Qt::white);
    painter.setPen(m_group.selected ? QPen(m_look.selectedColor.value_or(Qt::white), 1.5)
                                    : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, m_look.radius, m_look.radius);
    paintIcon(painter, QRectF(box.center() - QPointF(15, 15), QSizeF(30, 30)));
    if (m_count > 0) {
        paintGroupDot(painter, QPointF(box.right() - 12, box.top() + 4), 8,
                      m_look.dotColor.value_or(groupTilesOrange));
    }
}

MenuGroupStack::MenuGroupStack(const ProductGroup &group, int count, GroupAction onTap,
                               std::optional<QColor> selectedColor, utils::CornerRadii corners,
                               QWidget *parent)
    : GroupTapTarget(std::move(onTap), {}, parent), m_color(selectedColor), m_corners(corners)
{
    setRecord(group, count);
}

void MenuGroupStack::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // Used in two places: it fills the selected tab, and it colours the dot on an unselected one.
    // On the selected tab the dot turns white, since it would vanish against a fill of its own
    // colour.
    const QColor selectedFill = m_color.value_or(kitColors::brand);
    painter.fillPath(cornersPath(box, m_corners),
                     m_group.selected ? selectedFill : groupTilesLight);
    // The icon is tinted to contrast with the fill behind it, whereas the other tiles pass no
    // tint.
    paintIcon(painter, QRectF(box.center() - QPointF(12, 12), QSizeF(24, 24)),
              m_group.selected ? QColor(Qt::white) : kitColors::brand);
    if (m_count > 0) {
        paintGroupDot(painter, QPointF(4, 4), 6,
                      m_group.selected ? QColor(Qt::white) : selectedFill);
    }
}
