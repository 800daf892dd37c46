#pragma once
// The staff and sale-plan screens' square back button: a tap runs the given callback, or closes
// the current page without a result when there is none.

#include "components/buttons/myBackButton.h"

class CustomBackButton : public MyBackButton {
    Q_OBJECT
public:
    CustomBackButton(int side, qreal radius, std::function<void()> onTap = {}, QWidget *parent = nullptr)
        : MyBackButton(side, radius, std::move(onTap), parent)
    {
    }
};
