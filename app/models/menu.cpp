/*
 * Reads a branch's menu from the back office's answer, keeps track of the group and category on
 * show, and works out from the cart the totals, packages and extra sale lines. Reading goes
 * through readMenu for both Qt's JSON values and big-answer Nodes: groups and categories come
 * first, because the product filter marks the ones in use and the unused ones are dropped
 * afterwards. The selection lives as flags in the groups and categories, with the group's id also
 * held for the whole process. Cart calculations find products through a position index that is
 * rebuilt when the product list changes. Package quantities are filled by setPackages, which has
 * to run before totalPrice and the sale-line methods read them. The remaining methods build the
 * requests and their bodies.
 */
#include "models/menu.h"

#include "core/answerResult.h"
#include "core/json.h"
#include "core/jsonParallel.h"
#include "core/utils.h"
#include "models/apiRequest.h"
#include "models/cartLine.h"
#include "models/memberSale.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One id for the whole process, held outside Menu so that it outlives any one menu read.
// MemberSale::clear empties it at the end of a sale.
QString &rememberedGroupId()
{
    static QString id;
    return id;
}

// A missing key reads as undefined and an explicit null as null; both mean "not sent", which
// callers turn into an empty or default value instead of an error.
template <typename Value>
bool absent(const Value &value)
{
    return value.isUndefined() || value.isNull();
}

// A list's elements, or why the value is not a list.
Parsed<QJsonArray> elementsOf(const QJsonValue &value)
{
    return json::read<QJsonArray>(value);
}

// The Node twin of the overload above, so that readGroups can loop over either kind of value with
// the same code.
Parsed<QList<json::Node>> elementsOf(const json::Node &value)
{
    if (!value.isArray()) {
        // The value is turned into a Qt value only to get the error that the Qt reader words for
        // it.
        return json::detail::readArray(value.toJsonValue()).error();
    }
    return value.elements();
}

// Only a JSON true counts, not 1 or "true". An element that is no object gives false here, so it
// goes on to the full read, which reports it.
bool hasPin(const QJsonValue &group)
{
    return group.toObject().value(u"hasPin"_s) == QJsonValue(true);
}

bool hasPin(const json::Node &group)
{
    const json::Node pin = json::Reader(group).node("hasPin");
    return pin.isBool() && pin.toBool();
}

// In the user mode a PIN group is left out unless the member owns a business.
template <typename Value>
Parsed<QList<ProductGroup>> readGroups(const Value &value, const Menu::OwnsBusiness &ownsBusiness)
{
    if (absent(value)) {
        // A menu without groups is valid, so a missing list is not an error.
        return QList<ProductGroup>();
    }
    const auto elements = elementsOf(value);
    if (!elements) {
        return elements.error();
    }
    const bool pinRule = Utils::appMode() == AppMode::user;
    // Empty until the first PIN group turns up: the callback runs at most once per read, and not
    // at all when no group has a PIN or the mode is another one.
    std::optional<bool> owns;
    QList<ProductGroup> groups;
    for (qsizetype i = 0; i < elements->size(); ++i) {
        const auto element = elements->at(i);
        if (pinRule && hasPin(element)) {
            if (!owns) {
                // With no callback given, the member counts as owning no business and PIN groups
                // are left out.
                owns = ownsBusiness && ownsBusiness();
            }
            if (!*owns) {
                // Skipped before it is parsed, so a malformed group that is left out cannot fail
                // the whole menu.
                continue;
            }
        }
        Parsed<ProductGroup> group = json::read<ProductGroup>(element);
        if (!group) {
            // The key uses the position in the answer, not in the result, so it still points at
            // the right element after groups were skipped.
            return group.error().under(json::detail::itemKey(i));
        }
        groups.append(std::move(group).value());
    }
    return groups;
}

// Ids that several threads mark at once; asked once they are done.
class UsedIds {
public:
    // Gives each distinct id a place from 0 up without gaps. Ids a, b, a give a place 0, b place 1
    // and two flags; without the contains check the second a would move to place 2, past the end
    // of the two flags.
    template <typename Record>
    explicit UsedIds(const QList<Record> &records)
    {
        for (const Record &record : records) {
            if (!m_places.contains(record.id)) {
                m_places.insert(record.id, m_places.size());
            }
        }
        // Sized after the loop, when the count of distinct ids is known; the flags start as false.
        m_used = std::make_unique<std::atomic<bool>[]>(std::size_t(m_places.size()));
    }

    // May run on several threads at once without a lock: the hash is not changed after the
    // constructor, and only the atomic flags are written. An id that is not in the list is
    // ignored.
    void mark(const QString &id) const
    {
        const auto place = m_places.constFind(id);
        // The load comes first so that thousands of products of one group do not keep writing the
        // same flag, which would slow the other threads. Relaxed order is enough, as a flag guards
        // no other data.
        if (place != m_places.cend() && !m_used[*place].load(std::memory_order_relaxed)) {
            m_used[*place].store(true, std::memory_order_relaxed);
        }
    }

    bool used(const QString &id) const
    {
        const auto place = m_places.constFind(id);
        return place != m_places.cend() && m_used[*place].load(std::memory_order_relaxed);
    }

private:
    // From an id to its index in m_used.
    QHash<QString, qsizetype> m_places;
    std::unique_ptr<std::atomic<bool>[]> m_used;
};

// Products per slice of a menu read on every processor.
constexpr qsizetype productSlice = 1000;

// Kept: what the menu shows (a manager sees hidden products too), without the products that
// are not offered for pickup while the order is one. The settings are read where it is made, not
// on the threads that read the products. Those threads also settle what the menu's look decides
// and mark the groups and categories with kept products while each product is at hand: everyone
// but a manager sees only those.
class KeptOnMenu {
public:
    // The lists are read here only for their ids, so the caller may move them away later.
    KeptOnMenu(const QList<ProductGroup> &groups, const QList<ProductCategory> &categories, const MenuStyles &style)
        : m_groups(groups), m_categories(categories), m_subProducts(style.hasSubProduct)
    {
    }

    // Returns whether the product stays, and adjusts it on the way. It is const and shared by the
    // reading threads, so it may write only to the product it was handed and to the atomic marks.
    bool operator()(Product &product) const
    {
        // The manager exception covers hidden products only: with a pickup order, a noPickup
        // product is dropped for a manager too.
        if (!(product.showOnMenu || m_manager) || (product.noPickup && m_pickup)) {
            return false;
        }
        // The menu's style can only switch sub-products off; where it allows them, the product
        // keeps its own value.
        if (!m_subProducts) {
            product.hasSubProducts = false;
        }
        product.toTake = m_pickup;  // a product kept from a read under another order kind too
        if (!m_manager) {
            // A product may have no group; it then marks its category alone.
            if (product.groupId) {
                m_groups.mark(*product.groupId);
            }
            m_categories.mark(product.categoryId);
        }
        return true;
    }

    // Call it only after all products have been read, since a group whose products are still to
    // come looks unused.
    void dropUnused(QList<ProductGroup> &groups, QList<ProductCategory> &categories) const
    {
        // In manager mode nothing was marked, so going on would drop every group and category.
        if (m_manager) {
            return;
        }
        groups.removeIf([this](const ProductGroup &group) { return !m_groups.used(group.id); });
        categories.removeIf([this](const ProductCategory &category) { return !m_categories.used(category.id); });
    }

private:
    bool m_manager = Utils::appMode() == AppMode::manager;
    bool m_pickup = Utils::orderType() == OrderType::pickup;
    UsedIds m_groups;
    UsedIds m_categories;
    bool m_subProducts = true;
};

// Puts the key in front of a failed read's error, so the message shows where in the answer the
// value stood; a good value passes through unchanged.
template <typename T>
Parsed<T> under(const QString &key, Parsed<T> parsed)
{
    if (!parsed) {
        return parsed.error().under(key);
    }
    return parsed;
}

// A menu from Qt's values or from a big answer's Nodes; `valueOf` gives a key's value.
template <typename ValueOf>
Parsed<Menu> readMenu(const ValueOf &valueOf, const Menu::OwnsBusiness &ownsBusiness)
{
    // The first part that fails ends the read, in the order groups, categories, style, packages,
    // products. Groups, categories and style have to precede the products, because the filter is
    // built from them.
    Parsed<QList<ProductGroup>> groups = under(u"groups"_s, readGroups(valueOf("groups"), ownsBusiness));
    if (!groups) {
        return groups.error();
    }
    Parsed<QList<ProductCategory>> categories =
        under(u"categories"_s, json::readOptionalList<ProductCategory>(valueOf("categories")));
    if (!categories) {
        return categories.error();
    }
    const auto styleValue = valueOf("style");
    // Without a style the defaults of MenuStyles apply.
    Parsed<MenuStyles> style = absent(styleValue) ? Parsed<MenuStyles>(MenuStyles())
                                                  : under(u"style"_s, json::read<MenuStyles>(styleValue));
    if (!style) {
        return style.error();
    }
    Parsed<QList<ProductPackage>> packages =
        under(u"packages"_s, json::readOptionalList<ProductPackage>(valueOf("packages")));
    if (!packages) {
        return packages.error();
    }
    // A big branch has tens of thousands of products, read again at each order: a big answer's
    // products that come back as they were are taken from the last read.
    const KeptOnMenu keep(*groups, *categories, *style);
    const auto productsValue = valueOf("products");
    const auto readProducts = [&] {
        // Decided at compile time, as only the Node form is read together with the products kept
        // from the last read and their context.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(productsValue)>, json::Node>) {
            return json::readListInParallel<Product>(productsValue, productSlice, keep, Product::keptReads(),
                                                     Product::readContext());
        } else {
            return json::readListInParallel<Product>(productsValue, productSlice, keep);
        }
    };
    // readProducts is called only when there is a value; a menu without products is valid and
    // empty.
    Parsed<QList<Product>> products = absent(productsValue) ? Parsed<QList<Product>>(QList<Product>())
                                                            : under(u"products"_s, readProducts());
    if (!products) {
        return products.error();
    }
    Menu menu;
    menu.style = std::move(style).value();
    menu.products = std::move(products).value();
    menu.groups = std::move(groups).value();
    menu.categories = std::move(categories).value();
    menu.packages = std::move(packages).value();
    // Runs on the lists already moved into the menu, which works because the filter holds its own
    // copy of the ids.
    keep.dropUnused(menu.groups, menu.categories);
    return menu;
}

// True for a packaged product that is taken away and has at least one whole unit in the cart. A
// product the cart lacks reads as 0 units.
bool needsPackages(const Product &product, const QHash<QString, int> &units)
{
    return product.isPackaged() && product.toTake && units.value(product.id) > 0;
}

// A line for something the cart does not hold itself, a package or the room charge. Price and
// discounted price are equal, so it carries no discount, and the line id stays empty.
MemberSaleItem extraLine(const QString &productId, double price, double qty, bool toTake)
{
    MemberSaleItem line;
    line.productId = productId;
    line.imageUrl = QString();
    line.price = price;
    line.discountedPrice = price;
    line.qty = qty;
    line.toTake = toTake;
    line.orderStatus = OrderStatus::none;
    return line;
}

}  // namespace

// Adds up the lines of the same product: two top-level lines of one product with quantities 2 and
// 1 give 3. Lines below another line are not counted.
QHash<QString, int> unitsByProduct(const QList<MemberSaleItem> &cart)
{
    QHash<QString, int> units;
    for (const MemberSaleItem &line : cart) {
        if (cartLine::isTopLevel(line)) {
            units[line.productId] += cartLine::wholeUnits(line.qty);
        }
    }
    return units;
}

QString selectedGroupId()
{
    return rememberedGroupId();
}

void setSelectedGroupId(const QString &id)
{
    rememberedGroupId() = id;
}

// QJsonObject gives an undefined value for a missing key, which readMenu takes as absent.
Parsed<Menu> Menu::fromJson(const QJsonObject &json, const OwnsBusiness &ownsBusiness)
{
    return readMenu([&json](const char *key) { return json.value(QLatin1StringView(key)); }, ownsBusiness);
}

// Read in place, the products on every processor.
Parsed<Menu> Menu::fromNode(const json::Node &json, const OwnsBusiness &ownsBusiness)
{
    // As with a list that is no array, the error is taken from the Qt reader.
    if (!json.isObject()) {
        return json::detail::readObject(json.toJsonValue()).error();
    }
    const json::Reader keys(json);
    return readMenu([&keys](const char *key) { return keys.node(key); }, ownsBusiness);
}

// The result takes one of three paths: a big answer read in place, no data, or Qt's values. Errors
// come back under "data", the key the menu has in the answer.
Parsed<Menu> dataToMenu(const MyResult &result, const std::function<bool()> &ownsBusiness)
{
    // When the Node read fails, this function calls itself with the result of envelopeResult. That
    // result must not carry bigData again, or the call would not end.
    if (result.bigData) {
        Parsed<Menu> menu = under(u"data"_s, Menu::fromNode(result.bigData.node, ownsBusiness));
        if (menu) {
            return menu;
        }
        // Worded to the letter as ever: the answer read again through Qt's values.
        return dataToMenu(envelopeResult(result.bigData.dom->body()), ownsBusiness);
    }
    // No data is a success with an empty menu, so callers need not tell it from a branch without
    // products.
    if (!result.hasData()) {
        return Menu();
    }
    Parsed<QJsonObject> object = json::read<QJsonObject>(result.data);
    if (!object) {
        return object.error().under(u"data"_s);
    }
    return under(u"data"_s, Menu::fromJson(*object, ownsBusiness));
}

// Selects one group and the first of its categories in list order. With categories c1 of g1 and
// c2, c3 of g2, choosing g2 marks c2. A group without categories leaves no category marked.
void Menu::setGroupItemSelected(const QString &groupId)
{
    for (ProductGroup &group : groups) {
        group.selected = false;
    }
    for (ProductCategory &category : categories) {
        category.selected = false;
    }
    for (ProductGroup &group : groups) {
        if (group.id == groupId) {
            group.selected = true;
            break;
        }
    }
    // Remembered even when this menu has no such group; in that case every mark stays cleared and
    // the search below ends the method.
    setSelectedGroupId(groupId);
    const int selected = selectedGroupIndex();
    if (selected < 0) {
        return;
    }
    for (ProductCategory &category : categories) {
        if (category.groupId == groups.at(selected).id) {
            category.selected = true;
            break;
        }
    }
}

// Leaves the group's mark alone. selectedCategoryItems looks only among the selected group's
// categories, so the id should belong to that group.
void Menu::setCategoryItemSelected(const QString &categoryId)
{
    for (ProductCategory &category : categories) {
        category.selected = false;
    }
    for (ProductCategory &category : categories) {
        if (category.id == categoryId) {
            category.selected = true;
            break;
        }
    }
}

// Unlike selectedGroupItems, this is const and selects nothing: with no group marked the result is
// empty.
QList<ProductCategory> Menu::selectedGroupCategories() const
{
    const int selected = selectedGroupIndex();
    if (selected < 0) {
        return {};
    }
    QList<ProductCategory> result;
    for (const ProductCategory &category : categories) {
        if (category.groupId == groups.at(selected).id) {
            result.append(category);
        }
    }
    return result;
}

// Not const, because with no group marked it marks the first one and remembers it.
QList<Product> Menu::selectedGroupItems()
{
    const int selected = ensureGroupSelected(true);
    return selected < 0 ? QList<Product>() : groupProducts(groups.at(selected).id);
}

// Also settles the selection when nothing is marked yet: the first group, then that group's first
// category. The marks stay, so later calls give the same choice.
QList<Product> Menu::selectedCategoryItems()
{
    const int selected = ensureGroupSelected(true);
    if (selected < 0) {
        return {};
    }
    const QString groupId = groups.at(selected).id;
    qsizetype first = -1;
    qsizetype chosen = -1;
    // Finds both the group's first category and its marked one in a single pass, and stops at the
    // marked one. With groups g1, g2, g2 and the third category marked, g2 gives first 1 and
    // chosen 2.
    for (qsizetype i = 0; i < categories.size() && chosen < 0; ++i) {
        if (categories.at(i).groupId == groupId) {
            first = first < 0 ? i : first;
            chosen = categories.at(i).selected ? i : chosen;
        }
    }
    if (first < 0) {
        // A group without categories shows all its products.
        return groupProducts(groupId);
    }
    if (chosen < 0) {
        categories[first].selected = true;
        chosen = first;
    }
    const QString categoryId = categories.at(chosen).id;
    QList<Product> result;
    for (const Product &product : std::as_const(products)) {
        // Both ids have to match; a product without a group matches none.
        if (product.groupId == groupId && product.categoryId == categoryId) {
            result.append(product);
        }
    }
    return result;
}

// Marks the first group when none is marked, but leaves the remembered id as it was, so asking for
// a name does not overwrite the member's choice.
QString Menu::selectedGroupName()
{
    const int selected = ensureGroupSelected(false);
    return selected < 0 ? QString() : groups.at(selected).name;
}

// One list-style product among those shown is enough; with nothing shown the answer is false. It
// can change the selection, as selectedCategoryItems does.
bool Menu::isListModel()
{
    const QList<Product> shown = selectedCategoryItems();
    return std::any_of(shown.cbegin(), shown.cend(),
                       [](const Product &p) { return p.model == MenuModel::list; });
}

int Menu::selectedGroupIndex() const
{
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups.at(i).selected) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns the index of the marked group, marking the first one if there is none, or -1 when the
// menu has no groups. `remember` decides whether a group marked here also becomes the process-wide
// one.
int Menu::ensureGroupSelected(bool remember)
{
    if (groups.isEmpty()) {
        return -1;
    }
    const int selected = selectedGroupIndex();
    if (selected >= 0) {
        return selected;
    }
    groups.first().selected = true;
    if (remember) {
        setSelectedGroupId(groups.first().id);
    }
    return 0;
}

QList<Product> Menu::groupProducts(const QString &groupId) const
{
    QList<Product> result;
    for (const Product &product : products) {
        if (product.groupId == groupId) {
            result.append(product);
        }
    }
    return result;
}

// Counts every cart line, fractional quantities included, plus the packages as setPackages left
// them. A line of 2 at 5000 and 3 packages at 100 give 10300. Pass the cart itself: the lines from
// itemsToSaleItems already hold the packages, which would then count twice.
double Menu::totalPrice(const QList<MemberSaleItem> &cart) const
{
    double total = 0;
    for (const MemberSaleItem &line : cart) {
        total += line.qty * line.discountedPrice;
    }
    for (const ProductPackage &package : packages) {
        total += package.qty * package.price;
    }
    return total;
}

// Gives the first product with the id, or null. The pointer leads into `products`, so it must not
// be kept across a change of that list.
const Product *Menu::findProduct(const QString &id) const
{
    const QList<qsizetype> at = positionsOf(id);
    return at.isEmpty() ? nullptr : &products.at(at.first());
}

// Gives every position of the id in menu order, empty when there is none. The index is a cache
// that this const method writes, so even reading callers change the Menu's state.
QList<qsizetype> Menu::positionsOf(const QString &id) const
{
    // Tells an id the index lacks (nullopt) from one it has. The first position and the further
    // ones are joined here.
    const auto indexed = [&]() -> std::optional<QList<qsizetype>> {
        const auto found = m_positions.first.constFind(id);
        if (found == m_positions.first.cend()) {
            return std::nullopt;
        }
        return QList<qsizetype>{*found} + m_positions.more.value(id);
    };
    const auto hasId = [&id](const Product &product) { return product.id == id; };
    // The same storage and length mean that the index was built for this list. Ids changed in
    // place keep both the same, which is why the answer is still checked against the products
    // below.
    if (m_positions.data == products.constData() && m_positions.size == products.size()) {
        const std::optional<QList<qsizetype>> at = indexed();
        // An id the index lacks is looked for in the list, as it may have been written there
        // in place; such ids are rare (lines of products gone from the menu).
        if (!at) {
            // Not in the list either, so the index stays as it is. If the scan does find the id,
            // control falls through to the rebuild.
            if (std::none_of(products.cbegin(), products.cend(), hasId)) {
                return {};
            }
        } else if (std::all_of(at->cbegin(), at->cend(), [&](qsizetype i) {
                       return i < products.size() && hasId(products.at(i));
                   })) {
            return *at;
        }
    }
    // Most ids stand once, so `first` holds a bare number and `more` gets a list only for repeats.
    // Ids a, b, a give first a 0 and b 1, and more a [2]; a then reads as [0, 2].
    m_positions = {products.constData(), products.size(), {}, {}};
    m_positions.first.reserve(products.size());
    for (qsizetype i = 0; i < products.size(); ++i) {
        const QString &productId = products.at(i).id;
        if (m_positions.first.contains(productId)) {
            m_positions.more[productId].append(i);
        } else {
            m_positions.first.insert(productId, i);
        }
    }
    return indexed().value_or(QList<qsizetype>());
}

// Looks up just the cart's products, so the work does not grow with a menu of thousands once the
// index is built.
QList<qsizetype> Menu::cartPositions(const QHash<QString, int> &units) const
{
    QList<qsizetype> at;
    for (auto it = units.cbegin(); it != units.cend(); ++it) {
        at.append(positionsOf(it.key()));
    }
    // QHash iterates in no fixed order; sorting puts the positions in menu order, which
    // packagedItems passes on to its result.
    std::sort(at.begin(), at.end());
    return at;
}

// Lines of products that are no longer on the menu do not count.
int Menu::totalQty(const QList<MemberSaleItem> &cart) const
{
    const QHash<QString, int> units = unitsByProduct(cart);
    int total = 0;
    for (const qsizetype i : cartPositions(units)) {
        total += units.value(products.at(i).id);
    }
    return total;
}

// The products are copies in menu order, one entry per position however many cart lines hold them.
QList<Product> Menu::packagedItems(const QList<MemberSaleItem> &cart) const
{
    const QHash<QString, int> units = unitsByProduct(cart);
    QList<Product> result;
    for (const qsizetype i : cartPositions(units)) {
        if (needsPackages(products.at(i), units)) {
            result.append(products.at(i));
        }
    }
    return result;
}

void Menu::setPackages(const QList<MemberSaleItem> &cart)
{
    // Cleared first, so that calling it again after a cart change does not add to the old
    // quantities.
    for (ProductPackage &package : packages) {
        package.qty = 0;
    }
    const QHash<QString, int> units = unitsByProduct(cart);
    for (const qsizetype i : cartPositions(units)) {
        const Product &product = products.at(i);
        if (!needsPackages(product, units)) {
            continue;
        }
        // needsPackages has checked isPackaged, on which reading packageId relies. Products that
        // share a package add up: one needing 2 and another needing 1 give 3. A package the menu
        // lacks adds nothing.
        for (ProductPackage &package : packages) {
            if (package.id == *product.packageId) {
                package.qty += product.packagesFor(units.value(product.id));
                break;
            }
        }
    }
}

// Appends the packages to a copy of the cart, each package's id standing as the line's product id.
// The quantities are those of the last setPackages call.
QList<MemberSaleItem> Menu::itemsToSaleItems(const QList<MemberSaleItem> &cart) const
{
    QList<MemberSaleItem> lines = cart;
    for (const ProductPackage &package : packages) {
        if (package.qty > 0) {
            lines.append(extraLine(package.id, package.price, package.qty, true));
        }
    }
    return lines;
}

QList<MemberSaleItem> Menu::itemsToSaleItemsVipTable(const QList<MemberSaleItem> &cart,
                                                     const RoomChargeRate &roomCharge) const
{
    QList<MemberSaleItem> lines = itemsToSaleItems(cart);
    // No product id for the room charge means there is none to add.
    if (roomCharge.productId.isEmpty()) {
        return lines;
    }
    double total = 0;
    // Sums before the charge line is added, so the percentage covers goods and packages but not
    // the charge itself. A total of 1005 at 10 percent is 100.5, which rounds to 101.
    for (const MemberSaleItem &line : std::as_const(lines)) {
        total += line.discountedPrice * line.qty;
    }
    // std::round takes a half away from zero.
    const double charge = std::round(total * roomCharge.vipPercent / 100);
    lines.append(extraLine(roomCharge.productId, charge, 1, false));
    return lines;
}

// Pairs with dataToMenu, which reads the answer in either its big or its plain form.
QCoro::Task<MyResult> Menu::request(const QString &branchId, int role)
{
    return Utils::requestBig(utils::myUrl(
        u"branch/menu"_s,
        apiRequest::query({{u"branchId"_s, branchId}, {u"role"_s, QString::number(role)}})));
}

QCoro::Task<MyResult> Menu::requestItemVisible(const QString &branchId, const QString &id,
                                               bool isActive)
{
    QString query = apiRequest::query(
        {{u"id"_s, id}, {u"isActive"_s, isActive ? u"true"_s : u"false"_s}});
    // The key is left out altogether when there is no branch id, not sent empty.
    if (!branchId.isEmpty()) {
        query += u'&' + apiRequest::query({{u"branchId"_s, branchId}});
    }
    // A GET that changes the branch: sent once, never again by the connection itself.
    return Utils::requestChange(utils::myUrl(u"branch/menu/item/visible"_s, query));
}

QCoro::Task<MyResult> Menu::requestItemUpdate(const QString &branchId, const Product &product)
{
    return Utils::request(
        utils::myUrl(u"branch/menu/item/update"_s, apiRequest::query({{u"branchId"_s, branchId}})),
        HttpRequestType::put, toMapItemUpdate(product));
}

QCoro::Task<MyResult> Menu::requestPlan(const QString &branchId, const QString &date)
{
    return Utils::requestBig(utils::myUrl(
        u"branch/plan"_s, apiRequest::query({{u"branchId"_s, branchId}, {u"date"_s, date}})));
}

QCoro::Task<MyResult> Menu::requestPlanCreate(const QString &branchId, const QString &date)
{
    // A GET that makes the day's plan: sent once, never again by the connection itself.
    return Utils::requestChange(utils::myUrl(
        u"branch/plan/create"_s,
        apiRequest::query({{u"branchId"_s, branchId}, {u"date"_s, date}})));
}

// Shares its path and query with requestPlan; only the DELETE method tells them apart.
QCoro::Task<MyResult> Menu::requestPlanDelete(const QString &branchId, const QString &date)
{
    return Utils::request(
        utils::myUrl(u"branch/plan"_s,
                     apiRequest::query({{u"branchId"_s, branchId}, {u"date"_s, date}})),
        HttpRequestType::delete_);
}

QCoro::Task<MyResult> Menu::requestPlanItemUpdate(const QString &planItemId, qint64 saleQty)
{
    return Utils::request(utils::myUrl(u"branch/plan/item"_s), HttpRequestType::put,
                          toMapPlan(planItemId, saleQty));
}

// Sends the price and refund amount only, so other changes made to the product do not reach the
// back office by this request.
OrderedJson Menu::toMapItemUpdate(const Product &product)
{
    return OrderedJson::object({{u"id"_s, product.id},
                                {u"price"_s, product.price},
                                {u"refundAmount"_s, product.refundAmount}});
}

OrderedJson Menu::toMapPlan(const QString &planItemId, qint64 saleQty)
{
    return OrderedJson::object({{u"planItemId"_s, planItemId}, {u"saleQty"_s, saleQty}});
}
