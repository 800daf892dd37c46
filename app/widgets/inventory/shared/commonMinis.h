#pragma once
// Small texts the inventory screens share.

#include "core/enums.h"

#include <QString>

#include <optional>

namespace commonMinis {

// What an empty list of the module says, in the interface language.
QString emptyText();

// "Хэмжээ: 1.0кг, Өнгө: red": the size, the unit's label (none for pieces, "ш" when unknown)
// and the colour when there is one.
QString getColorSizeSubTitle(std::optional<double> size, const std::optional<QString> &color,
                             std::optional<IMeasureType> measure);

}  // namespace commonMinis
