/*
 * Lays a message strip over the bottom of a host widget and deletes it after a set time. show()
 * retires older strips, then builds, places, shows and raises the new one, starts its timer and
 * announces it to assistive tools. An event filter on the host calls place() again whenever the
 * host is resized.
 */
#include "components/snackBar/snackBar.h"

#include "core/colorContrast.h"
#include "core/theme.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

namespace {

QString cssColor(const QColor &color)
{
    // The alpha goes out on Qt's 0 to 255 scale, not the 0 to 1 of web CSS.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// The strip as it shows over the page behind it.
QColor shownOver(const QColor &strip, const QColor &page)
{
    // Plain alpha blending, giving an opaque colour to measure contrast on: a channel of 0.2 at
    // half opacity over 1.0 becomes 0.6.
    const qreal a = strip.alphaF();
    return QColor::fromRgbF(strip.redF() * a + page.redF() * (1 - a), strip.greenF() * a + page.greenF() * (1 - a),
                            strip.blueF() * a + page.blueF() * (1 - a));
}

// The caller's ink where it reads on the strip, else white or the kit's teal.
QColor readableInk(const QColor &strip, const QColor &ink)
{
    // The fallback is whichever of the two contrasts more with the strip; a tie goes to white.
    const QColor other =
        contrastRatio(strip, Qt::white) >= contrastRatio(strip, kitColors::brand) ? QColor(Qt::white) : kitColors::brand;
    return readableOn(strip, ink, other);
}

}  // namespace

SnackBar::SnackBar(QWidget *host, const QString &text, const QColor &background, const QColor &ink)
    : QLabel(text, host),
      m_background(background),
      m_ink(readableInk(shownOver(background, Theme::colors().screenBackground), ink))
{
    setWordWrap(true);
    setMargin(14);
    setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 4px;")
                      .arg(cssColor(background), cssColor(m_ink)));
    setAccessibleName(text);
    host->installEventFilter(this);
}

SnackBar *SnackBar::show(QWidget *host, const QString &text, std::chrono::milliseconds duration,
                         const QColor &background, const QColor &ink)
{
    for (SnackBar *older : host->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly)) {
        older->deleteLater();
        // deleteLater() waits for the event loop, so hiding is what clears the old strip at once.
        older->hide();
    }
    auto *bar = new SnackBar(host, text, background, ink);
    bar->place();
    // Qualified because the static show() hides the inherited one.
    bar->QLabel::show();
    bar->raise();
    // With the bar as context, the timer does nothing if a newer message has already deleted it.
    QTimer::singleShot(duration, bar, &QObject::deleteLater);
    QAccessibleEvent announced(bar, QAccessible::Alert);
    QAccessible::updateAccessibility(&announced);
    return bar;
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        place();
    }
    return QLabel::eventFilter(watched, event);
}

void SnackBar::place()
{
    const QWidget *host = parentWidget();
    // 16 free on either side: a host 400 wide gives a strip of 368 starting at 16.
    const int width = host->width() - 32;
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(16, host->height() - height - 16, width, height);
}
