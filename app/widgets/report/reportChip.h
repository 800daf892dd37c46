#pragma once
// A chip of the report screen's chip row: its label on one line and an arrow, 44 high, an equal
// share of its row. A highlighted chip is filled and raised; a plain one is outlined.

#include "components/buttons/button.h"

class ReportChip : public Button {
    Q_OBJECT
public:
    static constexpr int chipHeight = 44;

    explicit ReportChip(std::function<void()> onTap, QWidget *parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

private:
    bool m_highlighted = false;
};
