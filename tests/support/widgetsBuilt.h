#pragma once
// Counts the widgets made (or moved into another parent) while it lives: a screen that follows
// a holder change in place makes only the widgets of the rows that changed.

#include <QObject>

namespace kelmtest {

class WidgetsBuilt : public QObject {
public:
    WidgetsBuilt();
    ~WidgetsBuilt() override;

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_count = 0;
};

// `widget` and every widget under it.
int widgetsIn(const QObject *widget);

}  // namespace kelmtest
