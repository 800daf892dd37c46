#pragma once
// The chip that opens a filter sheet: an icon, the filter's current title and a drop-down
// arrow. Its tap (in every use) opens one of the filter sheets and stores the answer.

#include "components/buttons/button.h"

class DropDownFilterButton : public Button {
    Q_OBJECT
public:
    DropDownFilterButton(QChar icon, std::function<void()> onTap, const QString &title,
                         QWidget *parent = nullptr);
};
