/*
 * Paints the demo menu's pictures in code, so no image files are needed. drawFoodPicture lays down
 * a background, a halo, the food and a caption band, then encodes the result as PNG; drawGroupIcon
 * fills in an SVG text instead. drawShape picks the painter function by the shape's name. Those
 * functions place their parts as fractions of the area they get and paint from back to front, so
 * the order of their calls decides what covers what. They share one QPainter and rely on drawShape
 * having switched the outline off.
 */
#include "foodPicture.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

constexpr int width = 480;
constexpr int height = 360;

// The inner ellipse is inset by 12% on each side, which leaves a rim around a well of 76% of the
// size. The brush is left changed, so callers set their own afterwards.
void plate(QPainter &p, const QRectF &area)
{
    p.setBrush(QColor(0xfa, 0xfa, 0xf7));
    p.drawEllipse(area);
    p.setBrush(QColor(0xee, 0xec, 0xe6));
    p.drawEllipse(area.adjusted(area.width() * 0.12, area.height() * 0.12, -area.width() * 0.12,
                                -area.height() * 0.12));
}

void dumplings(QPainter &p, const QRectF &area)
{
    plate(p, area);
    p.setBrush(QColor(0xf6, 0xe9, 0xd0));
    const QSizeF size(area.width() * 0.28, area.height() * 0.3);
    // Centres are fractions of the area: two buns side by side and a third below, between them.
    const QPointF centres[] = {{0.35, 0.4}, {0.65, 0.4}, {0.5, 0.66}};
    for (const QPointF &c : centres) {
        const QPointF middle(area.left() + c.x() * area.width(), area.top() + c.y() * area.height());
        QPainterPath bun;
        bun.addEllipse(QRectF(middle - QPointF(size.width() / 2, size.height() / 2), size));
        p.drawPath(bun);
        p.drawLine(middle - QPointF(0, size.height() / 2), middle);
    }
}

void bowl(QPainter &p, const QRectF &area, const QColor &soup)
{
    QPainterPath body;
    body.moveTo(area.left(), area.top() + area.height() * 0.35);
    // Both control points lie on the bottom corners, so the curve only comes down to about 84% of
    // the height: 0.25 * 0.35 + 0.75 * 1 at its middle.
    body.cubicTo(area.left(), area.bottom(), area.right(), area.bottom(), area.right(),
                 area.top() + area.height() * 0.35);
    body.closeSubpath();
    p.setBrush(QColor(0xfa, 0xfa, 0xf7));
    p.drawPath(body);
    p.setBrush(soup.lighter(130));
    // The ellipse runs from 22% to 48% of the height, so its centre sits at 35%, level with the
    // rim where the body starts.
    p.drawEllipse(QRectF(area.left(), area.top() + area.height() * 0.22, area.width(), area.height() * 0.26));
}

void dish(QPainter &p, const QRectF &area, const QColor &food)
{
    plate(p, area);
    p.setBrush(food.lighter(120));
    // The insets are uneven, 25% at the left and top but 30% at the right and bottom, which shifts
    // the food off centre and leaves room for the green garnish.
    p.drawEllipse(area.adjusted(area.width() * 0.25, area.height() * 0.25, -area.width() * 0.3,
                                -area.height() * 0.3));
    p.setBrush(QColor(0x6a, 0xa8, 0x4f));
    p.drawEllipse(QRectF(area.left() + area.width() * 0.6, area.top() + area.height() * 0.55,
                         area.width() * 0.16, area.height() * 0.14));
}

// Draws two different foods: the sandwich is a triangle with one green strip and returns early,
// the burger is a stack of layers.
void burger(QPainter &p, const QRectF &area, bool sandwich)
{
    const qreal w = area.width();
    const qreal h = area.height();
    const QColor bread = sandwich ? QColor(0xf0, 0xd8, 0xa8) : QColor(0xd9, 0x95, 0x3f);
    p.setBrush(bread);
    if (sandwich) {
        QPainterPath wedge;
        wedge.moveTo(area.left(), area.bottom() - h * 0.15);
        wedge.lineTo(area.right(), area.bottom() - h * 0.15);
        wedge.lineTo(area.left() + w * 0.5, area.top() + h * 0.1);
        wedge.closeSubpath();
        p.drawPath(wedge);
        p.setBrush(QColor(0x6a, 0xa8, 0x4f));
        p.drawRect(QRectF(area.left() + w * 0.05, area.bottom() - h * 0.22, w * 0.9, h * 0.07));
        return;
    }
    // Qt counts angles in sixteenths of a degree, so 180 * 16 is the upper half of the ellipse.
    // That ellipse is 0.9 of the height, which puts the flat side at 45%; the green layer starts
    // at 43% and covers the edge.
    p.drawChord(QRectF(area.left(), area.top(), w, h * 0.9), 0, 180 * 16);
    p.setBrush(QColor(0x6a, 0xa8, 0x4f));
    p.drawRoundedRect(QRectF(area.left() - w * 0.03, area.top() + h * 0.43, w * 1.06, h * 0.08), 6, 6);
    p.setBrush(QColor(0xf2, 0xc1, 0x3d));
    p.drawRect(QRectF(area.left(), area.top() + h * 0.5, w, h * 0.06));
    p.setBrush(QColor(0x6b, 0x3a, 0x21));
    p.drawRoundedRect(QRectF(area.left(), area.top() + h * 0.56, w, h * 0.16), 10, 10);
    p.setBrush(bread);
    p.drawRoundedRect(QRectF(area.left(), area.top() + h * 0.74, w, h * 0.16), 12, 12);
}

void pizza(QPainter &p, const QRectF &area)
{
    p.setBrush(QColor(0xe0, 0xa8, 0x5a));
    p.drawEllipse(area);
    p.setBrush(QColor(0xf4, 0xd0, 0x6a));
    // The 7% inset leaves the darker ellipse showing as a crust.
    p.drawEllipse(area.adjusted(area.width() * 0.07, area.height() * 0.07, -area.width() * 0.07,
                                -area.height() * 0.07));
    p.setBrush(QColor(0xb8, 0x2e, 0x22));
    const QPointF spots[] = {{0.35, 0.3}, {0.65, 0.35}, {0.5, 0.55}, {0.3, 0.65}, {0.68, 0.68}};
    for (const QPointF &s : spots) {
        p.drawEllipse(QPointF(area.left() + s.x() * area.width(), area.top() + s.y() * area.height()),
                      area.width() * 0.07, area.height() * 0.07);
    }
}

void glass(QPainter &p, const QRectF &area, const QColor &drink)
{
    QPainterPath body;
    body.moveTo(area.left() + area.width() * 0.2, area.top());
    body.lineTo(area.right() - area.width() * 0.2, area.top());
    body.lineTo(area.right() - area.width() * 0.3, area.bottom());
    body.lineTo(area.left() + area.width() * 0.3, area.bottom());
    body.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawPath(body);
    p.save();
    // The clip gives the drink the slanted sides of the glass. Its rectangle starts a quarter of
    // the way down and runs past the bottom, where the clip cuts it off.
    p.setClipPath(body);
    p.setBrush(drink.darker(150));
    p.drawRect(QRectF(area.left(), area.top() + area.height() * 0.25, area.width(), area.height()));
    // Drops the clip; otherwise the caption painted later would be cut to the glass too.
    p.restore();
}

void cup(QPainter &p, const QRectF &area)
{
    p.setBrush(QColor(0xfa, 0xfa, 0xf7));
    p.drawEllipse(QRectF(area.left() - area.width() * 0.15, area.bottom() - area.height() * 0.2,
                         area.width() * 1.3, area.height() * 0.25));
    p.drawRoundedRect(QRectF(area.left(), area.top() + area.height() * 0.2, area.width() * 0.8,
                             area.height() * 0.65), 18, 18);
    // The handle is a ring, so it needs a pen and no brush, the reverse of the other parts.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xfa, 0xfa, 0xf7), area.width() * 0.07));
    p.drawEllipse(QRectF(area.left() + area.width() * 0.68, area.top() + area.height() * 0.35,
                         area.width() * 0.3, area.height() * 0.3));
    // Without this the drink's ellipse would get the handle's thick outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8a, 0x5a, 0x3c));
    p.drawEllipse(QRectF(area.left() + area.width() * 0.05, area.top() + area.height() * 0.15,
                         area.width() * 0.7, area.height() * 0.14));
}

void cake(QPainter &p, const QRectF &area, const QColor &cream)
{
    QPainterPath slice;
    slice.moveTo(area.left(), area.bottom());
    slice.lineTo(area.right(), area.bottom());
    slice.lineTo(area.right(), area.top() + area.height() * 0.35);
    // The top slopes from 10% of the height at the left to 35% at the right.
    slice.lineTo(area.left(), area.top() + area.height() * 0.1);
    slice.closeSubpath();
    p.setBrush(QColor(0xf6, 0xe3, 0xc2));
    p.drawPath(slice);
    p.setBrush(cream.lighter(140));
    p.drawRect(QRectF(area.left(), area.top() + area.height() * 0.55, area.width(), area.height() * 0.12));
    p.setBrush(QColor(0xc6, 0x28, 0x3c));
    // Both radii are taken from the width, which keeps this a circle when the area is not square.
    p.drawEllipse(QPointF(area.left() + area.width() * 0.5, area.top() + area.height() * 0.14),
                  area.width() * 0.08, area.width() * 0.08);
}

// Names must match exactly; any other one, the empty one included, is drawn as a dish. Dumplings,
// burgers, sandwiches, pizzas and cups have fixed colours and take nothing from the picture's own.
void drawShape(QPainter &p, const FoodPicture &picture, const QRectF &area)
{
    p.setPen(Qt::NoPen);
    if (picture.shape == u"dumpling"_s) {
        dumplings(p, area);
    } else if (picture.shape == u"bowl"_s) {
        bowl(p, area, picture.color);
    } else if (picture.shape == u"burger"_s || picture.shape == u"sandwich"_s) {
        // Inset at the top and the sides only, so the food keeps its bottom edge. The burger's
        // green layer is 3% wider than the bun at each side and fits within this inset.
        burger(p, area.adjusted(area.width() * 0.08, area.height() * 0.08, -area.width() * 0.08, 0),
               picture.shape == u"sandwich"_s);
    } else if (picture.shape == u"pizza"_s) {
        pizza(p, area);
    } else if (picture.shape == u"glass"_s) {
        glass(p, area, picture.color);
    } else if (picture.shape == u"cup"_s) {
        cup(p, area.adjusted(area.width() * 0.1, 0, -area.width() * 0.1, 0));
    } else if (picture.shape == u"cake"_s) {
        cake(p, area, picture.color);
    } else {
        dish(p, area, picture.color);
    }
}

}  // namespace

// Needs a QGuiApplication, since it works with fonts and draws text.
QByteArray drawFoodPicture(const FoodPicture &picture)
{
    // A new QImage holds uninitialised pixels, so the background fill has to cover the whole image
    // before anything else is painted.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, width, height);
    background.setColorAt(0, picture.color.lighter(135));
    background.setColorAt(1, picture.color);
    p.fillRect(image.rect(), background);
    // A pale halo keeps the food apart from a background of its own colour.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QPointF(width * 0.5, height * 0.4), width * 0.3, height * 0.36);
    // The box is about 221 by 216 pixels around (240, 144), the same centre as the halo. It ends
    // at 252, above the caption band that starts at 273.6.
    drawShape(p, picture, QRectF(width * 0.27, height * 0.1, width * 0.46, height * 0.6));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    const QRectF band(0, height * 0.76, width, height * 0.24);
    p.drawRect(band);
    QFont font = p.font();
    // A size in pixels keeps the caption in proportion to the fixed image size whatever the
    // screen's resolution.
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // Long names wrap at word boundaries inside the band, with 16 pixels kept free at each side.
    p.drawText(band.adjusted(16, 0, -16, 0), Qt::AlignCenter | Qt::TextWordWrap, picture.name);
    // Painting must be finished before the image is saved.
    p.end();

    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into `png` and has to be open before save is given it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Only the colour is used, not the shape or the name. QColor::name() gives the "#rrggbb" form
// without alpha.
QByteArray drawGroupIcon(const FoodPicture &picture)
{
    // Plain shapes in one colour: the program tints group icons with the menu's icon colour.
    const QString colour = picture.color.name();
    // The adjacent literals join into one string before arg is called, so the single argument
    // fills all three places marked %1.
    return uR"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">)"
           uR"(<circle cx="24" cy="26" r="18" fill="none" stroke="%1" stroke-width="3"/>)"
           uR"(<circle cx="24" cy="26" r="10" fill="%1"/>)"
           uR"(<path d="M10 8 v10 M14 8 v10 M38 8 v18" stroke="%1" stroke-width="3" stroke-linecap="round"/>)"
           uR"(</svg>)"_s.arg(colour)
        .toUtf8();
}

}  // namespace sandbox
