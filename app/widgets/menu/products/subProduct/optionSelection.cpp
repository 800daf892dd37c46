/*
 * Holds the state of choosing a product's options: fetches the option groups, fills the first
 * selection and derives prices and labels from it. load() is the way in: it fetches the groups,
 * then takes the choices handed in, rebuilds them from a set in the cart, or falls back to the
 * defaults. The rebuild is recursive: rebuildSelections() and reconstructNestedResult() call each
 * other for options that carry options of their own. The selection can be closed or deleted while
 * a request is pending, so coroutines that still need its members test a QPointer and m_open after
 * resuming.
 */
#include "widgets/menu/products/subProduct/optionSelection.h"

#include "core/myTextFormats.h"
#include "core/utils.h"
#include "models/branch.h"
#include "models/cartLine.h"
#include "providers/dataProvider.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Without a failure, an empty groups list is a valid answer and not an error.
struct LoadedOptionGroups {
    QList<SubProductGroup> groups;
    // The message to show when the options could not be had.
    std::optional<QString> failure;
};

// Outside kiosk mode the branch is empty and the options come without "&branchId=".
QCoro::Task<LoadedOptionGroups> fetchOptionGroups(QString productId)
{
    const QString branchId = Branch::current().id;
    const MyResult result = co_await SubProduct::requestProductSubProducts(productId, branchId);
    LoadedOptionGroups loaded;
    // The request and the parsing of its answer can each fail; both end in the same failure text,
    // so callers test a single field.
    if (!result.status) {
        loaded.failure = result.messageWS();
        co_return loaded;
    }
    const Parsed<QList<SubProduct>> items = dataToSubProducts(result);
    if (!items) {
        loaded.failure = items.error().message();
        co_return loaded;
    }
    loaded.groups = SubProduct::groupByType(*items);
    co_return loaded;
}

// An option without a price counts as 0, so it adds nothing to a total and gets no badge.
double optionPrice(const SubProduct &item)
{
    return item.price.value_or(0);
}

}  // namespace

// Notes the provider's sale generation at construction; onProviderChanged() compares against it to
// tell a new sale from other changes. The provider is held by reference and must outlive the
// selection.
OptionSelection::OptionSelection(DataProvider &provider, Product product, Opening opening,
                                 QObject *parent)
    : QObject(parent),
      m_provider(provider),
      m_product(std::move(product)),
      m_opening(std::move(opening)),
      m_openedSaleGeneration(provider.saleGeneration())
{
    connect(&m_provider, &DataProvider::saleChanged, this, &OptionSelection::onProviderChanged);
}

QList<SelectedUnit> OptionSelection::units(const SubProductGroup &group) const
{
    return m_selections.value(optionUnits::groupKey(group));
}

// Stores first and signals second, so a listener that redraws on changed() already reads the new
// units.
void OptionSelection::setUnits(const SubProductGroup &group, const QList<SelectedUnit> &units)
{
    m_selections.insert(optionUnits::groupKey(group), units);
    Q_EMIT changed();
}

void OptionSelection::close()
{
    if (!m_open) {
        return;
    }
    // Cleared before closed() is emitted, so a slot that calls close() again returns at once and
    // the signal goes out a single time.
    m_open = false;
    disconnect(&m_provider, nullptr, this, nullptr);
    Q_EMIT closed();
}

// A new sale (the kiosk's idle time-out, say) leaves nothing to choose for.
void OptionSelection::onProviderChanged()
{
    if (m_provider.saleGeneration() != m_openedSaleGeneration) {
        close();
    }
}

QCoro::Task<void> OptionSelection::load()
{
    // The coroutine may resume after the selection was deleted. The QPointer lives in the
    // coroutine frame, so it can still be asked then, and it has to be tested before m_open, which
    // is a member.
    QPointer<OptionSelection> self(this);
    const QString productId = m_product.id;
    const LoadedOptionGroups loaded = co_await fetchOptionGroups(productId);
    if (!self || !m_open) {
        co_return;
    }
    if (loaded.failure) {
        m_loadFailed = loaded.failure;
    } else {
        m_groups = loaded.groups;
        // Choices handed in win over the set in the cart when an opening carries both.
        if (m_opening.existingResult) {
            m_selections = m_opening.existingResult->selections;
        } else if (m_opening.editingSetId) {
            const QString setId = *m_opening.editingSetId;
            // A failed rebuild leaves its message in m_loadFailed.
            co_await initializeFromExisting(setId);
            if (!self || !m_open) {
                co_return;
            }
        } else {
            initializeDefaults();
        }
    }
    // Reached after a failure too, so the dialog leaves its spinner and can show the message
    // before an edited set closes.
    m_isLoading = false;
    Q_EMIT changed();
    // Confirming an edit that cannot show the set's options would drop them from the cart.
    if (m_loadFailed && m_opening.editingSetId) {
        close();
    }
}

void OptionSelection::initializeDefaults()
{
    for (const SubProductGroup &group : std::as_const(m_groups)) {
        m_selections.insert(optionUnits::groupKey(group), startingUnits(group));
    }
    Q_EMIT changed();
}

QCoro::Task<bool> OptionSelection::initializeFromExisting(QString setId)
{
    QPointer<OptionSelection> self(this);
    const QList<SubProductGroup> groups = m_groups;
    const QString productId = m_product.id;
    // The set's first-level options name the root's product id as their parent; deeper levels are
    // looked up by row id instead.
    const std::optional<OptionSelections> rebuilt =
        co_await rebuildSelections(groups, setId, productId);
    if (!self || !m_open || !rebuilt) {
        co_return false;
    }
    m_selections = *rebuilt;
    Q_EMIT changed();
    co_return true;
}

QCoro::Task<std::optional<SubProductNestedResult>> OptionSelection::reconstructNestedResult(
    QString subProductId, QString parentRowId, QString setId)
{
    QPointer<OptionSelection> self(this);
    const LoadedOptionGroups loaded = co_await fetchOptionGroups(subProductId);
    if (!self || !m_open) {
        co_return std::nullopt;
    }
    if (loaded.failure) {
        m_loadFailed = loaded.failure;
        co_return std::nullopt;
    }
    // With the row id as parent, only the lines under this one unit are collected, not those of a
    // second unit of the same option.
    const std::optional<OptionSelections> rebuilt =
        co_await rebuildSelections(loaded.groups, setId, parentRowId);
    if (!self || !rebuilt) {
        co_return std::nullopt;
    }
    SubProductNestedResult result;
    result.selections = *rebuilt;
    co_return result;
}

// A line without a row id holds its units per set times the root's quantity; a line with one
// is a single unit carrying the choices below it. No limit applies here.
QCoro::Task<std::optional<OptionSelections>> OptionSelection::rebuildSelections(
    QList<SubProductGroup> groups, QString setId, QString parentId)
{
    QPointer<OptionSelection> self(this);
    const QList<MemberSaleItem> cart = m_provider.saleItems();
    // Stays 1 when the set has no top-level line, which leaves the quantities undivided.
    double rootQty = 1;
    QList<MemberSaleItem> lines;
    bool rootSeen = false;
    for (const MemberSaleItem &line : cart) {
        if (!cartLine::sameId(line.setId, setId)) {
            continue;
        }
        // The set's first top-level line is the root: it gives the quantity to divide by and is
        // not itself collected as an option.
        if (cartLine::isTopLevel(line) && !rootSeen) {
            rootSeen = true;
            rootQty = line.qty;
        } else if (cartLine::sameId(line.parentId, parentId)) {
            lines.append(line);
        }
    }
    OptionSelections rebuilt;
    for (const SubProductGroup &group : std::as_const(groups)) {
        QList<SelectedUnit> units;
        for (const MemberSaleItem &line : std::as_const(lines)) {
            const auto item = std::find_if(
                group.items.cbegin(), group.items.cend(),
                [&line](const SubProduct &link) { return link.subProductId == line.productId; });
            if (item == group.items.cend()) {
                continue;
            }
            // An option that has options but whose line lacks a row id takes the counting branch
            // and comes back without nested choices.
            if (item->hasSubProducts && !line.id.isEmpty()) {
                const SubProduct option = *item;
                const QString rowId = line.id;
                std::optional<SubProductNestedResult> nested =
                    co_await reconstructNestedResult(option.subProductId, rowId, setId);
                // One failed nested rebuild gives up the whole result, so the caller never gets a
                // set that lacks part of its choices.
                if (!self || !m_open || !nested) {
                    co_return std::nullopt;
                }
                units.append(SelectedUnit{option, std::move(nested)});
            } else {
                // With a root quantity of 2, a line of 6 gives 3 units. A line of 1 gives 0.5,
                // which int() cuts to 0 and max() lifts to 1, so a matching line yields at least
                // one unit. A root quantity of 0 or less skips the division.
                const double perSet = rootQty > 0 ? line.qty / rootQty : line.qty;
                units.append(optionUnits::unitsOf(*item, std::max(1, int(perSet))));
            }
        }
        // A group without matching lines is stored with an empty list; its defaults are not filled
        // in.
        rebuilt.insert(optionUnits::groupKey(group), units);
    }
    co_return rebuilt;
}

QCoro::Task<void> OptionSelection::warn(OptionWarning warning)
{
    // Without a sink the warning is dropped and the caller goes on at once.
    if (m_warningSink) {
        co_await m_warningSink(std::move(warning));
    }
}

QCoro::Task<std::optional<SubProductNestedResult>> OptionSelection::openNested(
    SubProduct item, std::optional<SubProductNestedResult> existing)
{
    if (!m_nestedOpener) {
        co_return std::nullopt;
    }
    const Product product = productFromSubItem(item);
    QPointer<OptionSelection> self(this);
    std::optional<SubProductNestedResult> result =
        co_await m_nestedOpener(product, std::move(existing));
    // A result that arrives after this selection closed is dropped and looks like a dismissal to
    // the caller.
    if (!self || !m_open) {
        co_return std::nullopt;
    }
    co_return result;
}

double OptionSelection::totalPrice() const
{
    // Wrapping the first level as a nested result lets one recursion sum all levels. A product at
    // 50000 with two options at 5000, one of them holding a choice of 2000, comes to 62000.
    SubProductNestedResult all;
    all.selections = m_selections;
    return m_product.discountedPrice + nestedTotal(all);
}

double OptionSelection::nestedTotal(const SubProductNestedResult &result)
{
    double total = 0;
    for (const SelectedUnit &unit : result.selections.allUnits()) {
        total += optionPrice(unit.subItem);
        if (unit.nestedResult) {
            total += nestedTotal(*unit.nestedResult);
        }
    }
    return total;
}

std::optional<QString> OptionSelection::nestedLabel(const SelectedUnit &unit)
{
    if (!unit.nestedResult) {
        return std::nullopt;
    }
    QStringList names;
    // Names are not merged: an option chosen twice is listed twice.
    for (const SelectedUnit &chosen : unit.nestedResult->selections.allUnits()) {
        names.append(chosen.subItem.subProductName);
    }
    if (names.isEmpty()) {
        return std::nullopt;
    }
    return names.join(u", "_s);
}

QString OptionSelection::priceBadge(const SubProduct &item)
{
    const double price = optionPrice(item);
    if (price <= 0) {
        return QString();
    }
    return u'+' + ExtendedDouble::toMoney(price / 1000) + u'k';
}

Product OptionSelection::productFromSubItem(const SubProduct &item) const
{
    Product product;
    product.id = item.subProductId;
    product.name = item.subProductName;
    product.imageUrl = item.imageUrl;
    product.price = optionPrice(item);
    // totalPrice() starts from discountedPrice, so a selector opened for this product begins at
    // the option's own price.
    product.discountedPrice = product.price;
    // These ids come from the parent product, as the option supplies none here.
    product.masterId = m_product.masterId;
    product.groupId = m_product.groupId;
    product.categoryId = m_product.categoryId;
    return product;
}
