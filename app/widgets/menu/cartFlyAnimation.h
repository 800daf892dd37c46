#pragma once
// A copy of a product's picture flying in an arc from the tapped tile to the last card of the
// cart strip, shrinking and fading out (580 ms). It plays only on a kiosk with the
// cart-animation preference on, above every page and dialog of the main window, and takes no
// taps; it never touches the cart. Flights are independent: each removes itself when it lands.

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace CartFlyAnimation {

struct Frame {
    QRectF rect;
    qreal opacity = 1;

    bool operator==(const Frame &) const = default;
};

// The picture at eased time `t` (0 to 1) of a flight from `source` to `target`: it rises above
// the straight line by d × 0.35 + 70 at the middle (d the vertical distance) and lands as a
// 38 × 38 square centred on the target, fading out over the last quarter.
Frame flyFrame(qreal t, const QRectF &source, const QPointF &target);

// The widget the flights land on (the cart strip's last card); null for none. Held weakly.
// With a `screen`, the card counts only while that screen is the navigator's current route:
// asked when a flight looks it up, so a set confirmed in a selector over the screen lands on
// its card once the selector has closed.
void setTarget(QWidget *target, QWidget *screen = nullptr);
// The target that counts now; null for none.
QWidget *target();
// Where a flight lands now, in global coordinates: the target's centre, or else the point
// (width / 2, height − 80) of the main window.
QPointF resolveTarget();

// Starts a flight of the picture at `imageUrl` from `sourceRect` (global coordinates). Nothing
// happens outside a kiosk, with the preference off, without a picture or without a window.
void trigger(const QString &imageUrl, const QRect &sourceRect);

}  // namespace CartFlyAnimation

// One flight, a mouse-transparent child covering the main window.
class CartFlight : public QWidget {
    Q_OBJECT
public:
    CartFlight(QWidget *window, const QString &imageUrl, const QRect &sourceRect);

    // The landing point now (global coordinates).
    QPointF targetPoint() const { return m_target; }
    // The picture's frame now, in global coordinates.
    CartFlyAnimation::Frame frame() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_source;
    QPointF m_target;
    qreal m_t = 0;
    QImage m_image;
    QVariantAnimation *m_flight;
};
