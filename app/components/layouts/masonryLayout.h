#pragma once
// A masonry (staggered) layout: columns of one width, 8 between items and around them, each item
// placed in the shortest column so far. The caller says how many columns and how wide they are
// (the kitchen from its order cards' size, the drive gallery from a fixed count), so one layout
// serves both grids.

#include <QHash>
#include <QLayout>
#include <QList>

#include <functional>

class QWidget;

struct MasonryColumns {
    int count = 1;
    int width = 0;
};

class MasonryLayout : public QLayout {
    Q_OBJECT
public:
    static constexpr int spacing = 8;

    // `columns` is asked at each placement with the parent widget's width.
    MasonryLayout(QWidget *parent, std::function<MasonryColumns(int parentWidth)> columns);
    ~MasonryLayout() override;

    // `count` columns sharing `parentWidth` evenly, the gaps taken off first.
    static MasonryColumns evenColumns(int count, int parentWidth);

    // The items become these widgets, in this order; the widgets stay the parent's.
    void setWidgets(const QList<QWidget *> &widgets);
    // Where the shortest column ends, the bottom gap included: the grid is filled down to it.
    int filledHeight() const;
    // Where the longest column ends, the bottom gap included.
    int contentHeight() const;
    // The column width of the last placement.
    int columnWidth() const;
    // Room kept under the columns (a floating button over the grid's foot): the last cards
    // scroll clear of it.
    void setBottomRoom(int room);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    // The column bottoms after placing every item; `place` also moves the items there.
    QList<int> columnBottoms(int parentWidth, const QRect *place) const;
    int parentWidth() const;

    std::function<MasonryColumns(int)> m_columns;
    QList<QLayoutItem *> m_items;
    // Each item's height at the column width, asked once: an item keeps its size.
    mutable QHash<const QLayoutItem *, int> m_heights;
    mutable int m_heightsWidth = -1;
    int m_bottomRoom = 0;
};
