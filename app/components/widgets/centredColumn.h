#pragma once
// The body of a page of rows: the rows keep to a column of at most 720 in the middle of the
// page, with 16 at its sides, and what is left of a wide window shows evenly beside it.
//
//     CentredColumn column = centredColumn({.top = 8, .bottom = 120});
//     scroll->setWidget(column.body);
//     column.rows->addWidget(tile);

#include <QWidget>

class QVBoxLayout;

struct CentredColumnOptions {
    int top = 8;
    int bottom = 16;
    int spacing = 8;
};

struct CentredColumn {
    QWidget *body = nullptr;     // for the page's scroll area
    QVBoxLayout *rows = nullptr;  // the column, top to bottom
};

inline constexpr int centredColumnWidth = 720;

CentredColumn centredColumn(const CentredColumnOptions &options = {});
