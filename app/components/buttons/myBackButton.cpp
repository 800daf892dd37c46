#include "components/buttons/myBackButton.h"

#include "components/screen.h"
#include "core/navigator.h"
#include "localize/lang.h"

MyBackButton::MyBackButton(std::function<void()> onTap, QWidget *parent)
    : MyIconButton({.icon = Icons::back,
                    .onTap =
                        [this, onTap = std::move(onTap)] {
                            if (onTap) {
                                onTap();
                            } else if (Navigator *navigator = Navigator::root()) {
                                navigator->close(this);
                            }
                        }},
                   parent)
{
    screen::translated(this, [this] { setAccessibleName(Lang::get(QStringLiteral("back"))); });
}
