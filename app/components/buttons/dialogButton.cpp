#include "components/buttons/dialogButton.h"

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
             parent)
{
}
