/*
 * Hands the tap handler and title on and packs colour and active state into NextButton's options.
 */
#include "components/buttons/saveButton.h"

SaveButton::SaveButton(std::optional<QColor> backgroundColor, bool isActive,
                       std::function<void()> onTap, const QString &title, QWidget *parent)
    : NextButton(std::move(onTap), title,
                 {.backgroundColor = backgroundColor, .isActive = isActive}, parent)
{
}
