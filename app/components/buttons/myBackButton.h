#pragma once
// The back arrow of the app bars, a 56 × 56 touch area. Without an action of its own a tap
// closes the route it stands on (the page, or the dialog or sheet it is in).

#include "components/buttons/myIconButton.h"

class MyBackButton : public MyIconButton {
    Q_OBJECT
public:
    explicit MyBackButton(std::function<void()> onTap = {}, QWidget *parent = nullptr);

protected:
    // A square touch area of `side` with corners of `radius`, the arrow at size 24 in its middle.
    MyBackButton(int side, qreal radius, std::function<void()> onTap, QWidget *parent);
};
