#pragma once
// The bottom bar of the option selector: a close button, the set's running total and the
// confirm button ("choose" in a nested selector, "add_to_cart" otherwise), on the menu's accent
// colour with round ends.

#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QWidget>

#include <functional>

class Button;
class MyText;

class OptionSelectorFooter : public QWidget {
    Q_OBJECT
public:
    OptionSelectorFooter(bool isNested, const optionLook::Colors &colors,
                         std::function<void()> onClose, std::function<void()> onConfirm,
                         QWidget *parent = nullptr);

    void setTotal(double total);
    // Inactive: the confirm button shows at 38 % and ignores taps (options that failed to load).
    void setConfirmActive(bool active);
    bool isConfirmActive() const { return m_confirmActive; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QColor m_accent;
    MyText *m_total;
    Button *m_confirm;
    bool m_confirmActive = true;
};
