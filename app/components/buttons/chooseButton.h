#pragma once
// A field-like button that opens a chooser: the title at the start, the chooser mark in the
// accent colour at the end, on the theme's on-background fill.

#include "components/buttons/button.h"

class ChooseButton : public Button {
    Q_OBJECT
public:
    ChooseButton(std::function<void()> onTap, const QString &title, QWidget *parent = nullptr);
};
