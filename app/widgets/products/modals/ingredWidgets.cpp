/*
 * Draws the icons of the ingredient sheets with fixed sizes and theme colours. A disc takes its
 * side from ingredLook(), and both the row of chosen icons and the size cell are built from such
 * discs. The discs let mouse events through, so a tap on one lands on the cell around it.
 */
#include "widgets/products/modals/ingredWidgets.h"

#include "components/widgets/svgIcon.h"
#include "core/theme.h"
#include "widgets/products/modals/ingredChoice.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int shownChosen = 5;
constexpr int ingredCellHeight = 56;
constexpr int ingredCellMargin = 5;

}  // namespace

IngredDisc::IngredDisc(const QString &url, const QString &size, QWidget *parent) : QWidget(parent)
{
    const IngredLook look = ingredLook(size);
    // The padding counts on both sides: "s" gives 12 + 2 × 4 = 20, "m" 28 and the largest look 36.
    m_side = look.icon + 2 * look.padding;
    setFixedSize(m_side, m_side);
    auto *icon = new SvgIcon(url, true, look.icon, 0, this);
    icon->setGeometry(look.padding, look.padding, look.icon, look.icon);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize IngredDisc::sizeHint() const
{
    return {m_side, m_side};
}

void IngredDisc::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().surfaceVariant);
    painter.drawEllipse(QRectF(rect()));
}

// The row is made without a parent, so the caller must place it in a layout or own it. A list
// shorter than five is shown whole, and an empty one leaves only the stretch.
QWidget *chosenIconsRow(const QList<ProductIngred> &chosen, int maxWidth)
{
    auto *row = new QWidget;
    row->setMaximumWidth(maxWidth);
    auto *icons = new QHBoxLayout(row);
    icons->setContentsMargins(0, 0, 8, 0);
    icons->setSpacing(4);
    icons->addStretch(1);
    for (const ProductIngred &icon : chosen.mid(0, shownChosen)) {
        icons->addWidget(new IngredDisc(icon.url, icon.size.value_or(QString()), row), 0, Qt::AlignVCenter);
    }
    // Taps on the row go to the widget beneath it.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

IngredCell::IngredCell(const ProductIngred &icon, const QString &letter, QWidget *parent)
    : QAbstractButton(parent), m_letter(letter)
{
    // The button has no text of its own, so the icon's name and the letter are what a screen
    // reader gets.
    setAccessibleName(icon.name + QLatin1Char(' ') + letter);
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(ingredCellMargin, ingredCellMargin, ingredCellMargin, ingredCellMargin);
    layout->addWidget(new IngredDisc(icon.url, letter, this), 0, Qt::AlignCenter);
}

void IngredCell::setMarked(bool marked)
{
    if (marked != m_marked) {
        m_marked = marked;
        update();
    }
}

QSize IngredCell::sizeHint() const
{
    return {80, ingredCellHeight + 2 * ingredCellMargin};
}

void IngredCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme &colors = Theme::colors();
    // The extra half pixel puts the outline of width 1 on whole pixels; without it the line would
    // be smeared over two.
    const QRectF box = QRectF(rect()).adjusted(ingredCellMargin + 0.5, ingredCellMargin + 0.5, -ingredCellMargin - 0.5, -ingredCellMargin - 0.5);
    if (m_marked) {
        painter.setPen(QPen(colors.onSecondary, 1));
        painter.setBrush(colors.surfaceDim);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.onBackground);
    }
    painter.drawRoundedRect(box, 8, 8);
}
