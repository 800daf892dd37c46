/*
 * Looks up one text by its language key and puts the other together from a size, a measure and a
 * colour.
 */
#include "widgets/inventory/shared/commonMinis.h"

#include "inventory/models/parentItem.h"
#include "localize/lang.h"

using namespace Qt::StringLiterals;

namespace commonMinis {

QString emptyText()
{
    return Lang::get(u"no_information_entered"_s);
}

QString getColorSizeSubTitle(std::optional<double> size, const std::optional<QString> &color,
                             std::optional<IMeasureType> measure)
{
    // An absent measure is not equal to `unit`, so it still goes through measureLabel.
    QString text = u"Хэмжээ: "_s + numberText(size) + (measure == IMeasureType::unit ? QString() : measureLabel(measure));
    if (color && !color->isEmpty()) {
        text += u", Өнгө: "_s + *color;
    }
    return text;
}

}  // namespace commonMinis
