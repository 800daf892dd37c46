/*
 * Flies a product's picture from where it was tapped to the cart card. The cart registers its card
 * with setTarget(); trigger() then puts a CartFlight over the whole window, which runs its own
 * animation and deletes itself at the end. On each step the flight stores the eased progress, and
 * painting asks flyFrame() for the box and opacity at that point. Positions are global until
 * paintEvent() maps them into the overlay.
 */
#include "widgets/menu/cartFlyAnimation.h"

#include "components/widgets/logo_widget.h"
#include "components/widgets/networkImageCache.h"
#include "core/appSettings.h"
#include "core/detached.h"
#include "core/enums.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

constexpr int flightMs = 580;
constexpr qreal landingSide = 38;

// Both are guarded pointers, so a deleted widget reads as null and is never followed.
struct FlightTarget {
    QPointer<QWidget> card;
    QPointer<QWidget> screen;  // null: the card counts whatever is on top
};

// One target for the whole process; setting a new one replaces the last.
FlightTarget &flightTarget()
{
    static FlightTarget target;
    return target;
}

// The screen is the navigator's current route (or inside it), or there is no navigator.
bool isCurrent(const QWidget *screen)
{
    const Navigator *navigator = Navigator::root();
    const QWidget *top = navigator ? navigator->top() : nullptr;
    // Without a navigator or a route on it, every screen counts as current.
    return !top || top == screen || top->isAncestorOf(screen);
}

qreal lerp(qreal a, qreal b, qreal t)
{
    return a + (b - a) * t;
}

// Ease-in: cubic-bezier(0.42, 0, 1, 1).
QEasingCurve flightEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The second control point and the end point are both (1, 1), so the flight starts slowly and
    // arrives at speed.
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

namespace CartFlyAnimation {

Frame flyFrame(qreal t, const QRectF &source, const QPointF &target)
{
    const qreal half = landingSide / 2;
    const qreal x = lerp(source.left(), target.x() - half, t);
    const qreal straightY = lerp(source.top(), target.y() - half, t);
    const qreal d = std::abs(source.top() - (target.y() - half));
    // The lift is 0 at both ends and greatest halfway. From top 500 to an end top of 100, d is
    // 400; at t = 0.5 the straight line gives 300 and the lift is (140 + 70) * 1 = 210, so y is
    // 90.
    const qreal y = straightY - (d * 0.35 + 70) * 4 * t * (1 - t);
    // Opaque for the first three quarters, then fading evenly: t = 0.875 gives 0.5, and t = 1
    // gives 0.
    const qreal opacity = t <= 0.75 ? 1.0 : std::clamp(1 - (t - 0.75) / 0.25, 0.0, 1.0);
    return {QRectF(x, y, lerp(source.width(), landingSide, t), lerp(source.height(), landingSide, t)),
            opacity};
}

void setTarget(QWidget *target, QWidget *screen)
{
    flightTarget() = {target, screen};
}

QWidget *target()
{
    const FlightTarget &target = flightTarget();
    return !target.screen || isCurrent(target.screen) ? target.card.data() : nullptr;
}

QPointF resolveTarget()
{
    const QWidget *card = target();
    // A card that is hidden or has no size yet has no usable centre, so the fallback below is
    // taken.
    if (card && card->isVisible() && !card->size().isEmpty()) {
        return QPointF(card->mapToGlobal(QPoint(0, 0))) + QPointF(card->width(), card->height()) / 2;
    }
    QWidget *window = utils::rootWindow();
    const QPointF origin = window ? QPointF(window->mapToGlobal(QPoint(0, 0))) : QPointF();
    // The fallback is the middle of the screen's width, 80 above its bottom edge.
    return origin + QPointF(utils::screenWidth() / 2, utils::screenHeight() - 80);
}

void trigger(const QString &imageUrl, const QRect &sourceRect)
{
    // Flights run only in kiosk mode, with the animation switched on and a picture to show.
    if (!cartAnimationEnabled() || Utils::appMode() != AppMode::kiosk || imageUrl.isEmpty()) {
        return;
    }
    QWidget *window = utils::rootWindow();
    if (!window) {
        return;
    }
    // The window is the parent, and the flight deletes itself when its animation ends, so no
    // pointer is kept.
    new CartFlight(window, imageUrl, sourceRect);
}

}  // namespace CartFlyAnimation

CartFlight::CartFlight(QWidget *window, const QString &imageUrl, const QRect &sourceRect)
    : QWidget(window),
      m_source(sourceRect),
      m_target(CartFlyAnimation::resolveTarget()),
      m_flight(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("cartFlight"));
    // The overlay covers the whole window, so without this it would swallow taps during the
    // flight.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
    // Raised after the navigator's layer: above every page and dialog.
    raise();
    show();
    m_flight->setDuration(flightMs);
    m_flight->setStartValue(0.0);
    m_flight->setEndValue(1.0);
    m_flight->setEasingCurve(flightEasing());
    connect(m_flight, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_t = value.toReal();
        update();
    });
    connect(m_flight, &QVariantAnimation::finished, this, &QObject::deleteLater);
    m_flight->start();
    // By the next frame the strip holds the new card: aim at it from there on.
    QTimer::singleShot(0, this, [this] {
        // The path is worked out anew from m_t for each paint, so changing the target mid-flight
        // needs no restart.
        m_target = CartFlyAnimation::resolveTarget();
        update();
    });
    // The animation does not wait for the picture: until it arrives paintEvent() draws nothing,
    // and a late one appears partway along the path.
    detached(NetworkImageCache::fetch(QUrl(imageUrl)), this, [this](const QByteArray &bytes) {
        m_image = imageFromBytes(bytes, QSize(200, 200));
        update();
    });
}

CartFlyAnimation::Frame CartFlight::frame() const
{
    return CartFlyAnimation::flyFrame(m_t, m_source, m_target);
}

void CartFlight::paintEvent(QPaintEvent *)
{
    if (m_image.isNull()) {
        return;
    }
    const CartFlyAnimation::Frame now = frame();
    // The corner is rounded to whole pixels by the mapping, while the size keeps its fraction.
    const QRectF box(mapFromGlobal(now.rect.topLeft().toPoint()), now.rect.size());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(now.opacity);
    // A soft shadow: black at 0.2, 4 down, blurred over 8.
    painter.setPen(Qt::NoPen);
    // Four stacked rings, each black at alpha 12 (12.75 cut down), overlap towards the box, so the
    // shadow is darkest near it and fades outwards.
    for (int ring = 4; ring >= 1; --ring) {
        painter.setBrush(QColor(0, 0, 0, int(0.2 * 255 / 4)));
        painter.drawRoundedRect(box.translated(0, 4).adjusted(-ring, -ring, ring, ring), 16 + ring,
                                16 + ring);
    }
    QPainterPath clip;
    clip.addRoundedRect(box, 16, 16);
    // The picture is scaled to cover the box and can reach past it; the clip cuts that off and
    // rounds the corners.
    painter.setClipPath(clip);
    painter.drawImage(optionLook::fittedRect(m_image.size(), box, Qt::KeepAspectRatioByExpanding),
                      m_image);
}
