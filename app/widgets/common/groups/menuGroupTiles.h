#pragma once
// The elements that offer a menu's groups: they draw a group and report taps and long presses;
// what a tap does is the ordering screen's. Each reads the group's selection and cart count as
// given and keeps no state of its own.

#include "core/metrics.h"
#include "models/productGroup.h"

#include <QAbstractButton>
#include <QColor>
#include <QTimer>

#include <functional>
#include <optional>

using GroupAction = std::function<void(const ProductGroup &)>;

// A tap target with an optional long press (half a second held); a long press is not a tap.
class GroupTapTarget : public QAbstractButton {
    Q_OBJECT
public:
    GroupTapTarget(GroupAction onTap, GroupAction onLongPress, QWidget *parent);
    void setRecord(const ProductGroup &group, int count);
    const ProductGroup &group() const { return m_group; }
    int count() const { return m_count; }
    bool hasLongPress() const { return bool(m_onLongPress); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The group's icon at `box`, tinted when `tint` is valid; a blank without an icon.
    void paintIcon(QPainter &painter, const QRectF &box, const QColor &tint = {});

    ProductGroup m_group;
    int m_count = 0;

private:
    GroupAction m_onTap;
    GroupAction m_onLongPress;
    QTimer m_hold;
    bool m_longPressed = false;
    bool m_recorded = false;
};

// The grid tile: icon above the name; a badge holds the count.
class MenuGroupGrid : public GroupTapTarget {
    Q_OBJECT
public:
    MenuGroupGrid(const ProductGroup &group, int count, GroupAction onTap, GroupAction onLongPress,
                  std::optional<QColor> selectedColor, double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    double m_radius;
};

// The text-only grid tile, marked by a bar along the bottom when selected.
class MenuGroupGridText : public GroupTapTarget {
    Q_OBJECT
public:
    MenuGroupGridText(const ProductGroup &group, int count, GroupAction onTap,
                      GroupAction onLongPress, std::optional<QColor> accent, double radius,
                      QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_accent;
    double m_radius;
};

// A chip of the group strip: icon (when asked), name and a dot for the count.
class MenuGroupList : public GroupTapTarget {
    Q_OBJECT
public:
    struct Look {
        std::optional<QColor> dotColor;
        double radius = 0;
        double leftMargin = 0;
        double rightMargin = 0;
        bool icon = true;
    };
    MenuGroupList(const ProductGroup &group, int count, GroupAction onTap, GroupAction onLongPress,
                  const Look &look, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};

// A 56 × 56 icon-only tile of the group strip.
class MenuGroupListIcon : public GroupTapTarget {
    Q_OBJECT
public:
    struct Look {
        std::optional<QColor> dotColor;
        std::optional<QColor> selectedColor;
        double radius = 0;
        double leftMargin = 0;
        double rightMargin = 0;
    };
    MenuGroupListIcon(const ProductGroup &group, int count, GroupAction onTap,
                      GroupAction onLongPress, const Look &look, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};

// A 48 × 48 side tab; no long press.
class MenuGroupStack : public GroupTapTarget {
    Q_OBJECT
public:
    MenuGroupStack(const ProductGroup &group, int count, GroupAction onTap,
                   std::optional<QColor> selectedColor, utils::CornerRadii corners,
                   QWidget *parent = nullptr);
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_color;
    utils::CornerRadii m_corners;
};
