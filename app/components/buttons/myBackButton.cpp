/*
 * Builds a square icon button from a side length and gives it a tap that either runs the caller's
 * action or asks the root navigator to close.
 */
#include "components/buttons/myBackButton.h"

#include "components/screen.h"
#include "core/backHandler.h"
#include "core/navigator.h"
#include "localize/lang.h"

namespace {

constexpr int backIconSize = 24;

}  // namespace

MyBackButton::MyBackButton(std::function<void()> onTap, QWidget *parent)
    : MyBackButton(56, 0, std::move(onTap), parent)
{
}

// The padding fills what the icon leaves of the side: for 56 it is (56 - 24) / 2 = 16 on each
// edge.
MyBackButton::MyBackButton(int side, qreal radius, std::function<void()> onTap, QWidget *parent)
    : MyIconButton({.icon = Icons::back,
                    .iconSize = backIconSize,
                    .padding = QMargins(1, 1, 1, 1) * ((side - backIconSize) / 2),
                    .onTap =
                        [this, onTap] {
                            // The lambda holds its own copy of onTap, since the constructor body
                            // still needs the function for the BackHandler. With neither an action
                            // nor a root navigator, a tap does nothing.
                            if (onTap) {
                                onTap();
                            } else if (Navigator *navigator = Navigator::root()) {
                                navigator->close(this);
                            }
                        },
                    .borderRadius = radius},
                   parent)
{
    screen::translated(this, [this] { setAccessibleName(Lang::get(QStringLiteral("back"))); });
    // Escape and the Back key go back the way this button does.
    if (onTap) {
        new BackHandler(this, onTap);
    }
}
