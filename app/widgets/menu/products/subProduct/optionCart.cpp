// A confirmed choice: the nested selection's result, or the set's lines in the cart. The units of
// an option without choices of its own merge into one line; a unit with choices gets a line of
// its own with a row id, followed by the lines of those choices.

#include "widgets/menu/products/subProduct/optionSelection.h"

#include "localize/lang.h"
#include "models/cartLine.h"
#include "providers/dataProvider.h"

#include <QPointer>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

QString newCartId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The quantity of the set's root line; none when the set has no root in the cart.
std::optional<double> rootQtyOfSet(const QList<MemberSaleItem> &cart, const QString &setId)
{
    for (const MemberSaleItem &line : cart) {
        if (cartLine::sameId(line.setId, setId) && cartLine::isTopLevel(line)) {
            return line.qty;
        }
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<void> OptionSelection::addToCart()
{
    if (!m_open || m_isLoading || m_loadFailed) {
        co_return;
    }
    for (const SubProductGroup &group : std::as_const(m_groups)) {
        if (units(group).size() < group.min) {
            const QString name =
                group.typeName.isEmpty() ? Lang::get(u"sub_product"_s) : group.typeName;
            OptionWarning warning{u"select_required_option"_s, name, QString()};
            co_await warn(std::move(warning));
            co_return;
        }
    }
    if (m_opening.isNested) {
        SubProductNestedResult result;
        result.selections = m_selections;
        m_result = std::move(result);
        close();
        co_return;
    }
    if (m_beforeAdd) {
        m_beforeAdd();
    }
    const QString setId = m_opening.editingSetId.value_or(newCartId());
    {
        // The set reaches the screen whole: one cart change, not one per line.
        const DataProvider::CartBatch batch(m_provider);
        std::optional<double> rootQty;
        if (m_opening.editingSetId) {
            rootQty = rootQtyOfSet(m_provider.saleItems(), setId);
            m_provider.removeSet(setId);
        }
        m_provider.addMemberSaleItem(m_product, {.setId = setId});
        pushSelections(setId, m_product.id, m_selections);
        if (rootQty) {
            m_provider.addMemberSaleItemQty(m_product, setId, *rootQty);
        }
    }
    m_provider.notifyCartAdd();
    close();
}

void OptionSelection::pushSelections(const QString &setId, const QString &parentId,
                                     const OptionSelections &selections,
                                     const std::optional<QString> &subSetId)
{
    for (const SelectedUnit &unit : selections.allUnits()) {
        const std::optional<QString> rowId =
            unit.nestedResult ? std::optional<QString>(newCartId()) : std::nullopt;
        const std::optional<QString> lineSubSetId = subSetId ? subSetId : rowId;
        m_provider.addMemberSaleItem(productFromSubItem(unit.subItem), {.parentId = parentId,
                                                                        .rowId = rowId,
                                                                        .setId = setId,
                                                                        .subSetId = lineSubSetId});
        if (unit.nestedResult) {
            pushSelections(setId, *rowId, unit.nestedResult->selections, lineSubSetId);
        }
    }
}
