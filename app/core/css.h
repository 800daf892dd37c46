#pragma once
// Layout metrics of the kitchen grids: how many order cards fit side by side and how wide one
// card is, with 8 between columns and 8 on both outer sides.

class QWidget;

class ChefOrderCss {
public:
    // The root window's width over 300, at least 1 so a narrow window still gets a column.
    int crossAxisCount() const;
    // The gaps of one row: (columns + 1) × 8.
    double whiteSpace() const;
    // One column's width in the window of `context` (the root window when null).
    double width(const QWidget *context) const;
};
