// What a tap on an option does under the group's and the option's limits. A limit never changes
// the selection; it is reported through the warning sink.

#include "widgets/menu/products/subProduct/optionSelection.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The unit that leaves a full group for a new one: the last that is not of the added option,
// not locked, and not needed for its option's minimum.
std::optional<qsizetype> roomMakingUnit(const QList<SelectedUnit> &units, const SubProduct &added)
{
    // The walk starts at the end because increase() and takeUnit() append, so the unit stored last
    // is the first to give way.
    for (qsizetype i = units.size() - 1; i >= 0; --i) {
        const SubProduct &item = units.at(i).subItem;
        if (item.id == added.id || item.isLocked) {
            continue;
        }
        // A minimum of 2 with three units held lets one go (2 < 3); with two held the unit stays
        // and the walk goes on to earlier ones. A minimum of 0 or less never holds a unit back.
        if (item.minQty <= 0 || item.minQty < optionUnits::countOf(units, item)) {
            return i;
        }
    }
    return std::nullopt;
}

// Gives a position rather than the unit itself, because takeUnit() removes by index and units of
// one option may differ in their nested choices.
std::optional<qsizetype> lastUnitOf(const QList<SelectedUnit> &units, const SubProduct &item)
{
    for (qsizetype i = units.size() - 1; i >= 0; --i) {
        if (units.at(i).subItem.id == item.id) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

// Replaces the group's whole list, so a single-choice group ends up with one unit whatever it held
// before. An option with options of its own is stored only after its nested selector returns a
// result; dismissing that leaves the earlier choice as it was.
QCoro::Task<void> OptionSelection::selectSingle(SubProductGroup group, SubProduct item)
{
    if (!m_open || item.isLocked) {
        co_return;
    }
    if (!item.hasSubProducts) {
        setUnits(group, optionUnits::unitsOf(item, 1));
        co_return;
    }
    // Tapping the option already chosen hands its earlier nested choices to the nested selector;
    // for another option there is nothing to hand over.
    const std::optional<SelectedUnit> current = optionUnits::findUnit(units(group), item.id);
    std::optional<SubProductNestedResult> existing = current ? current->nestedResult : std::nullopt;
    // The dialog may be closed or destroyed while the nested selector is open. The pointer turns
    // null when this object is deleted, so it has to be tested before m_open or any other member
    // is touched.
    QPointer<OptionSelection> self(this);
    std::optional<SubProductNestedResult> result = co_await openNested(item, std::move(existing));
    if (!self || !m_open || !result) {
        co_return;
    }
    setUnits(group, {SelectedUnit{item, std::move(result)}});
}

// Adds one unit after two checks, the option's own limit first and the group's second. The work is
// done on a copy of the list, and nothing is stored before setUnits(), so leaving early at any
// point changes nothing.
QCoro::Task<void> OptionSelection::increase(SubProductGroup group, SubProduct item)
{
    if (!m_open || item.isLocked) {
        co_return;
    }
    QList<SelectedUnit> list = units(group);
    // A maxQty of 0 or less means no limit. With maxQty 2 and two units held, a further tap warns
    // and stops here.
    if (item.maxQty > 0 && optionUnits::countOf(list, item) >= item.maxQty) {
        OptionWarning warning{u"item_max_selected"_s, QString::number(item.maxQty),
                              item.subProductName};
        co_await warn(std::move(warning));
        co_return;
    }
    // With a maximum of 3 and units A, B, B, adding C drops the last B and gives A, B, C. If all
    // three units were C already, roomMakingUnit() would find none to drop and the tap would end
    // in the warning.
    if (group.max && list.size() >= *group.max) {
        const std::optional<qsizetype> leaving = roomMakingUnit(list, item);
        if (!leaving) {
            OptionWarning warning{u"group_max_selected"_s, QString::number(*group.max),
                                  group.typeName};
            co_await warn(std::move(warning));
            co_return;
        }
        list.removeAt(*leaving);
    }
    if (!item.hasSubProducts) {
        list.append(SelectedUnit{item, std::nullopt});
        setUnits(group, list);
        co_return;
    }
    // The room made above counts only once the nested choice is confirmed.
    QPointer<OptionSelection> self(this);
    std::optional<SubProductNestedResult> result = co_await openNested(item, std::nullopt);
    if (!self || !m_open || !result) {
        co_return;
    }
    list.append(SelectedUnit{item, std::move(result)});
    setUnits(group, list);
}

// Takes away the unit of this option that was stored last; the lock, the minimum and the
// replacement are left to takeUnit(). Without a unit of the option nothing happens.
QCoro::Task<void> OptionSelection::decrease(SubProductGroup group, SubProduct item)
{
    const std::optional<qsizetype> last = lastUnitOf(units(group), item);
    if (last) {
        co_await takeUnit(std::move(group), *last);
    }
}

QCoro::Task<void> OptionSelection::removeUnit(SubProductGroup group, qsizetype index)
{
    co_await takeUnit(std::move(group), index);
}

// The common path of decrease() and removeUnit(). The index is checked against the current list,
// so a stale one is ignored.
QCoro::Task<void> OptionSelection::takeUnit(SubProductGroup group, qsizetype index)
{
    QList<SelectedUnit> list = units(group);
    if (!m_open || index < 0 || index >= list.size()) {
        co_return;
    }
    // A copy, since the option is still needed for autoPromote() after its unit has left the list.
    const SubProduct item = list.at(index).subItem;
    if (item.isLocked) {
        co_return;
    }
    // With a minimum of 1 and one unit left the removal is refused with a warning; with two units
    // one may go.
    if (item.minQty > 0 && optionUnits::countOf(list, item) <= item.minQty) {
        OptionWarning warning{u"item_min_selected"_s, QString::number(item.minQty),
                              item.subProductName};
        co_await warn(std::move(warning));
        co_return;
    }
    list.removeAt(index);
    // The list passed here already lacks the removed unit, so an option that was at its maximum
    // counts as having room again. The replacement is stored in the same setUnits() call as the
    // removal.
    if (const std::optional<SubProduct> promoted = autoPromote(group, list, item)) {
        list.append(SelectedUnit{*promoted, std::nullopt});
    }
    setUnits(group, list);
}

QCoro::Task<void> OptionSelection::editUnit(SubProductGroup group, qsizetype index)
{
    const QList<SelectedUnit> list = units(group);
    if (!m_open || index < 0 || index >= list.size()) {
        co_return;
    }
    const SelectedUnit unit = list.at(index);
    QPointer<OptionSelection> self(this);
    std::optional<SubProductNestedResult> result =
        co_await openNested(unit.subItem, unit.nestedResult);
    if (!self || !m_open || !result) {
        co_return;
    }
    // The list is read afresh because it may have changed while the nested selector was open. The
    // result is stored only if the same position still holds a unit of the same option; otherwise
    // it is dropped.
    QList<SelectedUnit> edited = units(group);
    if (index < edited.size() && edited.at(index).subItem.id == unit.subItem.id) {
        edited[index].nestedResult = std::move(result);
        setUnits(group, edited);
    }
}

// A fixed number of units shared between two options: the unit taken from one moves to the
// other, or comes back when the other is locked or full.
std::optional<SubProduct> OptionSelection::autoPromote(const SubProductGroup &group,
                                                       const QList<SelectedUnit> &units,
                                                       const SubProduct &removedItem)
{
    // Applies to a multiple-choice group of exactly two options whose minimum equals its maximum,
    // for example 2 and 2. There a plain removal would leave the group short.
    const qsizetype n = group.items.size();
    if (!group.isMultiple || n != 2 || !group.max || *group.max != group.min) {
        return std::nullopt;
    }
    qsizetype removedAt = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (group.items.at(i).id == removedItem.id) {
            removedAt = i;
        }
    }
    // Starts with the option after the removed one and ends with the removed one itself. For the
    // second option (index 1) the steps give (1 + 1) % 2 = 0, then (1 + 2) % 2 = 1.
    for (qsizetype step = 1; step <= n; ++step) {
        const SubProduct &candidate = group.items.at((removedAt + step) % n);
        if (!candidate.isLocked
            && (candidate.maxQty < 1 || optionUnits::countOf(units, candidate) < candidate.maxQty)) {
            return candidate;
        }
    }
    return std::nullopt;
}
