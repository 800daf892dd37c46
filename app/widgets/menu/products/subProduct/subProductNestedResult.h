#pragma once
// What an option selector has chosen: per option group, the units taken, each unit one piece of
// an option, possibly with the choices made for that option's own options. Plain values: a
// selector never changes a stored list in place, it stores a new one.

#include "models/subProduct.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct SelectedUnit;

// Group key (the group's type id, "" for options without a type) → the group's units. Keys keep
// the order in which they were first stored; a missing key reads as an empty list.
class OptionSelections {
public:
    const QStringList &keys() const { return m_keys; }
    QList<SelectedUnit> value(const QString &key) const;
    // Replaces the key's list, or appends the key with it.
    void insert(const QString &key, const QList<SelectedUnit> &units);
    bool contains(const QString &key) const { return m_keys.contains(key); }
    // Every unit of every key, in key order.
    QList<SelectedUnit> allUnits() const;

    bool operator==(const OptionSelections &) const = default;

private:
    QStringList m_keys;
    QList<QList<SelectedUnit>> m_lists;
};

// What a nested selector hands back to the unit it was opened for.
struct SubProductNestedResult {
    OptionSelections selections;

    bool operator==(const SubProductNestedResult &) const = default;
};

struct SelectedUnit {
    SubProduct subItem;
    std::optional<SubProductNestedResult> nestedResult;

    bool operator==(const SelectedUnit &) const = default;
};

namespace optionUnits {

// The key under which a group's units live.
QString groupKey(const SubProductGroup &group);
// Units of the item (compared by the link's id).
int countOf(const QList<SelectedUnit> &units, const SubProduct &item);
// The first unit of the item; none when it has none.
std::optional<SelectedUnit> findUnit(const QList<SelectedUnit> &units, const QString &itemId);
// n units of the item without nested choices.
QList<SelectedUnit> unitsOf(const SubProduct &item, int n);

}  // namespace optionUnits
