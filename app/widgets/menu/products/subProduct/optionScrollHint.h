#pragma once
// The sign that more options lie below: over the lower edge of the option list, a fade into the
// page colour and a round badge with a downward arrow that bounces up and down (1 s each way).
// It shows once the list, loaded and laid out, can scroll, and goes for good once the customer
// has scrolled more than 20 down. It takes no taps.

#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QWidget>

class QScrollArea;
class QVariantAnimation;

class OptionScrollHint : public QWidget {
    Q_OBJECT
public:
    OptionScrollHint(QScrollArea *list, const optionLook::Colors &colors);

    // From now on the hint follows whether the list can scroll (after the load).
    void arm();
    bool isShown() const { return m_shown; }
    // The badge's lift, 0 to 10.
    qreal offset() const { return m_offset; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void evaluate();
    void place();

    QScrollArea *m_list;
    const optionLook::Colors m_colors;
    QVariantAnimation *m_bounce;
    bool m_armed = false;
    bool m_dismissed = false;
    bool m_shown = false;
    qreal m_offset = 0;
};
