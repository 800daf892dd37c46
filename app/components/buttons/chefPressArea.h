#pragma once
// A tappable area of a kitchen card (an item row, the header panel): a tap runs one action, a
// press held for half a second runs another instead. Screen readers see a button.

#include <QAbstractButton>
#include <QTimer>

#include <functional>

class ChefPressArea : public QAbstractButton {
    Q_OBJECT
public:
    ChefPressArea(std::function<void()> onTap, std::function<void()> onLongPress,
                  QWidget *parent = nullptr);

    static constexpr int longPressMs = 500;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onLongPress;
    QTimer m_longPress;
    bool m_longPressed = false;
};
