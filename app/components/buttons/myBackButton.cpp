#include "components/buttons/myBackButton.h"

#include "core/navigator.h"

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
}
