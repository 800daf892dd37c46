#pragma once
// The flat text button of dialogs: the title in upper case and bold, centred across the width.

#include "components/buttons/button.h"

struct DialogButtonOptions {
    QColor backgroundColor = Qt::transparent;
    std::optional<QColor> fontColor{};  // none: the theme's outline
    qreal fontSize = 16;
};

class DialogButton : public Button {
    Q_OBJECT
public:
    DialogButton(std::function<void()> onTap, const QString &title,
                 const DialogButtonOptions &options = {}, QWidget *parent = nullptr);
};
