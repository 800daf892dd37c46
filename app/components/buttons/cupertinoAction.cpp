/*
 * Presets the base button as a full-width, square-cornered row without a fill, and adds no
 * behaviour of its own.
 */
#include "components/buttons/cupertinoAction.h"

// The title's padding is 4 on the left against 12 on the right, which keeps it close to the icon.
CupertinoAction::CupertinoAction(QChar icon, std::function<void()> onTap, const QString &title,
                                 QWidget *parent)
    : Button(std::move(onTap),
             {.title = title,
              .backgroundColor = QColor(Qt::transparent),
              .fontWeight = QFont::Normal,
              .letterSpacing = 0.1,
              .titlePadding = QMargins(4, 16, 12, 16),
              .leadingIcon = icon,
              .mainAxisAlignment = MainAxisAlignment::center,
              .mainAxisSize = MainAxisSize::max,
              .borderRadius = 0},
             parent)
{
}
