/*
 * Ties the tap, the fill's opacity and the elevation to one active flag, and the title's colour to
 * the fill. The constructor settles the fill first, then the state, then the title's colour, which
 * is worked out from the fill. Later, a theme change reruns only the colour step and setActive
 * only the state step.
 */
#include "components/buttons/nextButton.h"

#include "components/accessibility/kitAccessible.h"
#include "components/widgets/myText.h"
#include "core/colorContrast.h"

namespace {

ButtonOptions buttonOptions(const QString &title, const NextButtonOptions &options)
{
    const QColor invisible = Qt::transparent;
    // The scale affects the sides alone: 1.5 gives 18 left and right, while top and bottom stay at
    // 12.
    const int side = qRound(12 * options.titlePaddingHorizontalScale);
    // In capitals also when a screen sets a new title (a language change).
    return ButtonOptions{.title = title,
                         .capitalTitle = true,
                         .backgroundColor = options.backgroundColor,
                         .fontColor = options.fontColor,
                         .fontSize = options.fontSize,
                         .fontWeight = options.fontWeight,
                         .letterSpacing = options.letterSpacing,
                         .lineHeight = options.lineHeight,
                         .titlePadding = QMargins(side, 12, side, 12),
                         .leadingIcon = options.leadingIcon,
                         .trailingIcon = options.trailingIcon,
                         .leadingIconColor = invisible,
                         .trailingIconColor = invisible,
                         .mainAxisSize = MainAxisSize::max,
                         .borderRadius = 12,
                         .borderWidth = options.borderWidth,
                         .borderStyle = options.borderStyle,
                         .elevation = options.elevation};
}

}  // namespace

NextButton::NextButton(std::function<void()> onTap, const QString &title,
                       const NextButtonOptions &options, QWidget *parent)
    : Button([this] { tapped(); }, buttonOptions(title, options), parent),
      m_action(std::move(onTap)),
      m_elevationWhenActive(options.elevation)
{
    // Left alone, the base would take the theme's background here. A function rather than a colour
    // lets the fill follow a theme change.
    if (!options.backgroundColor) {
        setBackground([] { return Theme::colors().onSecondary; });
    }
    setActive(options.isActive);
    followFill(options.fontColor);
    // The font colour is captured by copy because the options are only a reference that may be
    // gone when the theme changes.
    connect(&Theme::instance(), &Theme::changed, this, [this, font = options.fontColor] { followFill(font); });
}

void NextButton::followFill(const QColor &fontColor)
{
    // White on the dark theme's orange (or a caller's light colour) cannot be read: the title
    // then takes the kit's teal, which reads on both.
    QColor fill = fillColor();
    // fillColor() includes the opacity, 0.38 when inactive. Made opaque, the fill gives the same
    // title colour in both states.
    fill.setAlphaF(1);
    // A button made without a title has no title text to colour.
    if (MyText *title = titleText()) {
        title->setColor(readableOn(fill, fontColor, kitColors::brand));
    }
}

void NextButton::setActive(bool active)
{
    // Screen readers are told only of a real change on a visible button, so the constructor's call
    // stays silent. The lines below run regardless, because that first call must apply the look
    // even when the flag already matches.
    if (active != m_active && isVisible()) {
        QAccessible::State changed;
        changed.disabled = true;
        kitAccessible::stateChanged(this, changed);
    }
    m_active = active;
    setFillOpacity(active ? 1.0 : 0.38);
    // The elevation from the options is kept apart, so a button that becomes active again gets it
    // back.
    setElevation(active ? m_elevationWhenActive : 0);
}

void NextButton::tapped()
{
    if (m_active && m_action) {
        m_action();
    }
}
