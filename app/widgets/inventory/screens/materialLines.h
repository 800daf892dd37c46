#pragma once
// The lines a pick dialog holds, keyed as a stock document's: a line added, changed or deleted is
// its own row's change, so the rows that show them follow one at a time.

#include "inventory/models/iProductMaterial.h"
#include "widgets/inventory/widgets/stockLines.h"

#include <QList>

using MaterialLine = KeyedLine<IProductMaterial>;

class MaterialLinesModel : public KeyedLinesModel<IProductMaterial> {
    Q_OBJECT
public:
    using KeyedLinesModel::KeyedLinesModel;

    // Copies of the lines, in row order.
    QList<IProductMaterial> lines() const;
};
