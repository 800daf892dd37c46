// The units a group starts with: locked options first, then the defaults, then what item
// minimums ask for, then enough of the first option to reach the group's minimum.

#include "widgets/menu/products/subProduct/optionSelection.h"

#include <algorithm>

namespace {

// An unlocked default's units: its default quantity within its own limits.
int defaultCountOf(const SubProduct &item)
{
    int count = std::max(item.defaultQty, 1);
    if (item.minQty > 0 && item.minQty > count) {
        count = item.minQty;
    }
    if (item.maxQty > 0 && item.maxQty < count) {
        count = item.maxQty;
    }
    return count;
}

struct MarkedOptions {
    QList<SubProduct> defaults;
    QList<SubProduct> locked;
    // Neither default nor locked, with an item minimum.
    QList<SubProduct> required;
};

MarkedOptions markedOptionsOf(const SubProductGroup &group)
{
    MarkedOptions marked;
    for (const SubProduct &item : group.items) {
        if (item.isDefault) {
            marked.defaults.append(item);
        }
        if (item.isLocked) {
            marked.locked.append(item);
        }
        if (item.minQty >= 1 && !item.isDefault && !item.isLocked) {
            marked.required.append(item);
        }
    }
    return marked;
}

SubProduct singleChoiceStart(const SubProductGroup &group, const MarkedOptions &marked)
{
    for (const QList<SubProduct> *candidates : {&marked.defaults, &marked.locked, &marked.required}) {
        if (!candidates->isEmpty()) {
            return candidates->first();
        }
    }
    return group.items.first();
}

QList<SelectedUnit> multipleChoiceStart(const SubProductGroup &group, const MarkedOptions &marked)
{
    const int floor = group.max ? std::min(group.min, *group.max) : group.min;
    int wanted = 0;
    for (const SubProduct &item : marked.locked) {
        wanted += item.maxQty < 1 ? 1 : item.maxQty;
    }
    for (const SubProduct &item : marked.defaults) {
        wanted += item.isLocked ? 0 : defaultCountOf(item);
    }
    for (const SubProduct &item : marked.required) {
        wanted += item.minQty;
    }
    const int cap = group.max ? *group.max : std::max(wanted, floor);

    QList<SelectedUnit> units;
    const auto add = [&units, cap](const SubProduct &item, int n) {
        const int room = int(cap - units.size());
        units.append(optionUnits::unitsOf(item, std::max(0, std::min(n, room))));
    };
    for (const SubProduct &item : marked.locked) {
        // Without a group limit a locked option without its own limit is one unit, as counted
        // in `wanted`: taking all the room would squeeze out the defaults.
        const int unlimited = group.max ? cap : 1;
        add(item, item.maxQty < 1 ? unlimited : item.maxQty);
    }
    for (const SubProduct &item : marked.defaults) {
        if (!item.isLocked) {
            add(item, defaultCountOf(item));
        }
    }
    for (const SubProduct &item : marked.required) {
        add(item, item.minQty - optionUnits::countOf(units, item));
    }
    if (group.min > 0 && units.size() < floor) {
        const SubProduct &first = group.items.first();
        const int need = int(floor - units.size());
        const int n = first.maxQty > 0 ? std::min(need, first.maxQty - optionUnits::countOf(units, first))
                                       : need;
        units.append(optionUnits::unitsOf(first, std::max(n, 0)));
    }
    return units;
}

}  // namespace

QList<SelectedUnit> OptionSelection::startingUnits(const SubProductGroup &group)
{
    const MarkedOptions marked = markedOptionsOf(group);
    if (group.items.isEmpty()
        || (marked.defaults.isEmpty() && marked.locked.isEmpty() && marked.required.isEmpty()
            && group.min <= 0)) {
        return {};
    }
    if (!group.isMultiple) {
        return optionUnits::unitsOf(singleChoiceStart(group, marked), 1);
    }
    return multipleChoiceStart(group, marked);
}
