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

    // Inactive, the title shows at `fadedOpacity` of its colour and screen readers hear that
    // it is unavailable; the tap action still decides what a tap does.
    void setActive(bool active, qreal fadedOpacity = 0.3);
    bool isActive() const { return m_active; }

private:
    std::optional<QColor> m_fontColor;
    bool m_active = true;
};
