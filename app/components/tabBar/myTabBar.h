#pragma once
// A plain text tab bar, 40 high and as wide as its owner: each item draws its title and, when
// selected, a 2-thick line in the theme's secondary colour under it. The bar keeps no state:
// the owner rebuilds it (or calls setSelected) after a tap.

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

struct TabBarItemOptions {
    bool isSelected = false;
    QString title{};
    std::function<void()> onTap{};
    qreal width = 0;  // callers give the screen width divided by the number of tabs
};

class TabBarItem : public QAbstractButton {
    Q_OBJECT
public:
    explicit TabBarItem(const TabBarItemOptions &options, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The title's colour for the current selection.
    QColor titleColor() const;
    // The line under the title; none when not selected.
    std::optional<QColor> lineColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
    qreal m_width;
};

class MyTabBar : public QWidget {
    Q_OBJECT
public:
    explicit MyTabBar(const QList<TabBarItemOptions> &items, QWidget *parent = nullptr);

    const QList<TabBarItem *> &items() const { return m_items; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TabBarItem *> m_items;
};
