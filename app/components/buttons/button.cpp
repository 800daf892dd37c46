/*
 * Builds and paints a button from a row of icon slots and a title. The row is laid out once, in
 * the constructor; later calls change colours, glyphs and texts in the widgets it already has.
 * Fill and icon colours are kept as functions that are called when painting, so a themed one gives
 * the theme's current colour. A press starts the long-press timer if there is one, and the release
 * stops it and goes to actAtLift first. A tap reaches m_onTap through the clicked signal, a long
 * press reaches m_onLongPress through the timer.
 */
#include "components/buttons/button.h"

#include "components/buttons/actAtLift.h"
#include "components/destructiveText.h"
#include "components/icons/icons.h"
#include "components/painting/roundedFill.h"
#include "components/widgets/myText.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

// The usual touch long-press time.
constexpr int longPressMs = 500;

// Holds a copy of the colour, so the source does not depend on the options it came from.
Button::ColorSource fixed(const QColor &color)
{
    return [color] { return color; };
}

// Keeps which role to read, not its colour, and looks it up in the current theme at each call.
Button::ColorSource themed(QColor ColorScheme::*role)
{
    return [role] { return Theme::colors().*role; };
}

// An icon without a colour of its own: the title's colour when the button has both icons, else
// the theme's outline.
Button::ColorSource iconFallback(const ButtonOptions &options)
{
    const bool both = options.leadingIcon && options.trailingIcon;
    return both && options.fontColor ? fixed(*options.fontColor) : themed(&ColorScheme::outline);
}

// Spreads `items` along the row: stretches before, between and after them, by alignment.
void arrange(QHBoxLayout *row, const QList<QWidget *> &items, MainAxisAlignment alignment,
             MainAxisSize size)
{
    if (size == MainAxisSize::min) {
        alignment = MainAxisAlignment::center;  // a content-wide row sits in the middle
    }
    struct Stretches {
        int before;
        int between;
        int after;
    };
    Stretches stretches{0, 0, 0};
    switch (alignment) {
    case MainAxisAlignment::start:
        stretches = {0, 0, 1};
        break;
    case MainAxisAlignment::end:
        stretches = {1, 0, 0};
        break;
    case MainAxisAlignment::center:
        stretches = {1, 0, 1};
        break;
    // The free room goes between the items. A single item has no gap to fill, so the stretch after
    // it is what holds it at the start.
    case MainAxisAlignment::spaceBetween:
        // A single item stays at the start.
        stretches = {0, 1, items.size() == 1 ? 1 : 0};
        break;
    case MainAxisAlignment::spaceAround:
        // The outer gaps are half the inner one: two items with 80 to spare get 20, 40 and 20.
        stretches = {1, 2, 1};
        break;
    case MainAxisAlignment::spaceEvenly:
        stretches = {1, 1, 1};
        break;
    }
    if (stretches.before > 0) {
        row->addStretch(stretches.before);
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0 && stretches.between > 0) {
            row->addStretch(stretches.between);
        }
        row->addWidget(items.at(i));
    }
    if (stretches.after > 0) {
        row->addStretch(stretches.after);
    }
}

}  // namespace

// One icon in its padding; a slot without a glyph only keeps the room.
class Button::IconSlot : public QWidget {
public:
    IconSlot(std::optional<QChar> glyph, qreal size, const QMargins &padding, ColorSource color,
             QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_size(size), m_color(std::move(color))
    {
        // Lets presses through to the button, which would otherwise not get those that land on the
        // icon.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setContentsMargins(padding);
        // Rounds the glyph up to whole pixels: a size of 17.5 with padding of 8 on all sides makes
        // a 34 × 34 slot.
        setFixedSize(qCeil(size) + padding.left() + padding.right(),
                     qCeil(size) + padding.top() + padding.bottom());
    }

    // The new source is called at the next paint, not here.
    void setColor(ColorSource color)
    {
        m_color = std::move(color);
        update();
    }

    // The slot's size stays as built, so a glyph can come and go without moving the row.
    void setGlyph(std::optional<QChar> glyph)
    {
        m_glyph = glyph;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_glyph) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        Icons::paint(painter, contentsRect(), *m_glyph, m_size, m_color());
    }

private:
    std::optional<QChar> m_glyph;
    qreal m_size;
    ColorSource m_color;
};

Button::Button(std::function<void()> onTap, const ButtonOptions &options, QWidget *parent)
    : QAbstractButton(parent),
      m_onTap(std::move(onTap)),
      m_onLongPress(options.onLongPress),
      m_shape(options),
      m_background(options.backgroundColor ? fixed(*options.backgroundColor)
                                           : themed(&ColorScheme::background)),
      m_ownFill(options.backgroundColor.has_value()),
      m_elevation(options.elevation)
{
    setFocusPolicy(Qt::TabFocus);  // a tap never takes the focus from an entry
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // shownTitle() reads m_shape, which is set by now, and the title widget made in buildRow()
    // takes its words from text(). This line has to stay between the two.
    setText(shownTitle(options.title));
    setSizePolicy(options.mainAxisSize == MainAxisSize::max ? QSizePolicy::Expanding
                                                            : QSizePolicy::Preferred,
                  QSizePolicy::Preferred);
    if (options.width) {
        setFixedWidth(*options.width);
    }
    buildRow(options);
    applyShadow();

    // Without a long-press action there is no timer, and the mouse handlers test the pointer for
    // that.
    if (m_onLongPress) {
        m_longPressTimer = new QTimer(this);
        m_longPressTimer->setSingleShot(true);
        m_longPressTimer->setInterval(longPressMs);
        connect(m_longPressTimer, &QTimer::timeout, this, [this] {
            setDown(false);  // the release that follows is no tap
            m_onLongPress();
        });
    }
    // Taps from the mouse and clicks from the keyboard both arrive through this signal, so the
    // action is run from this one place.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap) {
            m_onTap();
        }
    });
}

// Chooses among three rows: a lone leading slot when there is neither title nor trailing icon, a
// centred title when there are no icons, and otherwise the title with the icons it has. What is
// not created here stays null for the button's life, so the setters check for it.
void Button::buildRow(const ButtonOptions &options)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Worked out once so that both slots without a colour of their own share it.
    const ColorSource fallback = iconFallback(options);
    const auto slot = [&](std::optional<QChar> glyph, qreal size, const QMargins &padding,
                          const std::optional<QColor> &color) {
        return new IconSlot(glyph, size, padding, color ? fixed(*color) : fallback, this);
    };

    QList<QWidget *> items;
    MainAxisAlignment alignment = options.mainAxisAlignment;
    // This also covers a button with no icon at all: its empty slot still takes the leading icon's
    // size and padding.
    if (!options.trailingIcon && options.title.isEmpty()) {
        m_leading = slot(options.leadingIcon, options.leadingIconSize, options.leadingPadding,
                         options.leadingIconColor);
        items = {m_leading};
    } else if (!options.leadingIcon && !options.trailingIcon) {
        // The requested alignment is set aside here: a title on its own is centred.
        items = {titleBox(options, Qt::AlignHCenter)};
        alignment = MainAxisAlignment::center;
    } else {
        if (options.leadingIcon) {
            m_leading = slot(options.leadingIcon, options.leadingIconSize, options.leadingPadding,
                             options.leadingIconColor);
            items.append(m_leading);
        }
        items.append(titleBox(options, Qt::AlignLeft));
        if (options.trailingIcon) {
            m_trailing = slot(options.trailingIcon, options.trailingIconSize,
                              options.trailingPadding, options.trailingIconColor);
            items.append(m_trailing);
        }
    }
    arrange(row, items, alignment, options.mainAxisSize);
}

QWidget *Button::titleBox(const ButtonOptions &options, Qt::Alignment align)
{
    auto *box = new QWidget(this);
    // As with the icon slots, a press on the title must reach the button beneath.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(options.titlePadding);
    m_title = new MyText(text(), {.fontWeight = options.fontWeight,
                                         .fontSize = options.fontSize,
                                         .color = options.fontColor,
                                         .letterSpacing = options.letterSpacing,
                                         .textAlign = align,
                                         .lineHeight = options.lineHeight},
                         box);
    layout->addWidget(m_title);
    return box;
}

// A button built without a title widget changes only its text(), and nothing new appears on it.
void Button::setTitle(const QString &title)
{
    setText(shownTitle(title));
    if (m_title) {
        m_title->setText(text());
    }
}

// Changes the look in place and keeps the words, so options.title is ignored. The row, paddings,
// icon sizes, elevation and actions stay as they were, and an icon the button was built without is
// not added. Colour sources given earlier through the setters are replaced, while the fill opacity
// stays.
void Button::restyle(const ButtonOptions &options)
{
    ButtonOptions look = options;
    look.title = m_shape.title;
    m_shape = look;
    m_background = options.backgroundColor ? fixed(*options.backgroundColor)
                                           : themed(&ColorScheme::background);
    m_ownFill = options.backgroundColor.has_value();
    if (m_title) {
        // Uses the text as already shown, so a changed capitalTitle takes effect at the next
        // setTitle().
        m_title->setSpans({{.text = text(),
                            .color = options.fontColor,
                            .fontSize = options.fontSize,
                            .fontWeight = options.fontWeight,
                            .letterSpacing = options.letterSpacing,
                            .lineHeight = options.lineHeight}});
    }
    const ColorSource fallback = iconFallback(options);
    if (m_leading) {
        // A null glyph empties the slot but keeps its room.
        m_leading->setGlyph(options.leadingIcon);
        m_leading->setColor(options.leadingIconColor ? fixed(*options.leadingIconColor) : fallback);
    }
    if (m_trailing) {
        m_trailing->setGlyph(options.trailingIcon);
        m_trailing->setColor(options.trailingIconColor ? fixed(*options.trailingIconColor) : fallback);
    }
    update();
}

QString Button::shownTitle(const QString &title) const
{
    return m_shape.capitalTitle ? title.toUpper() : title;
}

// Multiplies the two opacities, so a translucent colour stays translucent: alpha 0.8 at a fill
// opacity of 0.5 gives 0.4.
QColor Button::fillColor() const
{
    QColor color = m_background();
    color.setAlphaF(color.alphaF() * m_fillOpacity);
    return color;
}

bool Button::showsOutline() const
{
    return !m_shape.hideShape && m_shape.borderStyle == BorderStyle::solid && m_shape.borderWidth > 0;
}

// With the shape hidden the ends are half circles: a height of 40 gives a radius of 20.
qreal Button::cornerRadius() const
{
    return m_shape.hideShape ? height() / 2.0 : m_shape.borderRadius;
}

// Counts as a fill of the button's own, even if the source reads the theme.
void Button::setBackground(ColorSource source)
{
    m_background = std::move(source);
    m_ownFill = true;
    update();
}

void Button::setFillOpacity(qreal opacity)
{
    m_fillOpacity = opacity;
    update();
}

// Does nothing on a button that was built without a leading slot.
void Button::setLeadingIconColor(ColorSource source)
{
    if (m_leading) {
        m_leading->setColor(std::move(source));
    }
}

void Button::setLeadingGlyph(QChar glyph)
{
    if (m_leading) {
        m_leading->setGlyph(glyph);
    }
}

void Button::setTrailingIconColor(ColorSource source)
{
    if (m_trailing) {
        m_trailing->setColor(std::move(source));
    }
}

void Button::setElevation(qreal elevation)
{
    m_elevation = elevation;
    applyShadow();
}

// Brings the shadow in line with m_elevation and the current colours, and can be called again at
// any time. An elevation of 0 or less removes the effect, which Qt then deletes; otherwise an
// existing effect is reused.
void Button::applyShadow()
{
    if (m_elevation <= 0) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect());
    if (!shadow) {
        shadow = new QGraphicsDropShadowEffect(this);
        setGraphicsEffect(shadow);
    }
    QColor color = m_shape.shadowColor.value_or(Theme::colors().background);
    color.setAlphaF(color.alphaF() * 0.35);
    shadow->setColor(color);
    // An elevation of 4 gives a blur radius of 10 and a shadow 2 lower than the button.
    shadow->setBlurRadius(m_elevation * 2.5);
    shadow->setOffset(0, m_elevation / 2);
}

// Paints the fill, then the outline, then the overlay. The title and icons are child widgets,
// which Qt paints after this, so the overlay does not tint them.
void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const qreal radius = cornerRadius();
    fillRoundedRect(painter, area, radius, fillColor());

    if (showsOutline()) {
        // A pen is centred on its path, so half its width would fall outside the button. A border
        // of 2 on a radius of 8 is drawn 1 further in with a radius of 7, and the radius never
        // drops below 0.
        const qreal inset = m_shape.borderWidth / 2;
        QPainterPath outline;
        outline.addRoundedRect(area.adjusted(inset, inset, -inset, -inset),
                               qMax<qreal>(radius - inset, 0), qMax<qreal>(radius - inset, 0));
        painter.strokePath(outline, QPen(m_shape.borderColor, m_shape.borderWidth));
    }

    // Pressed at full strength; hovered (mouse only) at half.
    if (isDown() || underMouse()) {
        QColor overlay = m_shape.overlayColor;
        if (!isDown()) {
            overlay.setAlphaF(overlay.alphaF() / 2);
        }
        fillRoundedRect(painter, area, radius, overlay);
    }
}

void Button::mousePressEvent(QMouseEvent *event)
{
    // The base class sets the down state that the next test reads, so it goes first.
    QAbstractButton::mousePressEvent(event);
    if (m_longPressTimer && isDown()) {
        m_longPressTimer->start();
    }
}

void Button::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_longPressTimer) {
        // Stops the timer before the tap is handled, so that a short tap does not turn into a long
        // press afterwards.
        m_longPressTimer->stop();
    }
    // After a long press the button is no longer down, so actAtLift declines and Qt's own handling
    // finds no click either. Touch no member after a handled tap, as its action may have deleted
    // the button.
    if (!actAtLift(*this, event, hitButton(event->position().toPoint()))) {
        QAbstractButton::mouseReleaseEvent(event);
    }
}

void Button::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyShadow();  // the shadow's colour follows the theme
    }
}

// The colours are read at this call and stored as plain values, so a button made from these
// options keeps them until it is restyled.
ButtonOptions removalButtonOptions(QString title)
{
    return {.title = std::move(title),
            .fontColor = destructiveText(),
            .leadingIcon = Icons::trash,
            .leadingIconColor = destructiveText()};
}
