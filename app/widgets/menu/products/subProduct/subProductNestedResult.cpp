/*
 * Keeps the chosen units of each option group under the group's key, in the order the keys were
 * first stored, and provides the helpers that count, find and create units. Lists go in and out as
 * copies, so a change takes effect only when it is inserted again.
 */
#include "widgets/menu/products/subProduct/subProductNestedResult.h"

#include <algorithm>

QList<SelectedUnit> OptionSelections::value(const QString &key) const
{
    const qsizetype index = m_keys.indexOf(key);
    return index < 0 ? QList<SelectedUnit>() : m_lists.at(index);
}

void OptionSelections::insert(const QString &key, const QList<SelectedUnit> &units)
{
    // m_keys and m_lists are parallel: the list at an index belongs to the key at that index, so
    // both must grow together.
    const qsizetype index = m_keys.indexOf(key);
    if (index < 0) {
        m_keys.append(key);
        m_lists.append(units);
    } else {
        m_lists[index] = units;
    }
}

QList<SelectedUnit> OptionSelections::allUnits() const
{
    QList<SelectedUnit> units;
    for (const QList<SelectedUnit> &list : m_lists) {
        units.append(list);
    }
    return units;
}

namespace optionUnits {

QString groupKey(const SubProductGroup &group)
{
    // Groups without a type id share one key and therefore one list.
    return group.typeId.value_or(QString());
}

int countOf(const QList<SelectedUnit> &units, const SubProduct &item)
{
    return int(std::count_if(units.cbegin(), units.cend(), [&item](const SelectedUnit &unit) {
        return unit.subItem.id == item.id;
    }));
}

std::optional<SelectedUnit> findUnit(const QList<SelectedUnit> &units, const QString &itemId)
{
    for (const SelectedUnit &unit : units) {
        if (unit.subItem.id == itemId) {
            return unit;
        }
    }
    return std::nullopt;
}

QList<SelectedUnit> unitsOf(const SubProduct &item, int n)
{
    // An n of 0 or less gives an empty list.
    QList<SelectedUnit> units;
    for (int i = 0; i < n; ++i) {
        units.append(SelectedUnit{item, std::nullopt});
    }
    return units;
}

}  // namespace optionUnits
