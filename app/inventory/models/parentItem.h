#pragma once
// What every material line of the module shares (a recipe line, a document line, a count
// line), the units a material is measured in, and the lenient number reading of the service's
// line answers, which send a quantity or a price as a number or as its text ("12.5").

#include "core/enums.h"
#include "core/json.h"
#include "core/orderedJson.h"

#include <QString>

#include <optional>

// The short label shown after quantities: "г", "мл", "кг", "л", "ш"; none reads as "ш".
QString measureLabel(std::optional<IMeasureType> measure);
// The index on the wire, or null.
OrderedJson measureJson(std::optional<IMeasureType> measure);
// The shortest text that reads back as the same number, whole numbers with ".0": 2.0, 0.5.
QString numberText(double value);
// numberText, or empty for none.
QString numberText(std::optional<double> value);

namespace inventoryJson {

// `key` as a number: a JSON number or a text that reads as one; absent or null give none.
// Anything else fails the record when `strict`, else reads as none.
std::optional<double> numberOrText(json::Reader &r, const char *key, bool strict);

}  // namespace inventoryJson

struct ParentItemModel {
    std::optional<QString> oid;  // none while the line is new
    std::optional<QString> materialId;
    std::optional<QString> name;
    std::optional<IMeasureType> measure;
    std::optional<double> size;
    std::optional<double> qty;
    std::optional<double> price;
    std::optional<double> balance;
    std::optional<QString> color;

    // {"oid", "qty", "PropertiesToUpdate": ["qty"]}
    OrderedJson toUpdateQtyJson() const;

    bool isNew() const { return !oid || oid->isEmpty(); }

    bool operator==(const ParentItemModel &) const = default;
};
