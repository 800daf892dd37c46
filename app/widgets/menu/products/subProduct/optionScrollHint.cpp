/*
 * Decides when the hint over the option list is visible and draws it. Arming, a change of the
 * scroll range and scrolling far enough all lead to evaluate, which combines the flags and starts
 * or stops the bounce. The running animation writes m_offset, and the next paint places the badge
 * by it.
 */
#include "widgets/menu/products/subProduct/optionScrollHint.h"

#include "components/icons/icons.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QEasingCurve>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace {

constexpr int hintHeight = 64;
constexpr int badgeSide = 36;
constexpr int dismissAfter = 20;

}  // namespace

OptionScrollHint::OptionScrollHint(QScrollArea *list, const optionLook::Colors &colors)
    : QWidget(list), m_list(list), m_colors(colors), m_bounce(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // There and back in 2 s, each way eased in and out.
    m_bounce->setStartValue(0.0);
    // The second half of the range is the way back: a phase of 1.5 folds to 0.5 and lifts the
    // badge by 5. Both ends give 0, so the endless loop has no jump.
    m_bounce->setEndValue(2.0);
    m_bounce->setDuration(2000);
    m_bounce->setLoopCount(-1);
    connect(m_bounce, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal phase = value.toReal();
        const qreal way = phase <= 1 ? phase : 2 - phase;
        m_offset = 10 * QEasingCurve(QEasingCurve::InOutSine).valueForProgress(way);
        update();
    });
    QScrollBar *bar = m_list->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &OptionScrollHint::evaluate);
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        // A value of 20 keeps the hint and 21 ends it. Scrolling while the hint is not shown does
        // not count, and nothing sets m_dismissed back.
        if (m_shown && value > dismissAfter) {
            m_dismissed = true;
            evaluate();
        }
    });
    // No layout manages the hint, so it has to follow the list's size by itself.
    m_list->installEventFilter(this);
}

void OptionScrollHint::arm()
{
    m_armed = true;
    evaluate();
}

void OptionScrollHint::evaluate()
{
    // A maximum of 0 means the whole content fits in the viewport.
    const bool show = m_armed && !m_dismissed && m_list->verticalScrollBar()->maximum() > 0;
    // Range changes can come often; leaving here when nothing changed keeps the bounce from
    // starting over.
    if (show == m_shown) {
        return;
    }
    m_shown = show;
    setVisible(show);
    if (show) {
        place();
        raise();
        m_bounce->start();
    } else {
        m_bounce->stop();
    }
}

bool OptionScrollHint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void OptionScrollHint::place()
{
    const QRect viewport = m_list->viewport()->geometry();
    // QRect::bottom() is the last row inside, hence the + 1: a viewport of height 400 at top 0
    // puts the hint at 336.
    setGeometry(viewport.left(), viewport.bottom() + 1 - hintHeight, viewport.width(), hintHeight);
}

void OptionScrollHint::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const optionLook::Colors &colors = m_colors;
    QColor clear = colors.page;
    clear.setAlpha(0);
    QLinearGradient fade(0, height() - 20, 0, height());
    fade.setColorAt(0, clear);
    fade.setColorAt(1, colors.page);
    painter.fillRect(QRectF(0, height() - 20, width(), 20), fade);

    // At rest the badge's top is at 64 - 10 - 36 = 18, and at full lift at 8, so it stays inside
    // the widget throughout the bounce.
    const QRectF badge((width() - badgeSide) / 2.0, height() - 10 - badgeSide - m_offset,
                       badgeSide, badgeSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 25));
    painter.drawEllipse(badge.translated(0, 2));
    QColor fill = colors.page;
    fill.setAlphaF(0.9f);
    painter.setBrush(fill);
    painter.drawEllipse(badge);
    Icons::paint(painter, badge, Icons::arrowDown, 24, colors.accent);
}
