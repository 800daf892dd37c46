/*
 * Shows one option of a product as a card that is either picked (single) or counted (multiple).
 * setChoice is the way a new state comes in: it stores the count and nested label, starts the
 * colour animation when the selection flips and brings the stepper up to date. Taps change nothing
 * here; they call the Actions handed in, and the card waits for the next setChoice. The layers
 * from back to front are the card's own painting, the stepper halves and an overlay with the count
 * and badge, so new halves must be followed by raising the overlay.
 */
#include "widgets/menu/products/subProduct/optionCard.h"

#include "components/icons/icons.h"
#include "components/widgets/logo_widget.h"
#include "components/widgets/networkImageCache.h"
#include "core/colorContrast.h"
#include "core/detached.h"
#include "core/fonts.h"
#include "core/theme.h"
#include "widgets/menu/products/subProduct/optionSelection.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <QPainterPath>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

// Shared by the card's outline and the badge's outer corner, which have to follow the same curve.
constexpr qreal cardRadius = 12;
constexpr int singlePicture = 80;
constexpr int multiPicture = 100;
constexpr int cardPadding = 8;
// Height added under the name for the nested label: a gap of 2 and 14 for the text.
constexpr int labelHeight = 16;
// Without a picture a stepper still needs room for a finger.
constexpr int multiMinimumHeight = 64;
// How dark a stepper half shades the card under it, and while pressed.
constexpr int stepperShade = 51;
// Out of 255: the resting shade of 51 is 20 percent black, the pressed one about 35.
// chosenNameColor works with the resting value, so changing that changes which name colour is
// picked.
constexpr int stepperPressedShade = 90;

// Mixes all four channels, alpha included: t = 0 gives `from`, 1 gives `to`, and white towards
// black at 0.2 gives a grey of 0.8. Keep t within 0 and 1.
QColor blend(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

// One half of a card's stepper: shaded, with its sign; a locked option's halves do nothing.
class OptionStepperHalf : public QAbstractButton {
public:
    // signColor is asked at each painting rather than stored as a colour, so the sign follows the
    // card's state at that moment. An empty action is allowed and makes the click do nothing.
    OptionStepperHalf(QChar sign, const QString &name, std::function<void()> action,
                      std::function<QColor()> signColor, QWidget *parent)
        : QAbstractButton(parent), m_sign(sign), m_signColor(std::move(signColor))
    {
        setAccessibleName(name);
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action) {
                action();
            }
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0, 0, 0, isDown() ? stepperPressedShade : stepperShade));
        Icons::paint(painter, QRectF(rect()).adjusted(4, 0, -4, 0), m_sign, 22, m_signColor());
    }

private:
    QChar m_sign;
    std::function<QColor()> m_signColor;
};

}  // namespace

// Drawn above the stepper's halves and taking no taps: the badge and the count.
class OptionCardOverlay : public QWidget {
public:
    explicit OptionCardOverlay(OptionCard *card) : QWidget(card), m_card(card)
    {
        // The overlay covers the whole card; without this it would swallow the taps meant for the
        // halves and the card below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        m_card->paintOverlay(painter);
    }

private:
    OptionCard *m_card;
};

OptionCard::OptionCard(Kind kind, SubProduct item, double width, bool twoLineName,
                       const optionLook::Colors &colors, Actions actions, QWidget *parent)
    : QAbstractButton(parent),
      m_kind(kind),
      m_item(std::move(item)),
      m_width(width),
      m_twoLineName(twoLineName),
      m_actions(std::move(actions)),
      m_colors(colors),
      m_animation(new QVariantAnimation(this)),
      m_overlay(new OptionCardOverlay(this))
{
    setAccessibleName(m_item.subProductName);
    setCursor(Qt::PointingHandCursor);
    m_animation->setDuration(200);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_selectedness = value.toReal();
        update();
        m_overlay->update();
    });
    connect(this, &QAbstractButton::clicked, this, &OptionCard::tapped);
    // Must come before the resize: loadPicture sets the loading state, and sizeHint then reserves
    // the picture's room. The card so keeps its height when the picture arrives or fails.
    if (m_item.isShowImage && !m_item.isNoImage()) {
        loadPicture();
    }
    resize(sizeHint());
}

void OptionCard::tapped()
{
    if (m_item.isLocked) {
        return;
    }
    // A counted option's own tap adds the first unit. From then on the two halves cover the card
    // and take the taps.
    const std::function<void()> &action = m_kind == Kind::single ? m_actions.select
                                                                 : m_actions.increase;
    if (action) {
        action();
    }
}

void OptionCard::loadPicture()
{
    m_picture = Picture::loading;
    // The URL is dereferenced without a check, so call this just for an item that has an image, as
    // the constructor does.
    detached(NetworkImageCache::fetch(QUrl(*m_item.imageUrl)), this,
             [this](const QByteArray &bytes) {
                 m_image = imageFromBytes(bytes, QSize(singlePicture, singlePicture) * 2);
                 m_picture = m_image.isNull() ? Picture::broken : Picture::shown;
                 // Repainting is enough: shown and broken pictures take the same room as a loading
                 // one.
                 update();
             });
}

void OptionCard::setChoice(int count, const std::optional<QString> &nestedLabel)
{
    // Read before the fields change, or the comparison below could never see a flip.
    const bool wasSelected = isSelected();
    // Swapping one label for another keeps the height, since sizeHint counts a fixed 16 pixels for
    // it.
    const bool heightChanges = (m_nestedLabel.has_value() != nestedLabel.has_value());
    m_count = count;
    m_nestedLabel = nestedLabel;
    if (wasSelected != isSelected()) {
        m_animation->stop();
        // Starting from the present value avoids a jump when the choice is reversed midway: a card
        // at 0.6 fades from 0.6 back to 0.
        m_animation->setStartValue(m_selectedness);
        m_animation->setEndValue(isSelected() ? 1.0 : 0.0);
        m_animation->start();
    }
    if (heightChanges) {
        updateGeometry();
    }
    if (m_kind == Kind::multiple) {
        setAccessibleDescription(QString::number(count));  // the count a screen reader says
    }
    updateStepper();
    update();
    m_overlay->update();
}

QString OptionCard::badgeText() const
{
    return OptionSelection::priceBadge(m_item);
}

QColor OptionCard::fillColor() const
{
    QColor chosen = m_colors.selection;
    // The chosen fill is translucent and the alpha is blended too. With an opaque page colour,
    // halfway through the animation the card's alpha is 0.65.
    chosen.setAlphaF(0.3f);
    return blend(m_colors.page, chosen, m_selectedness);
}

QColor OptionCard::borderColor() const
{
    return blend(m_colors.unselectedBorder, m_colors.selection, m_selectedness);
}

QColor OptionCard::stepperSignColor() const
{
    // A locked option's signs are white at about 35 percent, the visible hint that its halves
    // don't react.
    return m_item.isLocked ? QColor(255, 255, 255, 89) : QColor(Qt::white);
}

int OptionCard::nameBoxHeight() const
{
    // Lines of the name font as drawn (with the text scale), one or two.
    const int line = qCeil(QFontMetricsF(optionLook::nameFont(true)).height());
    // Measured in the chosen name's font whatever the state, so selecting a card doesn't change
    // the height of its name box.
    return m_twoLineName ? 2 * line : line;
}

QSize OptionCard::sizeHint() const
{
    // Loading and broken count as a picture here as well.
    const bool picture = m_picture != Picture::none;
    int height = cardPadding + nameBoxHeight() + cardPadding;
    if (m_kind == Kind::single) {
        height += picture ? singlePicture + 6 : 0;
        height += isSelected() && m_nestedLabel ? labelHeight : 0;
    } else {
        // With a name line of 20, a counted card is 36 high by its parts and is raised to 64; with
        // a picture it is 136. A single card with a picture is 122, or 138 while its nested label
        // shows.
        height = qMax(height + (picture ? multiPicture : 0), multiMinimumHeight);
    }
    return QSize(qRound(m_width), height);
}

QRectF OptionCard::pictureRect() const
{
    if (m_picture == Picture::none) {
        // A null rectangle stands for no picture; nameRect and paintPicture test for it.
        return {};
    }
    if (m_kind == Kind::single) {
        return QRectF((width() - singlePicture) / 2.0, cardPadding, singlePicture, singlePicture);
    }
    return QRectF(0, 0, width(), multiPicture);
}

QRectF OptionCard::nameRect() const
{
    const QRectF picture = pictureRect();
    // The gaps belong with sizeHint. A single card's name starts at 8 + 80 + 6 = 94, which leaves
    // the 8 pixels of padding below it.
    const qreal top = picture.isNull() ? cardPadding : picture.bottom() + (m_kind == Kind::single ? 6 : 4);
    const qreal inset = m_kind == Kind::single ? 8 : 4;
    return QRectF(inset, top, width() - 2 * inset, nameBoxHeight());
}

void OptionCard::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // No layout manages the overlay and the halves, so their geometry is set by hand on each
    // resize.
    m_overlay->setGeometry(rect());
    updateStepper();
}

void OptionCard::updateStepper()
{
    // The halves exist just while a counted option has units. They are built when the count leaves
    // zero and dropped when it returns there; in between they are kept and only placed again.
    const bool stepper = m_kind == Kind::multiple && m_count > 0;
    if (stepper && !m_minus) {
        const auto faded = [this] { return stepperSignColor(); };
        const auto ifUnlocked = [this](const std::function<void()> &action) {
            return [this, action] {
                // The lock is checked at the click, not when the half is built, and the action is
                // copied into the half.
                if (!m_item.isLocked && action) {
                    action();
                }
            };
        };
        m_minus = new OptionStepperHalf(Icons::minus, u'−' + m_item.subProductName,
                                        ifUnlocked(m_actions.decrease), faded, this);
        m_plus = new OptionStepperHalf(Icons::plus, u'+' + m_item.subProductName,
                                       ifUnlocked(m_actions.increase), faded, this);
        m_minus->setObjectName(u"btn-option-minus"_s);
        m_plus->setObjectName(u"btn-option-plus"_s);
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_minus->show();
        m_plus->show();
    } else if (!stepper && m_minus) {
        // The minus that took the last unit is still delivering its click.
        for (QAbstractButton *half : {m_minus, m_plus}) {
            half->hide();
            half->deleteLater();
        }
        // Cleared at once although the halves are deleted later, so a count that rises again
        // before then builds a fresh pair.
        m_minus = m_plus = nullptr;
    }
    if (m_minus) {
        m_minus->setGeometry(0, 0, width() / 2, height());
        // The right half takes the odd pixel: a card 121 wide splits into 60 and 61.
        m_plus->setGeometry(width() / 2, 0, width() - width() / 2, height());
    }
    // New children are stacked on top, so without this the halves would cover the count and badge.
    m_overlay->raise();
}

void OptionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                           | QPainter::TextAntialiasing);
    // Half the width of the 0.5 border, which is centred on the path and would otherwise be cut at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath shape;
    shape.addRoundedRect(box, cardRadius, cardRadius);
    painter.fillPath(shape, fillColor());
    if (isDown()) {
        painter.fillPath(shape, QColor(0, 0, 0, 20));
    }
    painter.save();
    // A counted option's picture reaches the card's edges, and this clip rounds its upper corners.
    // The border is drawn after it, so it stays visible over the picture.
    painter.setClipPath(shape);
    paintPicture(painter);
    painter.restore();
    paintName(painter);
    painter.setPen(QPen(borderColor(), 0.5));
    painter.drawPath(shape);
}

void OptionCard::paintPicture(QPainter &painter) const
{
    const QRectF box = pictureRect();
    if (box.isNull()) {
        return;
    }
    QPainterPath clip;
    if (m_kind == Kind::single) {
        clip.addRoundedRect(box, 8, 8);
    } else {
        clip.addRect(box);  // the card's own corners round its upper edge
    }
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    if (m_picture == Picture::shown) {
        // A single option's picture fills its square and the clip cuts the overhang: an image of
        // 160 by 120 is drawn about 107 by 80.
        const QRectF target = m_kind == Kind::single
                                  ? optionLook::fittedRect(m_image.size(), box,
                                                           Qt::KeepAspectRatioByExpanding)
                                  : box;
        painter.drawImage(target, m_image);
    } else {
        painter.fillRect(box, kitColors::paleGrey);
        if (m_picture == Picture::broken) {
            Icons::paint(painter, box, Icons::brokenImage, 28, Theme::colors().outline);
        }
    }
    painter.restore();
}

// The chosen name in the selection colour where that reads on the card's tint of it; a brand
// colour too light for that (the demo's orange) gives way to the theme's outline. A counted
// option's name lies under its stepper's shade: white where that still reads, else the outline.
QColor OptionCard::chosenNameColor() const
{
    QColor tint = m_colors.selection;
    tint.setAlphaF(0.3);
    // Contrast needs an opaque colour, so the 30 percent tint is first laid over the page colour
    // by hand.
    const QColor shown = blend(m_colors.page, QColor(tint.red(), tint.green(), tint.blue()), tint.alphaF());
    if (m_kind == Kind::single) {
        return readableOn(shown, m_colors.selection, m_colors.outline);
    }
    const qreal shade = stepperShade / 255.0;
    // The halves darken the name along with the card, so both sides of the comparison are shaded:
    // white becomes a grey of 204. A ratio of 4.5 is the WCAG minimum for normal text.
    const QColor shaded = blend(shown, Qt::black, shade);
    const QColor shadedWhite = blend(Qt::white, Qt::black, shade);
    return contrastRatio(shadedWhite, shaded) >= 4.5 ? QColor(Qt::white) : m_colors.outline;
}

void OptionCard::paintName(QPainter &painter) const
{
    const bool selected = isSelected();
    QColor color = m_colors.outline;
    if (selected) {
        color = chosenNameColor();
    }
    const QRectF box = shownNameRect();
    if (m_kind == Kind::single && m_item.hasSubProducts) {
        // The chevron stands in the strip that shownNameRect leaves free at the right.
        Icons::paint(painter, QRectF(box.right(), box.top(), 14, box.height()), Icons::chevronRight, 14,
                     selected ? m_colors.selection : m_colors.softText);
    }
    painter.setFont(optionLook::nameFont(selected));
    painter.setPen(color);
    const int lines = m_twoLineName ? 2 : 1;
    const QFontMetricsF metrics(painter.font());
    QString text = m_item.subProductName;
    // A single line ends in an ellipsis. Two-line names are wrapped by drawText instead and get no
    // ellipsis.
    if (lines == 1) {
        text = metrics.elidedText(text, Qt::ElideRight, box.width());
    }
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
    if (m_kind == Kind::single && selected && m_nestedLabel) {
        // Fills the labelHeight that sizeHint adds under the same conditions, so the two must
        // change together.
        const QRectF label(cardPadding, box.bottom() + 2, width() - 2 * cardPadding, labelHeight - 2);
        painter.setFont(appFont(11));
        painter.setPen(m_colors.softText);
        painter.drawText(label, Qt::AlignCenter,
                         QFontMetricsF(painter.font()).elidedText(*m_nestedLabel, Qt::ElideRight,
                                                                  label.width()));
    }
}

QRectF OptionCard::shownNameRect() const
{
    const QRectF box = nameRect();
    // Both sides give up 14 pixels although the chevron needs only the right one, which keeps the
    // name centred. On a card 120 wide the name gets 76.
    return m_kind == Kind::single && m_item.hasSubProducts ? box.adjusted(14, 0, -14, 0) : box;
}

QRectF OptionCard::badgeRect() const
{
    const QFontMetricsF metrics(appFont(10, QFont::Bold));
    // Six pixels on either side of the text, so 30 of text makes a badge of 42. An empty text
    // still gives a box, which is why callers check badgeText first.
    const qreal width = metrics.horizontalAdvance(badgeText()) + 12;
    return QRectF(this->width() - width, 0, width, metrics.height() + 4);
}

QList<PaintedText> OptionCard::paintedTexts() const
{
    // Uses the rectangles and fonts of paintName and paintOverlay; a change to the drawing there
    // has to be made here too.
    QList<PaintedText> texts{{m_item.subProductName, shownNameRect().toAlignedRect(),
                              optionLook::nameFont(isSelected())}};
    if (const QString badge = badgeText(); !badge.isEmpty()) {
        texts.append({badge, badgeRect().toAlignedRect(), appFont(10, QFont::Bold)});
    }
    return texts;
}

void OptionCard::paintOverlay(QPainter &painter) const
{
    // The same condition as for the halves in updateStepper, since the white count relies on their
    // shade behind it.
    if (m_kind == Kind::multiple && m_count > 0) {
        painter.setFont(appFont(24, QFont::Bold));
        painter.setPen(Qt::white);
        painter.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(m_count));
    }
    const QString badge = badgeText();
    if (badge.isEmpty()) {
        return;
    }
    const QFont font = appFont(10, QFont::Bold);
    const QRectF box = badgeRect();
    // Curved at the card's corner and at the opposite one, square elsewhere.
    QPainterPath shape;
    const qreal r = 8;
    shape.moveTo(box.topLeft());
    shape.lineTo(box.right() - cardRadius, box.top());
    // The curve spans cardRadius both ways to stay close to the card's rounded corner; the
    // opposite corner uses the smaller 8.
    shape.quadTo(box.topRight(), QPointF(box.right(), box.top() + cardRadius));
    shape.lineTo(box.bottomRight());
    shape.lineTo(box.left() + r, box.bottom());
    shape.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - r));
    shape.closeSubpath();
    const bool selected = isSelected();
    painter.fillPath(shape, selected ? m_colors.selection : m_colors.page);
    // An unchosen card is filled with the page colour too, so without this line the badge would
    // not stand out from it.
    if (!selected) {
        painter.setPen(QPen(m_colors.unselectedBorder, 0.5));
        painter.drawPath(shape);
    }
    painter.setFont(font);
    // White on the chosen badge where the selection colour is dark enough, else the outline.
    painter.setPen(selected ? readableOn(m_colors.selection, Qt::white, m_colors.outline) : m_colors.outline);
    painter.drawText(box, Qt::AlignCenter, badge);
}
