#include "widgets/common/groups/menuCategory.h"

#include "components/painting/roundedFill.h"
#include "core/colorContrast.h"
#include "core/theme.h"
#include "widgets/common/groups/groupDot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace {

QFont categoryChipFont(bool bold)
{
    QFont font;
    font.setPixelSize(14);
    font.setBold(bold);
    return font;
}

// The frame is drawn half a pen inside the chip; the title sits this far inside the frame, after
// the cart dot when there is one.
constexpr double categoryChipPenInset = 0.75;
constexpr double categoryChipPadding = 16;
constexpr double categoryChipDotWidth = 14;

}  // namespace

MenuCategory::MenuCategory(const ProductCategory &category, int count,
                           std::function<void(const ProductCategory &)> onTap, const Look &look,
                           QWidget *parent)
    : QAbstractButton(parent), m_category(category), m_count(count), m_look(look)
{
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
    setRecord(category, count);
    connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
        setChecked(m_category.selected);  // the selection is the menu's, not the chip's
        if (onTap) {
            onTap(m_category);
        }
    });
}

void MenuCategory::setRecord(const ProductCategory &category, int count)
{
    const bool resized = category.name != m_category.name || (count > 0) != (m_count > 0);
    m_category = category;
    m_count = count;
    setText(category.name);
    setAccessibleName(count > 0 ? u"%1 (%2)"_s.arg(category.name).arg(count) : category.name);
    setChecked(category.selected);
    if (resized) {
        updateGeometry();
    }
    update();
}

QSize MenuCategory::sizeHint() const
{
    // Measured bold, as the selected chip draws it, so selecting never cuts the title.
    const double title = QFontMetricsF(categoryChipFont(true)).horizontalAdvance(m_category.name);
    const double width = m_look.leftMargin + m_look.rightMargin + 2 * categoryChipPenInset
        + 2 * categoryChipPadding + (m_count > 0 ? categoryChipDotWidth : 0) + title;
    return {qCeil(width), qRound(m_look.height)};
}

void MenuCategory::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme &colors = Theme::colors();
    const QColor color = m_look.color.value_or(kitColors::accent);
    const double inset = categoryChipPenInset;
    const QRectF box = QRectF(rect()).adjusted(m_look.leftMargin + inset, m_look.leftMargin + inset,
                                               -m_look.rightMargin - inset, -inset);
    const double radius = qMin(m_look.radius, box.height() / 2);
    const QColor fill = m_category.selected ? color : QColor(Qt::transparent);
    if (m_look.bordered) {
        painter.setPen(QPen(color, 1.5));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
    } else {
        fillRoundedRect(painter, box, radius, fill);
    }
    double x = box.left() + categoryChipPadding;
    // White on the chosen chip, unless the chip's colour (the menu's) is too light for it.
    const QColor chosenInk = readableOn(color, Qt::white, kitColors::brand);
    if (m_count > 0) {
        // On the chosen chip the dot is the on-background colour where that stands out (3:1),
        // else the title's ink: a pale square on the demo's orange read as a stray glyph.
        const QColor chosenDot = readableOn(color, colors.onBackground, chosenInk, 3.0);
        paintGroupDot(painter, QPointF(x, box.center().y() - 4), 8, m_category.selected ? chosenDot : color);
        x += categoryChipDotWidth;
    }
    // The theme's ink on an unchosen chip, unless the surface (a light menu under the dark
    // theme) would swallow it.
    const QColor surface = m_look.surface.value_or(colors.background);
    const QColor restingInk = readableOn(surface, colors.outline, readableOn(surface, Qt::white, kitColors::brand));
    painter.setPen(m_category.selected ? chosenInk : restingInk);
    painter.setFont(categoryChipFont(m_category.selected));
    painter.drawText(QRectF(x, box.top(), box.right() - categoryChipPadding - x, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_category.name);
}
