/*
 * Holds what the material lines share: unit labels, number texts, the quantity update body and the
 * number reading used by the fromJson methods of variants and recipe lines.
 */
#include "inventory/models/parentItem.h"

#include "models/apiRequest.h"

#include <cmath>

using namespace Qt::StringLiterals;

QString measureLabel(std::optional<IMeasureType> measure)
{
    // None is treated as a piece. There is no default case, so a compiler can warn when a new unit
    // has no label.
    switch (measure.value_or(IMeasureType::unit)) {
    case IMeasureType::gramm: return u"г"_s;
    case IMeasureType::miloliter: return u"мл"_s;
    case IMeasureType::kilogram: return u"кг"_s;
    case IMeasureType::liter: return u"л"_s;
    case IMeasureType::unit: return u"ш"_s;
    }
    return u"ш"_s;
}

OrderedJson measureJson(std::optional<IMeasureType> measure)
{
    return measure ? OrderedJson(enumIndex(*measure)) : OrderedJson(nullptr);
}

QString numberText(double value)
{
    return apiRequest::amount(value);
}

QString numberText(std::optional<double> value)
{
    return value ? numberText(*value) : QString();
}

namespace inventoryJson {

std::optional<double> numberOrText(json::Reader &r, const char *key, bool strict)
{
    const std::optional<QJsonValue> value = r.nullable<QJsonValue>(key);
    if (!value) {
        return std::nullopt;
    }
    if (value->isDouble()) {
        return value->toDouble();
    }
    if (value->isString()) {
        bool ok = false;
        const double number = value->toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(number)) {
            return number;
        }
    }
    // Reached by unreadable texts and by other JSON kinds, such as true or an object; null has
    // already returned above and never fails the record.
    if (strict) {
        r.fail(key, u"expected a number or a numeric text"_s);
    }
    return std::nullopt;
}

}  // namespace inventoryJson

OrderedJson ParentItemModel::toUpdateQtyJson() const
{
    return OrderedJson::object(
        {{u"oid"_s, oid}, {u"qty"_s, qty}, {u"PropertiesToUpdate"_s, OrderedJson::array({OrderedJson(u"qty"_s)})}});
}
