/*
 * Presets the base button as a full-width row, then replaces two colours with functions that look
 * up the theme at each call instead of fixing a colour at construction.
 */
#include "components/buttons/chooseButton.h"

#include "components/icons/icons.h"

ChooseButton::ChooseButton(std::function<void()> onTap, const QString &title, QWidget *parent)
    : Button(std::move(onTap),
             {.title = title,
              .fontWeight = QFont::Bold,
              .trailingIcon = Icons::chooser,
              .mainAxisSize = MainAxisSize::max,
              .elevation = 1},
             parent)
{
    setBackground([] { return Theme::colors().onBackground; });
    setTrailingIconColor([] { return Theme::colors().secondary; });
}
