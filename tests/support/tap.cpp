#include "support/tap.h"

#include "components/tiles/defaultTile.h"
#include "support/peerTimeout.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QPointer>
#include <QRegion>
#include <QScrollArea>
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

// The part of the widget that its parents and its window leave in view, in its own coordinates.
// (QWidget::visibleRegion would also take out its opaque children, which a tap reaches through.)
QRect shownPart(const QWidget *widget)
{
    QRect shown = widget->rect();
    QPoint offset;  // of the widget in the ancestor reached so far
    for (const QWidget *at = widget; !at->isWindow() && at->parentWidget(); at = at->parentWidget()) {
        offset += at->pos();
        shown &= at->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

// The middle of what is visible of the widget, in its own coordinates.
QPoint visibleMiddle(const QWidget *widget)
{
    const QRect shown = shownPart(widget);
    return shown.isEmpty() ? widget->rect().center() : shown.center();
}

// The innermost ancestor that cuts the widget off at `local`: the one a person would scroll or
// that hides the point for good.
const QWidget *clippingAncestor(const QWidget *widget, QPoint local)
{
    QPoint point = local;
    for (const QWidget *at = widget; !at->isWindow() && at->parentWidget(); at = at->parentWidget()) {
        point += at->pos();
        if (!at->parentWidget()->rect().contains(point)) {
            return at->parentWidget();
        }
    }
    return nullptr;
}

// Scrolls the scroll areas around the widget until the point is in view, as a person would
// before tapping it.
void scrollIntoView(QWidget *widget, std::optional<QPoint> at)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(parent);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(widget)) {
            continue;
        }
        if (at) {
            const QPoint inContent = widget->mapTo(area->widget(), *at);
            area->ensureVisible(inContent.x(), inContent.y());
        } else {
            area->ensureWidgetVisible(widget);
        }
    }
}

// The window's point a tap at `at` of the widget lands on, once the widget is tappable there.
std::optional<QPoint> windowPointWhenTappable(QWidget *widget, std::optional<QPoint> at, QString *why)
{
    const bool ready = QTest::qWaitFor(
        [&] {
            *why = whyNotTappable(widget, at);
            if (!why->isEmpty() && widget && widget->isVisible()) {
                scrollIntoView(widget, at);
                *why = whyNotTappable(widget, at);
            }
            return why->isEmpty();
        },
        peerTimeout);
    if (!ready) {
        qWarning().noquote() << "cannot tap" << nameOf(widget) << ":" << *why;
        return std::nullopt;
    }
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
    if (const QWidget *clip = clippingAncestor(widget, local)) {
        return QStringLiteral("the point (%1, %2) is cut off by %3")
            .arg(local.x())
            .arg(local.y())
            .arg(nameOf(clip));
    }
    const QWidget *top = window->childAt(point);
    if (top == nullptr) {
        top = window;
    }
    if (top != widget && !widget->isAncestorOf(top)) {
        if (top->isAncestorOf(widget)) {
            return QStringLiteral("it lets taps through to %1 (transparent for the mouse)").arg(nameOf(top));
        }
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

bool doubleTap(QWidget *widget, std::optional<QPoint> at)
{
    QString why;
    const std::optional<QPoint> point = windowPointWhenTappable(widget, at, &why);
    if (!point) {
        return false;
    }
    QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {}, *point);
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
    QTest::qWait(holdMs);
    QTest::mouseRelease(window, Qt::LeftButton, {}, *point);
    return true;
}

bool longPress(QWidget *widget, const std::function<bool()> &took, std::optional<QPoint> at)
{
    QString why;
    const std::optional<QPoint> point = windowPointWhenTappable(widget, at, &why);
    if (!point) {
        return false;
    }
    const QString name = nameOf(widget);
    QWindow *window = widget->window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, *point);
    const bool held = QTest::qWaitFor(took, peerTimeout);
    QTest::mouseRelease(window, Qt::LeftButton, {}, *point);
    if (!held) {
        qWarning().noquote() << "a long press on" << name << "did not take";
    }
    return held;
}

namespace {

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

bool tapCard(QAbstractItemView *view, const QModelIndex &index, std::optional<QPoint> at)
{
    if (!view || !index.isValid()) {
        qWarning() << "cannot tap a card: no list or no such row";
        return false;
    }
    QRect card;
    const bool drawn = QTest::qWaitFor(
        [&] {
            view->scrollTo(index);
            card = view->visualRect(index).intersected(view->viewport()->rect());
            return !card.isEmpty();
        },
        peerTimeout);
    if (!drawn) {
        qWarning() << "cannot tap a card: row" << index.row() << "is not drawn";
        return false;
    }
    return tap(view->viewport(), at ? view->visualRect(index).topLeft() + *at : card.center());
}

bool tapTile(DefaultTile *tile)
{
    if (!tile) {
        qWarning() << "cannot tap a row: there is none";
        return false;
    }
    return tap(tile, tile->rowRect().center());
}

}  // namespace kelmtest
