#pragma once
// The primary action of a screen: a full-width button with the title in upper case in the
// middle. Inactive, it shows its fill at 38 % without elevation and ignores taps; a button
// without an action ignores taps too, although it looks active.

#include "components/buttons/button.h"
#include "components/icons/icons.h"

struct NextButtonOptions {
    std::optional<QColor> backgroundColor{};  // none: the theme's on-secondary colour
    QColor fontColor = Qt::white;
    qreal fontSize = 16;
    QFont::Weight fontWeight = QFont::Bold;
    qreal letterSpacing = 0.25;
    qreal lineHeight = 24;
    qreal elevation = 4;
    BorderStyle borderStyle = BorderStyle::none;
    qreal borderWidth = 0;
    bool isActive = true;
    qreal titlePaddingHorizontalScale = 1;
    // Drawn invisible: they keep the same room on both sides so the title stays centred.
    // None removes that slot.
    std::optional<QChar> leadingIcon = Icons::arrowBack;
    std::optional<QChar> trailingIcon = Icons::arrowForward;
};

class NextButton : public Button {
    Q_OBJECT
public:
    NextButton(std::function<void()> onTap, const QString &title,
               const NextButtonOptions &options = {}, QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

private:
    void tapped();
    void followFill(const QColor &fontColor);

    std::function<void()> m_action;
    qreal m_elevationWhenActive;
    bool m_active = true;
};
