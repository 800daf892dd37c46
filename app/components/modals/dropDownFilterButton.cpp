/*
 * Presets a Button as a filter chip: the fixed looks go in as constructor options, the two theme
 * colours through setters.
 */
#include "components/modals/dropDownFilterButton.h"

#include "components/icons/icons.h"

DropDownFilterButton::DropDownFilterButton(QChar icon, std::function<void()> onTap,
                                           const QString &title, QWidget *parent)
    : Button(std::move(onTap),
             {.title = title,
              .fontWeight = QFont::DemiBold,
              .titlePadding = QMargins(0, 8, 0, 8),
              .leadingIcon = icon,
              .trailingIcon = Icons::arrowDown,
              .trailingIconColor = kitColors::accent,
              .leadingIconSize = 16,
              .trailingIconSize = 16,
              .leadingPadding = QMargins(14, 0, 8, 0),
              .trailingPadding = QMargins(10, 10, 10, 10)},
             parent)
{
    // These colours are passed as functions that read the theme when called, whereas the arrow's
    // accent above is a plain value.
    setBackground([] { return Theme::colors().onBackground; });
    setLeadingIconColor([] { return Theme::colors().outline; });
}
