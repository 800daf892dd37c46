/*
 * Sends the base button's tap through a check of the active flag and the action, made when the tap
 * happens, so setActive never has to replace the callback.
 */
#include "components/buttons/myIconButton.h"

// The base is built before m_action and m_active, so the lambda captures only this and reads them
// later.
MyIconButton::MyIconButton(const MyIconButtonOptions &options, QWidget *parent)
    : Button(
          [this] {
              if (m_active && m_action) {
                  m_action();
              }
          },
          {.backgroundColor = options.backgroundColor,
           .leadingIcon = options.icon,
           .leadingIconColor = options.iconColor,
           .leadingIconSize = options.iconSize,
           .leadingPadding = options.padding,
           .borderRadius = options.borderRadius,
           .elevation = options.elevation,
           .shadowColor = options.shadowColor,
           .onLongPress = options.onLongPress},
          parent),
      m_action(options.onTap),
      m_iconColor(options.iconColor)
{
    setAccessibleName(options.name);
    // Runs once m_iconColor is set, because setActive uses it to decide whether to install a
    // colour source.
    setActive(options.isActive);
}

void MyIconButton::setActive(bool active)
{
    m_active = active;
    if (m_iconColor) {
        return;  // a given colour stays in both states
    }
    // The source keeps its own copy of the state, so each change installs a new one.
    setLeadingIconColor([active] {
        QColor color = Theme::colors().outline;
        if (!active) {
            color.setAlphaF(color.alphaF() * 0.64);
        }
        return color;
    });
}

void MyIconButton::setIcon(QChar icon)
{
    setLeadingGlyph(icon);
}
