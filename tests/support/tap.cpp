/*
 * Turns a target widget into a point of its window and sends mouse events to that window, leaving
 * Qt to pick the receiver. A tap, a long press and the start of a drag wait in
 * windowPointWhenTappable until whyNotTappable finds no obstacle, or give up and print the last
 * one. A drag left pressed is kept in one process-wide record, from which dragFurther and
 * dragRelease go on, so one drag at a time can be held.
 */
#include "support/tap.h"

#include "support/peerTimeout.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QPointer>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kelmtest {
namespace {

QString nameOf(const QWidget *widget)
{
    if (!widget) {
        return QStringLiteral("nothing");
    }
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        name += QLatin1Char(' ') + widget->objectName();
    }
    if (!widget->accessibleName().isEmpty()) {
        name += QStringLiteral(" \"%1\"").arg(widget->accessibleName());
    }
    return name;
}

// The middle of what is visible of the widget, in its own coordinates.
QPoint visibleMiddle(const QWidget *widget)
{
    // A partly clipped widget is touched in the middle of the part that shows. With nothing
    // visible its plain centre is used, so that whyNotTappable still has a point to judge.
    const QRect seen = widget->visibleRegion().boundingRect();
    return seen.isEmpty() ? widget->rect().center() : seen.center();
}

// The window's point a tap at `at` of the widget lands on, once the widget is tappable there.
std::optional<QPoint> windowPointWhenTappable(QWidget *widget, std::optional<QPoint> at, QString *why)
{
    const bool ready = QTest::qWaitFor(
        [&] {
            *why = whyNotTappable(widget, at);
            return why->isEmpty();
        },
        peerTimeout);
    if (!ready) {
        qWarning().noquote() << "cannot tap" << nameOf(widget) << ":" << *why;
        return std::nullopt;
    }
    // Worked out only after the wait, because the widget may have moved or become less clipped in
    // the meantime.
    return widget->mapTo(widget->window(), at.value_or(visibleMiddle(widget)));
}

}  // namespace

QString whyNotTappable(const QWidget *widget, std::optional<QPoint> at)
{
    if (!widget) {
        return QStringLiteral("there is no widget");
    }
    if (!widget->isVisible()) {
        return QStringLiteral("it is hidden");
    }
    if (widget->width() <= 0 || widget->height() <= 0) {
        return QStringLiteral("it is %1 x %2 px").arg(widget->width()).arg(widget->height());
    }
    const QWidget *window = widget->window();
    // A window has no handle until it is created on the platform, and the mouse events are sent to
    // that handle.
    if (!window->windowHandle() || !window->windowHandle()->isExposed()) {
        return QStringLiteral("its window is not shown");
    }
    const QPoint local = at.value_or(visibleMiddle(widget));
    if (!widget->rect().contains(local)) {
        return QStringLiteral("the point (%1, %2) is outside it").arg(local.x()).arg(local.y());
    }
    const QPoint point = widget->mapTo(window, local);
    if (!window->rect().contains(point)) {
        return QStringLiteral("it lies outside its window, at (%1, %2)").arg(point.x()).arg(point.y());
    }
    if (!widget->visibleRegion().contains(local)) {
        return QStringLiteral("that part of it is not visible (clipped by a parent)");
    }
    // The topmost child may be the widget or something inside it, such as a label on a button.
    // childAt answers null where the window has no child, which counts as a hit only if the window
    // itself is the target.
    const QWidget *top = window->childAt(point);
    if (top != widget && !widget->isAncestorOf(top) && !(top == nullptr && widget == window)) {
        return QStringLiteral("%1 covers it").arg(nameOf(top));
    }
    return {};
}

bool tap(QWidget *widget, std::optional<QPoint> at)
{
    QString why;
    const std::optional<QPoint> point = windowPointWhenTappable(widget, at, &why);
    if (!point) {
        return false;
    }
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, *point);
    return true;
}

bool longPress(QWidget *widget, int holdMs, std::optional<QPoint> at)
{
    QString why;
    const std::optional<QPoint> point = windowPointWhenTappable(widget, at, &why);
    if (!point) {
        return false;
    }
    QWindow *window = widget->window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, *point);
    // qWait keeps the event loop running, so a timer that recognises a long press can fire before
    // the release.
    QTest::qWait(holdMs);
    QTest::mouseRelease(window, Qt::LeftButton, {}, *point);
    return true;
}

namespace {

// The point is where the pointer is now, not where the press began. The QPointer turns null if the
// window is destroyed, and the drag then counts as not pressed.
struct Held {
    QPointer<QWindow> window;
    QPoint point;
};

Held &held()
{
    static Held pressed;
    return pressed;
}

}  // namespace

bool drag(QWidget *widget, QPoint at, QPoint by, bool letGo)
{
    QString why;
    const std::optional<QPoint> start = windowPointWhenTappable(widget, at, &why);
    if (!start) {
        return false;
    }
    QWindow *window = widget->window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, *start);
    // Recorded before the first move, since dragFurther takes its window and starting point from
    // here.
    held() = {window, *start};
    return dragFurther(by, letGo);
}

bool dragFurther(QPoint by, bool letGo)
{
    QWindow *window = held().window;
    if (!window) {
        qWarning() << "cannot drag further: nothing is pressed";
        return false;
    }
    const QPoint start = held().point;
    // The longer axis sets the number of steps, rounded up: 50 px gives (50 + 19) / 20 = 3 steps,
    // at 17, 33 and 50 px. A move by nothing still sends one event.
    const int steps = qMax(1, (qMax(qAbs(by.x()), qAbs(by.y())) + 19) / 20);
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(window, start + by * step / steps);
    }
    held().point = start + by;
    if (letGo) {
        dragRelease();
    }
    return true;
}

void dragRelease()
{
    if (held().window) {
        QTest::mouseRelease(held().window, Qt::LeftButton, {}, held().point);
    }
    held() = {};
}

bool tapCard(QAbstractItemView *view, const QModelIndex &index)
{
    if (!view || !index.isValid()) {
        qWarning() << "cannot tap a card: no list or no such row";
        return false;
    }
    // Scrolling comes first because visualRect answers in viewport coordinates, which change with
    // the scroll position.
    view->scrollTo(index);
    // A card taller than the viewport or cut off at its edge is clipped, so the centre lies on a
    // part that shows.
    const QRect card = view->visualRect(index).intersected(view->viewport()->rect());
    if (card.isEmpty()) {
        qWarning() << "cannot tap a card: row" << index.row() << "is not drawn";
        return false;
    }
    return tap(view->viewport(), card.center());
}

}  // namespace kelmtest
