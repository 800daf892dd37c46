/*
 * Asks readableOn for both inks, swapping white and the brand colour, with one fallback.
 */
#include "components/brandInks.h"

#include "core/colorContrast.h"
#include "core/theme.h"

BrandInks brandInks(const QColor &brand)
{
    return {.onBar = readableOn(brand, Qt::white, kitColors::brand),
            .onButton = readableOn(Qt::white, brand, kitColors::brand)};
}
