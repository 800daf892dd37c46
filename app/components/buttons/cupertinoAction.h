#pragma once
// One row of an action sheet: the icon and the title side by side in the middle of the row.

#include "components/buttons/button.h"

class CupertinoAction : public Button {
    Q_OBJECT
public:
    CupertinoAction(QChar icon, std::function<void()> onTap, const QString &title,
                    QWidget *parent = nullptr);
};
