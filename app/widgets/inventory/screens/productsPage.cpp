/*
 * Shows a business's product cards with their recipe lines and costs on one page, and on a second
 * page the main business's products that have no card yet. The network coroutines only change the
 * member lists; newProducts, the filters and the card builders derive the rest from them on each
 * showValues, so a change to the lists becomes visible only once showValues runs. Ticked products
 * live in m_selection apart from the rows, which lets them outlast a redraw or a search.
 * Coroutines hold the page through a QPointer and check it after a wait, because the widget can be
 * destroyed while a request or dialog is open.
 */
#include "widgets/inventory/screens/productsPage.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/screenState.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/stackPage.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "inventory/models/parentItem.h"
#include "localize/lang.h"
#include "models/master.h"
#include "widgets/inventory/screens/materialsPage.h"
#include "widgets/inventory/shared/pageControllerItem.h"
#include "components/unsureCreates.h"
#include "widgets/inventory/widgets/inventoryRows.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int productsPageMargin = 8;

// The key by which ticked products are toggled and kept. Registration is matched by code instead,
// in newProducts, so the two keys must not be mixed up.
QString productIdOf(const Product &product)
{
    return product.id;
}

// A missing size or quantity shows as a dash.
QString recipeNumber(std::optional<double> value)
{
    return value ? numberText(*value) : u"—"_s;
}

}  // namespace

// Builds the widgets first and starts the first load last, since the load ends in showValues,
// which touches nearly all of them. main must not be null: its name is read here and its id in
// later calls.
ProductsPage::ProductsPage(IMaster master, std::shared_ptr<Master> main, QWidget *parent)
    : QWidget(parent), m_master(std::move(master)), m_main(std::move(main)), m_requests(this),
      m_registered(new InventoryCardsView), m_unregistered(inventoryRows::rowsView(u"Бүртгэлгүй"_s))
{
    m_cost = new MyIconButton({.icon = Icons::payments,
                               .name = u"Өртөг тааруулах"_s,
                               .onTap = [this] { detached(adjustCosts(), this); }});
    m_refresh = new MyIconButton({.icon = Icons::refresh,
                                  .name = Lang::get(u"refresh"_s),
                                  .onTap = [this] { detached(refreshUnderOverlay(), this); }});
    m_bar = new PageAppBar({.title = u"Технологи карт"_s, .subTitle = m_main->name, .actions = {m_cost, m_refresh}});
    m_registered->setAccessibleName(u"Бүтээгдэхүүн"_s);
    m_pages = new TwoPages(u"Бүтээгдэхүүн"_s, u"Бүртгэлгүй"_s, m_registered, m_unregistered, productsPageMargin);
    MyTextFieldOptions look;
    look.labelText = u"Бүтээгдэхүүн хайх?"_s;
    look.action = TextInputAction::search;
    look.contentPadding = QMargins(16, 10, 16, 10);
    look.inputBorder.color = Theme::colors().outlineVariant;
    // Filtering works on the lists already loaded, so each keystroke only redraws and sends no
    // request.
    look.onChanged = [this](const QString &) { showValues(); };
    m_search = new MyTextField(QString(), look);
    m_search->setAccessibleName(u"Бүтээгдэхүүн хайх?"_s);
    auto *searchIcon = new MyIconButton({.icon = Icons::search, .name = u"Бүтээгдэхүүн хайх?"_s,
                                         .padding = QMargins(8, 8, 8, 8)});
    // The icon has no tap handler because typing already filters; without focus it also stays out
    // of the tab order.
    searchIcon->setFocusPolicy(Qt::NoFocus);
    m_search->setSuffixIcon(searchIcon);
    auto *searchRow = new QWidget;
    auto *searchColumn = new QVBoxLayout(searchRow);
    searchColumn->setContentsMargins(16, 8, 16, 0);
    searchColumn->addWidget(m_search);
    m_pages->setHeader(searchRow);
    m_add = new NextButton([this] { detached(pressAdd(), this); }, u"Бүгдийг сонгох"_s);
    m_pages->setBottom(m_add);
    connect(m_pages, &TwoPages::currentChanged, this, [this] { showValues(); });
    connect(m_registered, &InventoryCardsView::addTapped, this,
            [this](const QString &id) { detached(materialsDialog(id), this); });
    connect(m_registered, &InventoryCardsView::deleteTapped, this,
            [this](const QString &id) { detached(deleteProduct(id), this); });
    // The row number counts only the rows the search left visible, so it is turned into the
    // product's id before anything looks in the full list.
    connect(m_unregistered->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &row) {
        tapNewProduct(m_unregistered->rowsModel()->record(row.row()).id);
    });
    m_state = new ScreenState(m_pages, [this] { detached(refreshUnderOverlay(), this); });
    // The recipe dialog's new lines, as the registration, show on the products' cards.
    unsureCreates::reloadOn(this, {u"products"_s, u"productMaterials"_s}, {},
                                        [this] { detached(reloadIProducts(), this); });
    stackPage(this, m_bar, m_state, nullptr);
    m_state->showLoading();
    const QPointer<ProductsPage> self(this);
    // The page is passed as a parameter, not captured: a coroutine copies its parameters into its
    // own frame, while captures would die with this temporary lambda at the first suspension.
    detached(
        [](QPointer<ProductsPage> page) -> QCoro::Task<void> {
            co_await page->fetchAll();
            if (page) {
                page->showValues();
            }
        }(self),
        this);
}

ProductsPage::~ProductsPage() = default;

// Sums price times quantity over the recipe lines, a missing price or quantity counting as zero.
// Lines of 2500 × 0.2 and 1000 × 3 plus one without a price give 500 + 3000 + 0 = 3500.
double ProductsPage::productCost(const IProduct &product)
{
    double cost = 0;
    for (const IProductMaterial &line : product.productMaterials) {
        cost += line.price.value_or(0) * line.qty.value_or(0);
    }
    return cost;
}

QString ProductsPage::cardTitle(const IProduct &product)
{
    return product.name + u'(' + ExtendedDouble::toMoneyWithCurrency(productCost(product)) + u')';
}

// The measure of the found material wins over the line's own, which is used only when no material
// was found. A unit line shows size and count separately, so with both missing it reads "хэмжээ:
// —, тоо: —ш"; other measures show one total.
QString ProductsPage::lineSubTitle(const IProductMaterial &line, const IMaterial *material)
{
    const std::optional<IMeasureType> measure = material ? material->measure : line.measure;
    if (measure == IMeasureType::unit) {
        return u"хэмжээ: "_s + recipeNumber(line.size) + u", тоо: "_s + recipeNumber(line.qty) + u"ш"_s;
    }
    return u"нийт: "_s + recipeNumber(line.qty) + u' ' + measureLabel(measure);
}

// Compares the main business's products with this business's own by code, since the two lists
// carry different ids. It is worked out afresh on each call, so adding or deleting a card needs no
// second list kept in step.
QList<Product> ProductsPage::newProducts() const
{
    return pageController::unregistered(
        m_products, m_iProducts, [](const Product &product) { return product.code; },
        [](const std::shared_ptr<IProduct> &product) { return product->code; });
}

// The caption tells which of its two jobs pressAdd will do next: with nothing ticked it offers to
// tick everything, with three ticked it reads "Нэмэх (+3)".
QString ProductsPage::addTitle() const
{
    return m_selection.isEmpty() ? u"Бүгдийг сонгох"_s : u"Нэмэх (+"_s + QString::number(m_selection.size()) + u')';
}

// Both sides are lowered, so case does not matter, and an empty search field matches every
// product.
QList<std::shared_ptr<IProduct>> ProductsPage::filteredIProducts() const
{
    const QString text = m_search->text().toLower();
    QList<std::shared_ptr<IProduct>> shown;
    for (const std::shared_ptr<IProduct> &product : m_iProducts) {
        if (product->name.toLower().contains(text)) {
            shown << product;
        }
    }
    return shown;
}

QList<Product> ProductsPage::filteredProducts() const
{
    const QString text = m_search->text().toLower();
    QList<Product> shown;
    for (const Product &product : newProducts()) {
        if (product.name.toLower().contains(text)) {
            shown << product;
        }
    }
    return shown;
}

// Returns null when the id is missing or unknown. The pointer leads into m_materials, so it must
// not be kept across a co_await, where a reload may replace that list.
const IMaterial *ProductsPage::material(const std::optional<QString> &id) const
{
    for (const IMaterial &material : m_materials) {
        if (id && material.oid == id) {
            return &material;
        }
    }
    return nullptr;
}

// Used by the refresh button and by the state view's retry. The redraw waits until the overlay's
// request is over, so the lists are shown together and not one by one.
QCoro::Task<void> ProductsPage::refreshUnderOverlay()
{
    const QPointer<ProductsPage> self(this);
    const auto request = [self]() -> QCoro::Task<MyResult> {
        if (self) {
            co_await self->fetchAll();
        }
        co_return MyResult::success();
    };
    co_await showLoadingWithRequest(request);
    if (self) {
        showValues();
    }
}

// Loads four lists one after another: the main business's products, this business's products, the
// groups and the materials. It does not redraw; callers run showValues afterwards.
QCoro::Task<void> ProductsPage::fetchAll()
{
    const QPointer<ProductsPage> self(this);
    if (m_main->id.isEmpty()) {
        // Without the main business the menu asked for would be nobody's.
        m_state->showError(pageController::noMainBusiness());
        co_return;
    }
    const QString mainId = m_main->id;
    const auto menu = [mainId] { return Master::requestProducts(mainId, std::nullopt); };
    const std::optional<MyResult> products = co_await m_requests.run(menu);
    // No answer at all ends the whole load here, whereas an answer with a failed status only skips
    // its own list and the load goes on.
    if (!self || !products) {
        co_return;
    }
    if (products->status) {
        // An answer that can't be read leaves the previous list in place, as it does for the
        // groups and materials below.
        m_products = dataToProducts(*products).valueOr(m_products);
    }
    co_await fetchIProducts();
    if (!self) {
        co_return;
    }
    // The id is copied into a local so that the request lambdas hold their own value and don't
    // reach into the page.
    const QString masterId = m_master.oid;
    const auto groups = [masterId] { return IGroup::getGroups(masterId); };
    const std::optional<MyResult> groupAnswer = co_await m_requests.runBeside(groups);
    if (!self || !groupAnswer) {
        co_return;
    }
    if (groupAnswer->status) {
        m_groups = IGroup::fromListJson(groupAnswer->data).valueOr(m_groups);
    }
    const auto materials = [masterId] { return IMaterial::getMaterials(masterId); };
    const std::optional<MyResult> materialAnswer = co_await m_requests.runBeside(materials);
    if (!self || !materialAnswer) {
        co_return;
    }
    if (materialAnswer->status) {
        m_materials = IMaterial::fromListJson(materialAnswer->data).valueOr(m_materials);
    }
}

// Replaces the registered products without redrawing. Any failure returns quietly with the old
// list intact, so callers can't tell it from success.
QCoro::Task<void> ProductsPage::fetchIProducts()
{
    const QPointer<ProductsPage> self(this);
    const QString masterId = m_master.oid;
    const auto request = [masterId] { return IProduct::getProducts(masterId); };
    const std::optional<MyResult> result = co_await m_requests.runBeside(request);
    if (!self || !result || !result->status) {
        co_return;
    }
    const Parsed<QList<IProduct>> read = IProduct::fromListJson(result->data);
    if (!read) {
        co_return;
    }
    // Cleared only after the answer has been read, so a failed load doesn't empty the cards. The
    // products become new objects, and a pointer taken earlier still leads to the old one.
    m_iProducts.clear();
    for (const IProduct &product : *read) {
        m_iProducts << std::make_shared<IProduct>(product);
    }
}

// The single redraw after any change to the lists, the search, the ticks or the current page.
void ProductsPage::showValues()
{
    // fetchAll has put up an error for this case, and showContent below would cover it.
    if (m_main->id.isEmpty()) {
        return;
    }
    const QList<Product> fresh = newProducts();
    // The badge counts all unregistered products, not just those matching the search.
    m_pages->setBadge(int(fresh.size()));
    showCards();
    showNewProducts();
    m_add->setTitle(addTitle());
    // The add button belongs to the second page, index 1, and is hidden when nothing is left to
    // register.
    m_pages->setBottomShown(m_pages->current() == 1 && !fresh.isEmpty());
    m_state->showContent();
}

void ProductsPage::showCards()
{
    QList<InventoryCard> cards;
    for (const std::shared_ptr<IProduct> &product : filteredIProducts()) {
        InventoryCard card{.id = product->oid,
                           .title = cardTitle(*product),
                           .collapsed = !m_registered->isOpen(product->oid),
                           .addCaption = product->productMaterials.isEmpty() ? u"Нэмэх"_s : u"Шинэчлэх"_s};
        for (const IProductMaterial &line : product->productMaterials) {
            const IMaterial *used = material(line.materialId);
            const QString name = used ? used->name.value_or(QString()) : line.name.value_or(QString());
            // A line without a price shows no cost, while one with a price but no quantity shows a
            // cost of zero.
            const QString cost = line.price ? ExtendedDouble::toMoneyWithCurrency(*line.price * line.qty.value_or(0))
                                            : QString();
            // A line without its own id takes its position in the card instead, so the third line
            // gets "2".
            card.lines << IconRow{.id = line.oid.value_or(QString::number(card.lines.size())),
                                  .title = cost.isEmpty() ? name : name + u"  ·  "_s + cost,
                                  .subTitle = lineSubTitle(line, used)};
        }
        cards << card;
    }
    m_registered->cardsModel()->assign(cards);
}

void ProductsPage::showNewProducts()
{
    QList<IconRow> rows;
    for (const Product &product : filteredProducts()) {
        // Ticks are read from m_selection by id, so a product hidden by the search comes back
        // still ticked.
        const bool ticked = std::any_of(m_selection.cbegin(), m_selection.cend(),
                                        [&product](const Product &picked) { return picked.id == product.id; });
        rows << inventoryRows::checkRow(product.id, product.name,
                                         u"орцын тоо: "_s + QString::number(product.ingreds.size()), ticked);
    }
    m_unregistered->rowsModel()->assign(rows);
}

// Looks the id up among the products still unregistered, so a tap on one registered in the
// meantime changes nothing.
void ProductsPage::tapNewProduct(const QString &id)
{
    for (const Product &product : newProducts()) {
        if (product.id == id) {
            pageController::toggle(m_selection, product, productIdOf);
        }
    }
    showValues();
}

// Works in two presses: with nothing ticked the first only ticks, and the next one sends. If
// sending fails the ticks stay, so the same products can be sent again.
QCoro::Task<void> ProductsPage::pressAdd()
{
    const QPointer<ProductsPage> self(this);
    if (m_selection.isEmpty()) {
        // Every unregistered product, also those the search hides.
        m_selection = newProducts();
        showValues();
        co_return;
    }
    QList<IProduct> fresh;
    for (const Product &product : std::as_const(m_selection)) {
        // The code is carried over because newProducts matches by it; that is what takes the
        // product off the unregistered page after the reload. The recipe starts empty and is
        // filled through materialsDialog.
        fresh << IProduct{.oid = QString(), .name = product.name, .code = product.code, .masterId = m_master.oid,
                          .productMaterials = {}};
    }
    const auto request = [fresh] { return IProduct::addProducts(fresh); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    m_selection.clear();
    co_await reloadIProducts();
}

QCoro::Task<void> ProductsPage::reloadIProducts()
{
    const QPointer<ProductsPage> self(this);
    co_await fetchIProducts();
    if (!self) {
        co_return;
    }
    // Runs after the fetch and before the redraw, so ticks on products that have just been
    // registered don't stay in the button's count.
    pageController::keepUnregistered(m_selection, newProducts(), productIdOf);
    showValues();
}

// Takes the id by value because the coroutine outlives the signal that passed it. The dialog gets
// the page's loaded groups and materials along with the product.
QCoro::Task<void> ProductsPage::materialsDialog(QString productId)
{
    const QPointer<ProductsPage> self(this);
    // Holding the shared pointer keeps this product alive while the dialog is open, even if a
    // reload rebuilds m_iProducts.
    std::shared_ptr<IProduct> product;
    for (const std::shared_ptr<IProduct> &candidate : std::as_const(m_iProducts)) {
        if (candidate->oid == productId) {
            product = candidate;
        }
    }
    if (!product) {
        co_return;
    }
    MaterialsPageOptions options;
    options.groups = m_groups;
    options.materials = m_materials;
    options.product = product;
    const IMaster master = m_master;
    co_await MaterialsPage::pick(master, options);
    if (!self) {
        co_return;
    }
    // The dialog saved the lines itself: the product is read back whatever it answered.
    const auto request = [productId] { return IProductMaterial::getProductMaterial(productId); };
    const std::optional<MyResult> result = co_await m_requests.runBeside(request);
    if (!self || !result || !result->status || !result->data.isObject()) {
        co_return;
    }
    const Parsed<IProduct> read = IProduct::fromJson(result->data.toObject());
    if (!read) {
        co_return;
    }
    // Only an entry still in the list is replaced, so a product removed while the dialog was open
    // is not put back.
    for (std::shared_ptr<IProduct> &entry : m_iProducts) {
        if (entry->oid == read->oid) {
            entry = std::make_shared<IProduct>(*read);
        }
    }
    showValues();
}

QCoro::Task<void> ProductsPage::deleteProduct(QString productId)
{
    const QPointer<ProductsPage> self(this);
    if (m_search->hasFocus()) {
        m_search->clearFocus();
    }
    const auto request = [productId] { return IProduct::deleteProduct(productId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    // The card is dropped locally without a reload. If the main business still has a product with
    // that code, the redraw lists it as unregistered again.
    m_iProducts.removeIf([&productId](const std::shared_ptr<IProduct> &product) { return product->oid == productId; });
    showValues();
}

// Asks for a date range, has the recipe prices set for it, and does nothing when the dialog is
// closed without a choice.
QCoro::Task<void> ProductsPage::adjustCosts()
{
    const QPointer<ProductsPage> self(this);
    const std::optional<QString> title = u"Өртөг тааруулах"_s;
    const std::optional<node::DateRange> range = co_await node::monthDialogBetween(std::nullopt, std::nullopt, title);
    if (!self || !range) {
        co_return;
    }
    const QString masterId = m_master.oid;
    const QDateTime start = range->first;
    const QDateTime end = range->second;
    const auto request = [masterId, start, end] { return IProduct::setProductMaterialsPrice(masterId, start, end); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    // The new prices arrive inside the products' recipe lines, so the lists are loaded again
    // before the card costs are redrawn.
    co_await fetchAll();
    if (self) {
        showValues();
    }
}
