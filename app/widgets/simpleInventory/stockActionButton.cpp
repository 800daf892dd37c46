/*
 * Draws a rounded card with an icon in its upper part and leaves the text to a child label, while
 * QAbstractButton supplies press and click. The label starts empty, so setLabel() has to be called
 * before the button says anything.
 */
#include "widgets/simpleInventory/stockActionButton.h"

#include "components/icons/icons.h"
#include "components/widgets/myText.h"
#include "core/theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int actionIconBox = 40;
constexpr qreal actionIconSize = 28;
constexpr qreal actionRadius = 12;

}  // namespace

StockActionButton::StockActionButton(QChar icon, std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon)
{
    auto *column = new QVBoxLayout(this);
    // The top margin of 48 keeps the label below the icon, which paintEvent() draws from 8 to 48.
    column->setContentsMargins(4, 8 + actionIconBox, 4, 8);
    m_label = new MyText(QString(), {.fontWeight = QFont::Medium, .fontSize = 14, .textAlign = Qt::AlignHCenter,
                                     .maxLines = 2, .lineHeight = 18});
    // Presses on the text go through to the button instead of stopping at the label.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_label);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

void StockActionButton::setLabel(const QString &label)
{
    m_label->setText(label);
    // The button's own text is never painted here, so the label does not appear twice.
    setText(label);
    setAccessibleName(label);
}

QSize StockActionButton::sizeHint() const
{
    // A label 18 high gives 8 + 40 + 18 + 16 = 82.
    return {88, 8 + actionIconBox + m_label->sizeHint().height() + 16};
}

void StockActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme &colors = Theme::colors();
    QColor fill = colors.background;
    if (isDown()) {
        fill = fill.darker(110);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), actionRadius, actionRadius);
    const QColor glyph = isEnabled() ? kitColors::accent : colors.outlineVariant;
    Icons::paint(painter, QRectF(0, 8, width(), actionIconBox), m_icon, actionIconSize, glyph);
}
