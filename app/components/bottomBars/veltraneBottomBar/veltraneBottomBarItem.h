#pragma once
// One icon of the floating bottom bar: a 60 × 60 round touch area with the page's icon, an
// orange mark under it when its page is shown.

#include <QChar>
#include <QColor>
#include <QString>
#include <QMarginsF>
#include <QTimer>
#include <QWidget>

#include <functional>

class VeltraneBottomBarItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int itemSize = 60;
    static constexpr int cornerRadius = 30;
    static constexpr int iconPadding = 18;

    struct Options {
        int index = 0;
        QChar icon = {};
        QString name = {};  // the page's name, for screen readers
        bool selected = false;
        QColor selectedColor = {};  // invalid: the theme's on-secondary colour
        QColor otherColor = {};     // invalid: the kit's grey
        QMarginsF margin = {};
        std::function<void(int)> onTap = {};
        std::function<void()> onLongPress = {};  // runs on a long press of the selected item only
        int longPressMs = 500;
    };

    explicit VeltraneBottomBarItem(Options options, QWidget *parent = nullptr);

    int index() const { return m_options.index; }
    QChar icon() const { return m_options.icon; }
    bool isSelected() const { return m_options.selected; }
    void setSelected(bool selected);
    QMarginsF margin() const { return m_options.margin; }
    // The colour the icon is drawn in now.
    QColor iconColor() const;
    // What a tap does: the bar's tap action for this item.
    void tap();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRectF touchArea() const;
    void longPressed();

    Options m_options;
    QTimer m_longPress;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_longPressDone = false;
};
