/*
 * Shows a business's products in a searchable, filterable and sortable list and opens the editor
 * for a tapped or new one. A load goes from the pull-to-refresh through refresh() to the provider,
 * whose productsChanged signal brings the products back into the row model; the proxy filter then
 * feeds the list. Search and filter choices work on the loaded rows, while a sort choice also
 * loads again. Whatever changes the visible rows ends in showPhase, which picks between list,
 * spinner and empty text. Tasks that wait for a sheet or the editor check that the page still
 * exists before touching it.
 */
#include "widgets/products/products.h"

#include "components/appBars/pageAppBar.h"
#include "components/appBars/searchAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/modals/filterModals.h"
#include "components/modals/groupCategoryFilterModal.h"
#include "components/screenState.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/fonts.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/products/productDetail.h"
#include "widgets/products/productRows.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Twice the 8px corner radius in the badge's style sheet, which makes the badge a circle; change
// the two together.
constexpr int productsBadgeSide = 16;

}  // namespace

// Takes its strings by value, so they live in the coroutine itself and not in the caller. Without
// a root navigator it ends at once and no page is made. An empty branchId means no narrowing to a
// branch.
QCoro::Task<void> openProducts(QString masterId, QString branchId)
{
    if (Navigator *navigator = Navigator::root()) {
        co_await navigator->push(new Products(std::move(masterId), std::move(branchId), DataProvider::required()));
    }
}

Products::Products(QString masterId, QString branchId, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_branchId(std::move(branchId)), m_provider(provider)
{
    setObjectName(u"products"_s);
    setAutoFillBackground(true);
    m_model = new ProductRowsModel(this);
    m_filter = new ProductRowsFilter(this);
    m_filter->setSourceModel(m_model);

    m_bar = new PageAppBar(PageAppBarOptions{});
    m_filterButton = new MyIconButton({.icon = Icons::filter, .onTap = [this] { detached(chooseFilter(), this); }});
    m_filterButton->setObjectName(u"productsFilter"_s);
    m_badge = new QLabel(m_filterButton);
    m_badge->setObjectName(u"productsFilterBadge"_s);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFont(appFont(10, QFont::Bold));
    m_badge->setStyleSheet(u"background: red; color: white; border-radius: 8px;"_s);
    // The badge lies over the filter button; letting the mouse through keeps a tap on it a tap on
    // the button.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Placed 4 from the button's top and right edges: a button 48 wide gives x = 48 - 16 - 4 = 28.
    m_badge->setGeometry(m_filterButton->sizeHint().width() - productsBadgeSide - 4, 4, productsBadgeSide, productsBadgeSide);
    m_sortButton = new MyIconButton({.icon = Icons::sort, .onTap = [this] { detached(chooseSort(), this); }});
    m_sortButton->setObjectName(u"productsSort"_s);
    m_search = new SearchAppBar({.onClear =
                                     [this] {
                                         m_search->field()->clear();
                                         m_search->field()->setFocus();
                                     },
                                 .actions = {m_filterButton, m_sortButton},
                                 .inputMargin = QMargins(),
                                 .showBackButton = false});
    // The search filters as the text changes, without a request.
    connect(m_search->field(), &QLineEdit::textChanged, this, [this](const QString &text) { m_filter->setSearch(text); });

    m_list = new CardListView(new ProductCard, 0);
    m_list->setObjectName(u"productsList"_s);
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(false);
    m_list->setModel(m_filter);
    // The page's colour shows between the cards, in both themes.
    m_list->viewport()->setAutoFillBackground(false);
    connect(m_list->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card, int) {
        // The tapped index belongs to the proxy, whose row numbers differ from the model's once
        // rows are filtered or sorted, so it is mapped back first. The model holds copies; the id
        // leads to the provider's own shared product, which is what the editor gets. If the
        // provider no longer has that id, nothing opens.
        const QString id = m_model->record(m_filter->mapToSource(card).row()).id;
        for (const std::shared_ptr<Product> &product : m_provider.products()) {
            if (product->id == id) {
                detached(edit(product), this);
                return;
            }
        }
    });
    // m_pull is assigned only by the next statement. That works because the callback reads it
    // through this when it runs, not when it is made.
    m_state = new ScreenState(m_list, [this] { m_pull->refresh(); });
    m_pull = new PullToRefresh([this] { return refresh(); });
    m_pull->setWidget(m_state);
    m_add = new NextButton([this] { detached(edit(std::make_shared<Product>()), this); }, Lang::get(u"product_add"_s).toUpper(),
                           {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
    m_add->setObjectName(u"productAdd"_s);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_search);
    column->addWidget(m_pull, 1);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(m_add);
    column->addLayout(bottom);

    // While a load runs, an empty list waits for it under the spinner.
    const auto showPhaseNow = [this] { showPhase(m_pull->isRefreshing()); };
    // A search or filter can hide the last row or bring rows back without any load, so the phase
    // follows the proxy's own signals and not just the provider's.
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, showPhaseNow);
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, showPhaseNow);
    connect(m_filter, &QAbstractItemModel::modelReset, this, showPhaseNow);
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, showPhaseNow);
    screen::bind(this, &m_provider, &DataProvider::productsChanged, [this] { showProducts(); });
    screen::translated(this, [this] { retranslate(); });
    showBadge();
    m_state->showLoading();
    // The first load starts from the event loop, after the constructor has returned. With m_pull
    // as the timer's context, a page destroyed before then cancels it.
    QTimer::singleShot(0, m_pull, [pull = m_pull] { pull->refresh(); });
}

void Products::retranslate()
{
    m_bar->setTitle(Lang::get(u"products"_s));
    m_add->setTitle(Lang::get(u"product_add"_s).toUpper());
    m_filterButton->setAccessibleName(Lang::get(u"filter"_s));
    m_sortButton->setAccessibleName(Lang::get(u"sort"_s));
    // The empty text was stored as a finished string, so it has to be built again in the new
    // language. The other phases get no text from showPhase.
    if (m_state->phase() == ScreenState::Phase::empty) {
        showPhase(false);
    }
}

// Run by m_pull, so every reload passes through here. The rows themselves arrive by way of
// showProducts; this task only sets the phase before and after the request.
QCoro::Task<void> Products::refresh()
{
    showPhase(true);
    const std::optional<QString> branchId =
        m_branchId.isEmpty() ? std::nullopt : std::optional<QString>(m_branchId);
    // A failed load keeps the loaded list and says nothing.
    const auto request = [&provider = m_provider, masterId = m_masterId, branchId] {
        return provider.reqProducts(masterId, branchId);
    };
    // An empty result means the page is gone, so no member may be used after it. A failed load
    // still gives a result and goes on.
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result) {
        co_return;  // closed
    }
    // Passes false outright instead of asking m_pull, whose refresh this task is still part of.
    showPhase(false);
}

void Products::showProducts()
{
    QList<Product> products;
    products.reserve(m_provider.products().size());
    for (const std::shared_ptr<Product> &product : m_provider.products()) {
        // Copies the product, so the rows are snapshots: a later change to the shared object shows
        // only after the next assign.
        products.append(*product);
    }
    m_model->assign(std::move(products));
    showPhase(m_pull->isRefreshing());
}

// Visible rows win over waiting, so a reload keeps the list on screen and the spinner appears only
// when there is nothing to show.
void Products::showPhase(bool waiting)
{
    if (m_filter->rowCount() > 0) {
        m_state->showContent();
    } else if (waiting) {
        m_state->showLoading();
    } else {
        // No product yet: the add button below is the way on; a search that finds nothing says so.
        m_state->setEmptyText(m_model->rowCount() == 0 ? Lang::get(u"no_information_entered"_s) : Lang::get(u"no_data"_s));
        m_state->showEmpty();
    }
}

void Products::showBadge()
{
    const int count = m_filter->activeFilters();
    m_badge->setText(QString::number(count));
    m_badge->setVisible(count > 0);
}

QCoro::Task<void> Products::chooseFilter()
{
    QPointer<Products> self(this);
    QList<Product> loaded = m_model->records();
    // The sheet takes the category before the group, while setGroupCategory below takes the group
    // first. Both are optional strings, so the compiler would not notice a swap.
    QCoro::Task<std::optional<GroupCategoryChoice>> choosing =
        showGroupCategoryFilterModal(this, m_filter->category(), m_filter->group(), std::move(loaded));
    const std::optional<GroupCategoryChoice> choice = co_await std::move(choosing);
    // The page may be closed while the sheet is open, so self is tested before any member is used.
    // No choice leaves the filters as they were.
    if (!self || !choice) {
        co_return;
    }
    m_filter->setGroupCategory(choice->group, choice->category);
    showBadge();
    showPhase(m_pull->isRefreshing());
}

QCoro::Task<void> Products::chooseSort()
{
    QPointer<Products> self(this);
    const std::optional<int> mode = co_await productFilterModal(m_filter->sortMode());
    if (!self || !mode) {
        co_return;
    }
    m_filter->setSortMode(*mode);
    // The same mode again reloads as well.
    m_pull->refresh();
}

// Waits for the editor to close and reloads only when it answers "refresh". Any other answer, an
// empty one included, leaves the list alone. self is tested first, since the page may have gone in
// the meantime.
QCoro::Task<void> Products::edit(std::shared_ptr<Product> product)
{
    QPointer<Products> self(this);
    const QVariant answer = co_await openProductDetail(m_masterId, std::move(product), m_provider);
    if (self && answer.toString() == u"refresh"_s) {
        co_await self->m_pull->refreshed();
    }
}
