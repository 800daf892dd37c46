#pragma once
// An icon alone as a button. Inactive, or without a tap action, a tap does nothing; an inactive
// icon without a colour of its own shows in the theme's outline at 64 %. The long-press action
// runs in both states.

#include "components/buttons/button.h"
#include "components/icons/icons.h"

struct MyIconButtonOptions {
    QChar icon = Icons::tick;
    QString name{};  // what the icon means, for screen readers
    std::optional<QColor> iconColor{};  // none: the theme's outline
    qreal iconSize = 24;
    QMargins padding = QMargins(16, 16, 16, 16);
    std::function<void()> onTap{};
    std::function<void()> onLongPress{};
    bool isActive = true;
    QColor backgroundColor = Qt::transparent;
    qreal borderRadius = 0;
    qreal elevation = 0;
    std::optional<QColor> shadowColor{};
};

class MyIconButton : public Button {
    Q_OBJECT
public:
    explicit MyIconButton(const MyIconButtonOptions &options = {}, QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    // Another glyph (a toggle's other state), in place.
    void setIcon(QChar icon);

private:
    std::function<void()> m_action;
    std::optional<QColor> m_iconColor;
    bool m_active = true;
};
