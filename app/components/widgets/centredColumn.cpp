/*
 * Builds the nested layouts of a centred page column and returns its parentless body for the
 * caller to place.
 */
#include "components/widgets/centredColumn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CentredColumn centredColumn(const CentredColumnOptions &options)
{
    auto *body = new QWidget;
    auto *centre = new QHBoxLayout(body);
    centre->setContentsMargins(0, options.top, 0, options.bottom);
    auto *column = new QWidget;
    column->setMaximumWidth(centredColumnWidth);
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(16, 0, 16, 0);
    rows->setSpacing(options.spacing);
    centre->addStretch(1);
    // At 1000 wide the column stops at 720 and the stretches share 280; at 510 it takes 500.
    centre->addWidget(column, 100);
    centre->addStretch(1);
    return {body, rows};
}
