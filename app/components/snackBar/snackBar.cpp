#include "components/snackBar/snackBar.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

SnackBar::SnackBar(QWidget *host, const QString &text, const QColor &background)
    : QLabel(text, host), m_background(background)
{
    setWordWrap(true);
    setMargin(14);
    setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 4px;").arg(background.name()));
    setAccessibleName(text);
    host->installEventFilter(this);
}

SnackBar *SnackBar::show(QWidget *host, const QString &text, std::chrono::milliseconds duration,
                         const QColor &background)
{
    for (SnackBar *older : host->findChildren<SnackBar *>(Qt::FindDirectChildrenOnly)) {
        older->deleteLater();
        older->hide();
    }
    auto *bar = new SnackBar(host, text, background);
    bar->place();
    bar->QLabel::show();
    bar->raise();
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
    const int width = host->width() - 32;
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry(16, host->height() - height - 16, width, height);
}
