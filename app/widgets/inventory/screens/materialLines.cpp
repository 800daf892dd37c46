/*
 * Dereferences each shared line into a value, so changing the returned list leaves the model's
 * records untouched.
 */
#include "widgets/inventory/screens/materialLines.h"

QList<IProductMaterial> MaterialLinesModel::lines() const
{
    QList<IProductMaterial> all;
    all.reserve(rowCount());
    for (const MaterialLine &line : records()) {
        all << *line.line;
    }
    return all;
}
