#pragma once
// The save action of forms: a NextButton with its defaults, made from four plain values.

#include "components/buttons/nextButton.h"

class SaveButton : public NextButton {
    Q_OBJECT
public:
    SaveButton(std::optional<QColor> backgroundColor, bool isActive, std::function<void()> onTap,
               const QString &title, QWidget *parent = nullptr);
};
