/*
 * Puts a message strip over a window as its direct child and removes it by timer. show() retires
 * the strips already there, then creates, shows and raises the new one. The strip watches its
 * window's resize events to keep its place at the bottom.
 */
#include "components/widgets/snackBar.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int snackBarHeight = 48;
constexpr int snackBarMargin = 16;
constexpr int snackBarMaxWidth = 600;

}  // namespace

SnackBar *SnackBar::show(QWidget *context, const QString &text, const QColor &color,
                         std::chrono::milliseconds duration)
{
    QWidget *window = context->window();
    for (SnackBar *shown : window->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly)) {
        shown->deleteLater();
    }
    auto *bar = new SnackBar(window, text, color);
    // The timer is tied to the bar: if a newer message or the closing window deletes it sooner,
    // nothing fires.
    QTimer::singleShot(duration, bar, &QObject::deleteLater);
    // Qualified because the static show() hides the inherited one.
    bar->QWidget::show();
    bar->raise();
    return bar;
}

SnackBar::SnackBar(QWidget *window, const QString &text, const QColor &color)
    : QWidget(window), m_text(text), m_color(color)
{
    // Clicks pass through to whatever lies under the strip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
    QFont bold = font();
    bold.setPixelSize(15);
    setFont(bold);
    window->installEventFilter(this);
    place();
}

void SnackBar::place()
{
    const QWidget *window = parentWidget();
    // A window 400 wide gives a strip of 368; one 1000 wide gives the full 600, starting at 200.
    const int width = std::min(window->width() - 2 * snackBarMargin, snackBarMaxWidth);
    setGeometry((window->width() - width) / 2, window->height() - snackBarHeight - snackBarMargin,
                width, snackBarHeight);
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(rect(), 4, 4);
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                     m_text);
}
