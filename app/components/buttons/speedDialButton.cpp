#include "components/buttons/speedDialButton.h"

#include "components/icons/icons.h"
#include "core/theme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int dialSide = 56;
constexpr int dialChoiceHeight = 48;
constexpr int dialChoiceGap = 8;
constexpr int dialChoiceRound = 40;
constexpr int dialMargin = 24;

QFont dialLabelFont()
{
    QFont font;
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

// The floating round itself: the current icon, or a cross while the dial is open.
class SpeedDialRound : public QAbstractButton {
public:
    SpeedDialRound(const QChar *icon, const bool *open, QWidget *parent)
        : QAbstractButton(parent), m_icon(icon), m_open(open)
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
        painter.setBrush(kitColors::accent);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        Icons::paint(painter, rect(), *m_open ? Icons::close : *m_icon, 28, Qt::white);
    }

private:
    const QChar *m_icon;
    const bool *m_open;
};

}  // namespace

SpeedDialChoiceButton::SpeedDialChoiceButton(SpeedDialChoice choice, QWidget *parent)
    : QAbstractButton(parent), m_icon(choice.icon)
{
    setText(choice.label);
    setCursor(Qt::PointingHandCursor);
}

QSize SpeedDialChoiceButton::sizeHint() const
{
    const int label = QFontMetrics(dialLabelFont()).horizontalAdvance(text()) + 24;
    return {label + dialChoiceGap + dialChoiceRound, dialChoiceHeight};
}

void SpeedDialChoiceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF round(width() - dialChoiceRound, (height() - dialChoiceRound) / 2.0, dialChoiceRound,
                       dialChoiceRound);
    const QRectF label(0, 8, round.left() - dialChoiceGap, height() - 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(label, 6, 6);
    painter.setPen(kitColors::brand);
    painter.setFont(dialLabelFont());
    painter.drawText(label, Qt::AlignCenter, text());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitColors::brand);
    painter.drawEllipse(round);
    Icons::paint(painter, round, m_icon, 24, Qt::white);
}

SpeedDialButton::SpeedDialButton(std::function<void(int)> onChoose, QWidget *parent)
    : QWidget(parent), m_onChoose(std::move(onChoose)), m_icon(Icons::plus)
{
    m_button = new SpeedDialRound(&m_icon, &m_open, this);
    connect(m_button, &QAbstractButton::clicked, this, [this] { setOpen(!m_open); });
    parent->installEventFilter(this);
    layOut();
}

void SpeedDialButton::setIcon(QChar icon, const QString &name)
{
    m_icon = icon;
    m_button->setAccessibleName(name);
    m_button->update();
}

void SpeedDialButton::setChoices(const QList<SpeedDialChoice> &choices)
{
    qDeleteAll(m_choices);
    m_choices.clear();
    for (qsizetype index = 0; index < choices.size(); ++index) {
        auto *choice = new SpeedDialChoiceButton(choices.at(index), this);
        connect(choice, &QAbstractButton::clicked, this, [this, index] {
            setOpen(false);
            m_onChoose(static_cast<int>(index));
        });
        m_choices.append(choice);
    }
    layOut();
}

void SpeedDialButton::setOpen(bool open)
{
    m_open = open;
    m_button->update();
    layOut();
}

bool SpeedDialButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        layOut();
    }
    return QWidget::eventFilter(watched, event);
}

void SpeedDialButton::layOut()
{
    const QRect area = parentWidget()->rect();
    const QPoint buttonAt(area.width() - dialMargin - dialSide, area.height() - dialMargin - dialSide);
    if (!m_open) {
        setGeometry(QRect(buttonAt, QSize(dialSide, dialSide)));
        m_button->move(0, 0);
        for (SpeedDialChoiceButton *choice : std::as_const(m_choices)) {
            choice->hide();
        }
        raise();
        return;
    }
    setGeometry(area);
    m_button->move(buttonAt);
    // The choices rise from the button, their rounds in line with its centre.
    const int roundRight = buttonAt.x() + (dialSide + dialChoiceRound) / 2;
    int bottom = buttonAt.y() - dialChoiceGap;
    for (SpeedDialChoiceButton *choice : std::as_const(m_choices)) {
        const QSize size = choice->sizeHint();
        choice->setGeometry(roundRight - size.width(), bottom - size.height(), size.width(), size.height());
        choice->show();
        bottom -= size.height() + dialChoiceGap;
    }
    raise();
}

void SpeedDialButton::paintEvent(QPaintEvent *)
{
    if (m_open) {
        QPainter(this).fillRect(rect(), QColor(255, 255, 255, 204));  // a veil at 80 %
    }
}

void SpeedDialButton::mousePressEvent(QMouseEvent *event)
{
    setOpen(false);
    event->accept();
}
