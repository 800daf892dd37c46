/*
 * Draws and lays out a floating button whose widget is only as large as the button while closed
 * and as large as the parent while open. layOut turns the open state, the margins and the entries
 * into geometry, so the setters for these store their value and then call it. Icon and colour need
 * only a repaint, as the round reads them from the dial when it paints. A subclass hands its
 * entries to setEntries, and the two free functions give such entries their size and look.
 */
#include "components/buttons/speedDial.h"

#include "components/icons/icons.h"
#include "core/colorContrast.h"
#include "core/theme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int dialSide = 56;
constexpr int dialEntryHeight = 48;
constexpr int dialEntryGap = 8;
constexpr int dialEntryRound = 40;

QFont dialLabelFont()
{
    QFont font;
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

// The floating round itself: its dial's icon in the dial's colour, or a cross while it is open.
class SpeedDialRound : public QAbstractButton {
public:
    // The dial is the parent as well as the source of the state, so the round is destroyed along
    // with the dial it points to.
    explicit SpeedDialRound(SpeedDial *dial) : QAbstractButton(dial), m_dial(dial)
    {
        setFixedSize(dialSide, dialSide);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dial->color());
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // White on the dial's colour, unless that colour (the kitchen's orange) is too light for it.
        Icons::paint(painter, rect(), m_dial->isOpen() ? Icons::close : m_dial->icon(), 28,
                     readableOn(m_dial->color(), Qt::white, kitColors::brand, 3.0));
    }

private:
    const SpeedDial *m_dial;
};

}  // namespace

QSize speedDialEntrySize(const QString &label)
{
    // 12 pixels on either side of the text: a label 60 wide gives a pill of 84 and an entry of 84
    // + 8 + 40 = 132.
    const int pill = QFontMetrics(dialLabelFont()).horizontalAdvance(label) + 24;
    return {pill + dialEntryGap + dialEntryRound, dialEntryHeight};
}

QRectF paintSpeedDialEntry(QPainter &painter, const QRect &rect, const QString &label)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // QRect::right() is the last column inside, hence the + 1. In a rect of 132 by 48 the round
    // starts at x 92, y 4, and the pill gets 92 - 8 = 84, the width speedDialEntrySize reserved
    // for it.
    const QRectF round(rect.right() + 1 - dialEntryRound,
                       rect.top() + (rect.height() - dialEntryRound) / 2.0, dialEntryRound,
                       dialEntryRound);
    const QRectF pill(rect.left(), rect.top() + 8, round.left() - dialEntryGap - rect.left(),
                      rect.height() - 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(pill, 6, 6);
    painter.setPen(kitColors::brand);
    painter.setFont(dialLabelFont());
    painter.drawText(pill, Qt::AlignCenter, label);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitColors::brand);
    painter.drawEllipse(round);
    return round;
}

SpeedDial::SpeedDial(QWidget *parent)
    : QWidget(parent), m_icon(Icons::plus), m_color(kitColors::accent)
{
    m_button = new SpeedDialRound(this);
    connect(m_button, &QAbstractButton::clicked, this, [this] { setOpen(!m_open); });
    // The parent must not be null: its resizes are watched here, and layOut reads its rect.
    parent->installEventFilter(this);
    layOut();
}

void SpeedDial::setIcon(QChar icon, const QString &name)
{
    m_icon = icon;
    m_button->setAccessibleName(name);
    m_button->update();
}

void SpeedDial::setColor(const QColor &color)
{
    m_color = color;
    m_button->update();
}

int SpeedDial::coveredHeight() const
{
    return m_bottom + dialSide;
}

void SpeedDial::place(int margin, int bottom)
{
    m_margin = margin;
    m_bottom = bottom;
    layOut();
}

void SpeedDial::setEntries(const QList<QAbstractButton *> &entries)
{
    // The old entries are deleted at once, so pointers to them kept elsewhere are invalid from
    // here on.
    qDeleteAll(m_entries);
    m_entries = entries;
    for (QAbstractButton *entry : entries) {
        entry->setParent(this);
    }
    layOut();
}

void SpeedDial::setOpen(bool open)
{
    m_open = open;
    m_button->update();
    layOut();
}

bool SpeedDial::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        layOut();
    }
    return QWidget::eventFilter(watched, event);
}

void SpeedDial::layOut()
{
    const QRect area = parentWidget()->rect();
    // With both margins 24, a parent of 400 by 800 puts the button's corner at (320, 720).
    const QPoint buttonAt(area.width() - m_margin - dialSide, area.height() - m_bottom - dialSide);
    // Raised either way: the parent's later children must not cover the closed button.
    raise();
    if (!m_open) {
        setGeometry(QRect(buttonAt, QSize(dialSide, dialSide)));
        m_button->move(0, 0);
        for (QAbstractButton *entry : std::as_const(m_entries)) {
            entry->hide();
        }
        return;
    }
    setGeometry(area);
    m_button->move(buttonAt);
    // The entries rise from the button, their rounds in line with its centre.
    const int roundRight = buttonAt.x() + (dialSide + dialEntryRound) / 2;
    int bottom = buttonAt.y() - dialEntryGap;
    for (QAbstractButton *entry : std::as_const(m_entries)) {
        const QSize size = entry->sizeHint();
        entry->setGeometry(roundRight - size.width(), bottom - size.height(), size.width(),
                           size.height());
        entry->show();
        bottom -= size.height() + dialEntryGap;
    }
}

void SpeedDial::paintEvent(QPaintEvent *)
{
    if (m_open) {
        QPainter(this).fillRect(rect(), QColor(255, 255, 255, 204));  // a veil at 80 %
    }
}

void SpeedDial::mousePressEvent(QMouseEvent *event)
{
    // While the dial is open it covers the parent, so a press on the veil lands here and goes no
    // further.
    setOpen(false);
    event->accept();
}
