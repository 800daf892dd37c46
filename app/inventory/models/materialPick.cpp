/*
 * Picks out the new lines in their order, as copies.
 */
#include "inventory/models/materialPick.h"

QList<IProductMaterial> MaterialPick::newLines() const
{
    QList<IProductMaterial> fresh;
    for (const IProductMaterial &line : lines) {
        if (line.isNew()) {
            fresh << line;
        }
    }
    return fresh;
}
