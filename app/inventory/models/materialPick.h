#pragma once
// What the catalogue's pick dialogs hand back to a stock document or a recipe: the chosen
// material lines, those there before and the new ones (without an id), in order.

#include "inventory/models/iProductMaterial.h"

#include <QList>
#include <QMetaType>

struct MaterialPick {
    QList<IProductMaterial> lines;

    // The lines without an id.
    QList<IProductMaterial> newLines() const;
    bool operator==(const MaterialPick &) const = default;
};

Q_DECLARE_METATYPE(MaterialPick)
