/*
 * Presets the base button and keeps the given font colour, so that fading the title never loses
 * the original.
 */
#include "components/buttons/dialogButton.h"

#include "components/accessibility/kitAccessible.h"
#include "components/widgets/myText.h"

DialogButton::DialogButton(std::function<void()> onTap, const QString &title,
                           const DialogButtonOptions &options, QWidget *parent)
    : Button(std::move(onTap),
             {.title = title,
              .capitalTitle = true,
              .backgroundColor = options.backgroundColor,
              .fontColor = options.fontColor,
              .fontSize = options.fontSize,
              .fontWeight = QFont::Bold,
              .mainAxisSize = MainAxisSize::max},
             parent),
      m_fontColor(options.fontColor)
{
}

void DialogButton::setActive(bool active, qreal fadedOpacity)
{
    // Only a repeated true stops here. A repeated false goes on, so a new fadedOpacity or a
    // changed theme outline still takes effect.
    if (active == m_active && active) {
        return;
    }
    m_active = active;
    std::optional<QColor> color = m_fontColor;
    if (!active) {
        // Fading multiplies the alpha the colour already has: 0.5 at an opacity of 0.3 becomes
        // 0.15.
        QColor faded = color.value_or(Theme::colors().outline);
        faded.setAlphaF(faded.alphaF() * fadedOpacity);
        color = faded;
    }
    titleText()->setColor(color);
    if (isVisible()) {
        QAccessible::State changed;
        // The bit names the state that changed, not its new value, so it is set in both
        // directions.
        changed.disabled = true;
        kitAccessible::stateChanged(this, changed);
    }
}
