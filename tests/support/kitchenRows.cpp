/*
 * Builds one order row from fixed defaults and then applies the caller's changes in their order,
 * so the later of two changes to one key wins.
 */
#include "support/kitchenRows.h"

using namespace Qt::StringLiterals;

namespace kitchenTest {

// The sale id and the name derive from the arguments: no "7" with item "a" gives "sale-7" and
// "Бууз a". Changing "no" through `changes` leaves the sale id as it was.
QJsonObject orderRow(const QString &no, const QString &itemId,
                     std::initializer_list<std::pair<QString, QJsonValue>> changes)
{
    QJsonObject row{{u"no"_s, no},
                    {u"dayNo"_s, 12},
                    {u"arrivalTime"_s, u"01:30:00"_s},
                    {u"tableNo"_s, u"5"_s},
                    {u"address"_s, u"Зайсан"_s},
                    {u"orderType"_s, 1},
                    {u"deviceType"_s, 1},
                    {u"memberSaleId"_s, u"sale-"_s + no},
                    {u"memberId"_s, u"customer-1"_s},
                    {u"date"_s, u"2026-12-14T09:30:00"_s},
                    {u"name"_s, u"Бууз "_s + itemId},
                    {u"qty"_s, 2},
                    {u"orderStatus"_s, 5},
                    {u"toTake"_s, false},
                    {u"memberSaleItemId"_s, itemId},
                    {u"imageUrl"_s, QJsonValue::Null},
                    {u"parentId"_s, QJsonValue::Null},
                    {u"setId"_s, QJsonValue::Null},
                    {u"subSetId"_s, QJsonValue::Null},
                    {u"typeOrder"_s, QJsonValue::Null}};
    for (const auto &[key, value] : changes) {
        // An undefined value takes the key out of the row, while null keeps the key with a null
        // value.
        if (value.isUndefined()) {
            row.remove(key);
        } else {
            row.insert(key, value);
        }
    }
    return row;
}

}  // namespace kitchenTest
