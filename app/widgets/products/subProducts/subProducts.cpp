/*
 * Runs the option links page and the sheet that lists one group's links. A refresh loads the links
 * into m_links, and showLinks derives the groups and rows from them; the tab, type filter and
 * search only repeat that second step, without a request. Tapping a group opens the editor for a
 * single link or the sheet for several. The sheet reports a new order by signal while it is open,
 * and closes with "reload" or "link:" and an id, which openConnections acts on. Links are shared
 * handles, so page, sheet and editor work on the same records.
 */
#include "widgets/products/subProducts/subProducts.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/lists/reorderableCardList.h"
#include "components/modals/modalAppBar.h"
#include "components/screenState.h"
#include "components/tabBar/myTabBar.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/searchInputField.h"
#include "components/unsureCreates.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/catalogue/changedOrders.h"
#include "widgets/products/modals/productTypesModal.h"
#include "widgets/products/subProducts/modals/subProductBulkMoreModal.h"
#include "widgets/products/subProducts/subProductDetail.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int linksDotSide = 10;
constexpr int connectionsHeader = 70;
constexpr int connectionsPadding = 32;
// Used both as the footer's real height and in the share calculation, so the sheet grows by just
// what the footer takes.
constexpr int connectionsFooter = 72;
constexpr qreal connectionsLargestShare = 0.9;
constexpr int linksSearchHeight = 48;

// The options of a parent in their new order, sent where their number changed, then the page
// (while it is open) loads again. The pass holds the links, so it ends also when the page has
// closed meanwhile.
QCoro::Task<void> persistLinksOrder(LinkHandles links, QPointer<PullToRefresh> reload)
{
    const auto send = [](const SubProduct &link) { return link.requestUpdate(); };
    co_await sendChangedOrders(links, &SubProduct::orderNo, send);
    // The handle is null once the page's pull widget is gone; the orders have been sent by then,
    // and only the reload is skipped.
    if (reload) {
        co_await reload->refreshed();
    }
}

}  // namespace

// Needs at least one link, as the title comes from the first; openGroup sends only groups of two
// or more here. The base class is built before the members, so it still reads the full list before
// m_links takes it over. Only the options of one parent can be dragged; grouped by option, the
// list is a plain one.
LinkConnectionsSheet::LinkConnectionsSheet(LinkHandles links, bool groupByProduct, QWidget *parent)
    : CatalogueCardSheet(
          new ModalAppBar(groupByProduct ? links.first()->productName.toUpper() : links.first()->subProductName.toUpper(),
                          {.trailing = headerSlot(links.size() >= 2 ? new MyIconButton({.icon = Icons::tickCircle})
                                                                    : nullptr),
}),
          connectionsHeader,
          groupByProduct ? static_cast<CardListView *>(new ReorderableCardList(new LinkCard(LinkCard::linkHeight)))
                         : static_cast<CardListView *>(new LinkCardList(new LinkCard(LinkCard::linkHeight))),
          LinkCard::linkHeight, parent),
      m_links(std::move(links)),
      m_groupByProduct(groupByProduct)
{
    setObjectName(u"linkConnectionsSheet"_s);
    // The cast is unchecked and holds because both lists above are built with a LinkCard.
    m_card = static_cast<LinkCard *>(cardList()->cards());
    m_model = new LinkRowsModel(this);
    m_toggle = header()->findChild<MyIconButton *>();
    // The toggle is missing when the sheet was made with fewer than two links, so each use of it
    // checks for null.
    if (m_toggle) {
        m_toggle->setObjectName(u"linkSelectToggle"_s);
        m_toggle->setAccessibleName(Lang::get(u"select"_s));
        connect(m_toggle, &QAbstractButton::clicked, this, [this] { setSelecting(!m_selecting); });
    }
    setModel(m_model);
    showRows();
    connect(this, &CatalogueCardSheet::rowTapped, this, [this](int row) { tap(row); });
    connect(this, &CatalogueCardSheet::chooseTapped, this, [this] { detached(openBulk(), this); });
    if (auto *reorderable = qobject_cast<ReorderableCardList *>(cardList())) {
        connect(reorderable, &ReorderableCardList::rowMoved, this, [this](int, int) {
            // The model moved its rows: the links follow them.
            LinkHandles ordered;
            // Rebuilds the handles by looking up each row's id. If C is dragged to the top of A,
            // B, C, the rows read C, A, B and m_links becomes the same, which keeps row numbers
            // valid for both lists.
            for (const LinkRow &row : m_model->records()) {
                for (const std::shared_ptr<SubProduct> &link : std::as_const(m_links)) {
                    if (link->id == row.id) {
                        ordered.append(link);
                        break;
                    }
                }
            }
            m_links = ordered;
            Q_EMIT reordered(m_links);
        });
    }
    // Passed as a function, not a fixed size, because the wanted share changes when the footer
    // appears or goes.
    setSizeRule([this] { return std::optional<SheetSize>(SheetSize{share(utils::safeAreaHeight()), 0.3, 0.95}); });
}

// The part of the given height the sheet wants. Three links in 800 give 3 * 64 + 70 + 32 = 294, or
// about 0.37; with the footer it is 366, or about 0.46. Twenty links would need 1382 and are
// capped at 0.9, and the list scrolls.
qreal LinkConnectionsSheet::share(qreal height) const
{
    // Without a usable height the division below has no meaning, so half is taken.
    if (height <= 0) {
        return 0.5;
    }
    const int footer = m_selecting && !m_selected.isEmpty() ? connectionsFooter : 0;
    const qreal wanted = qreal(m_links.size()) * LinkCard::linkHeight + connectionsHeader + connectionsPadding + footer;
    return qMin(wanted / height, connectionsLargestShare);
}

void LinkConnectionsSheet::setSelecting(bool selecting)
{
    m_selecting = selecting;
    // Cleared on entering and on leaving, so a choice never survives into the next round of
    // selecting.
    m_selected.clear();
    m_card->setSelecting(selecting);
    if (m_toggle) {
        m_toggle->setIcon(selecting ? Icons::clear : Icons::tickCircle);
    }
    // No drag while choosing: a held card stays a tap.
    if (auto *reorderable = qobject_cast<ReorderableCardList *>(cardList())) {
        // The largest int in milliseconds is over 24 days, so in practice the hold never elapses.
        reorderable->setHoldInterval(selecting ? std::numeric_limits<int>::max() : ReorderableCardList::defaultHoldMs);
    }
    showRows();
}

// Outside selecting, a tap closes the sheet with an answer such as "link:42", which
// openConnections takes apart; while selecting, it flips the link's mark. The bounds check on
// m_links also covers the model, since showRows makes one row per link.
void LinkConnectionsSheet::tap(int row)
{
    if (row < 0 || row >= m_links.size()) {
        return;
    }
    const QString id = m_model->record(row).id;
    if (!m_selecting) {
        answer(u"link:"_s + id);
        return;
    }
    // remove returns false when the id was not in the set, and that is the case where it has to be
    // added.
    if (!m_selected.remove(id)) {
        m_selected.insert(id);
    }
    showRows();
}

// Brings rows, button title, footer and sheet size in line with m_selecting and m_selected, so it
// has to run after either changes.
void LinkConnectionsSheet::showRows()
{
    QList<LinkRow> rows;
    rows.reserve(m_links.size());
    for (const std::shared_ptr<SubProduct> &link : std::as_const(m_links)) {
        rows.append(linkRow(*link, m_groupByProduct, m_selected.contains(link->id)));
    }
    m_model->assign(std::move(rows));
    // Whether check boxes are painted is a flag on the card, not part of the rows. Entering
    // selection with nothing marked leaves the rows equal, so the repaint is asked for here.
    cardList()->viewport()->update();
    const bool footer = m_selecting && !m_selected.isEmpty();
    bulkButton()->setTitle(Lang::getDynamic(u"count_selected"_s, QString::number(m_selected.size())).toUpper());
    setChooseShown(footer);
    setFooterHeight(footer ? connectionsFooter : 0);
    // Comes last, because the size depends on the footer settled above.
    updateSize();
}

QCoro::Task<void> LinkConnectionsSheet::openBulk()
{
    QPointer<LinkConnectionsSheet> self(this);
    LinkHandles chosen;
    // Walks m_links instead of the set, which has no order, so the bulk sheet gets the links in
    // the order shown.
    for (const std::shared_ptr<SubProduct> &link : std::as_const(m_links)) {
        if (m_selected.contains(link->id)) {
            chosen.append(link);
        }
    }
    // Whatever the bulk sheet answers, this sheet closes and the page loads again.
    co_await subProductBulkMoreModal(chosen);
    // The sheet may have been closed while the bulk sheet was open, and then there is nothing left
    // to answer.
    if (self) {
        answer(u"reload"_s);
    }
}

// Without a root navigator the task ends at once and no page is made.
QCoro::Task<void> openSubProducts(QString masterId)
{
    if (Navigator *navigator = Navigator::root()) {
        co_await navigator->push(new SubProducts(std::move(masterId), DataProvider::required()));
    }
}

SubProducts::SubProducts(QString masterId, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_provider(provider), m_requests(this)
{
    setObjectName(u"subProducts"_s);
    setAutoFillBackground(true);
    m_filterButton = new MyIconButton({.icon = Icons::filter, .onTap = [this] { detached(chooseType(), this); }});
    m_filterButton->setObjectName(u"subProductsFilter"_s);
    m_dot = new QLabel(m_filterButton);
    m_dot->setObjectName(u"subProductsFilterDot"_s);
    // The radius of 5 is half of linksDotSide, which makes the label a circle; change them
    // together.
    m_dot->setStyleSheet(u"background: red; border: 1px solid white; border-radius: 5px;"_s);
    // The dot lies over the button as its child and would otherwise swallow clicks meant for the
    // filter.
    m_dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sits 6 from the top and right edges: on a button hinting 48 wide, x is 48 - 10 - 6 = 32.
    m_dot->setGeometry(m_filterButton->sizeHint().width() - linksDotSide - 6, 6, linksDotSide, linksDotSide);
    m_dot->hide();
    m_bar = new PageAppBar({.actions = {m_filterButton}});

    QList<TabBarItemOptions> tabs;
    for (int tab = 0; tab < 2; ++tab) {
        tabs.append({.isSelected = tab == 0, .onTap = [this, tab] { selectTab(tab); }});
    }
    m_tabBar = new MyTabBar(tabs);
    m_tabBar->setObjectName(u"subProductsTabs"_s);
    // Each change of the text filters the links already loaded; nothing is requested.
    m_search = new SearchInputField({.onChanged =
                                         [this](const QString &text) {
                                             m_searchText = text;
                                             showLinks();
                                         },
                                     .padding = QMargins(16, 4, 16, 4)});
    m_search->setObjectName(u"subProductsSearch"_s);
    m_search->setMinimumHeight(linksSearchHeight);

    m_model = new LinkRowsModel(this);
    m_list = new LinkCardList(new LinkCard(LinkCard::groupHeight));
    m_list->setObjectName(u"subProductsList"_s);
    m_list->setModel(m_model);
    connect(m_list->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card, int) { openGroup(card.row()); });
    // m_pull is created only after this, so the callback reads the member when it runs instead of
    // capturing its present value.
    m_state = new ScreenState(m_list, [this] { m_pull->refresh(); });
    // showLinks takes this phase to mean that no answer has come yet, so typing or switching tabs
    // before then does not show the empty page.
    m_state->showLoading();
    m_pull = new PullToRefresh([this] { return refresh(); });
    m_pull->setWidget(m_state);
    // A null link asks openDetail to make a new one.
    m_connect = new NextButton([this] { detached(openDetail(nullptr), this); },
                               Lang::get(u"connect_a_product"_s).toUpper(),
                               {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
    m_connect->setObjectName(u"subProductsConnect"_s);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_tabBar);
    column->addWidget(m_search);
    column->addWidget(m_pull, 1);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(m_connect);
    column->addLayout(bottom);

    screen::translated(this, [this] { retranslate(); });
    // A link whose create may have landed shows at once, under the editor.
    unsureCreates::reloadOn(this, {u"subproduct"_s}, m_masterId, [this] { m_pull->reload(); });
    // Deferred to the event loop, so the first load starts after the constructor has finished;
    // with m_pull as context it is dropped if that widget is destroyed first.
    QTimer::singleShot(0, m_pull, [pull = m_pull] { pull->refresh(); });
}

void SubProducts::retranslate()
{
    m_bar->setTitle(Lang::get(u"sub_products"_s));
    // The two positions match the two tabs made in the constructor.
    m_tabBar->items().at(0)->setText(Lang::get(u"product"_s));
    m_tabBar->items().at(1)->setText(Lang::get(u"sub_product"_s));
    m_search->field()->setPlaceholderText(Lang::get(u"search"_s));
    m_filterButton->setAccessibleName(Lang::get(u"filter"_s));
    m_connect->setTitle(Lang::get(u"connect_a_product"_s).toUpper());
    showLinks();
}

// Regroups the loaded links for the other side. The type filter and search text stay in force
// across the switch.
void SubProducts::selectTab(int tab)
{
    if (tab == m_tab) {
        return;
    }
    m_tab = tab;
    for (int item = 0; item < m_tabBar->items().size(); ++item) {
        m_tabBar->items().at(item)->setSelected(item == tab);
    }
    showLinks();
}

// The two requests run one after the other, products first. Each wait can outlast the page, so
// members are touched only after a check.
QCoro::Task<void> SubProducts::refresh()
{
    QPointer<SubProducts> self(this);
    const std::optional<QString> wholeCatalogue;
    // Only for the editor's pickers: a failure keeps the products loaded before.
    co_await m_provider.reqProducts(m_masterId, wholeCatalogue);
    if (!self) {
        co_return;
    }
    // Captures a copy of the id, so the request does not reach back into the page.
    const auto request = [masterId = m_masterId] { return SubProduct::requestAll(masterId); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // An empty result ends the refresh here, before the links or the screen state are touched.
    if (!result) {
        co_return;
    }
    // A failed load keeps the links shown and says nothing.
    if (result->status) {
        // An answer that cannot be parsed is treated like a failed load: m_links keeps its old
        // content.
        if (Parsed<QList<SubProduct>> read = dataToSubProducts(*result)) {
            // The new list is built in full and then put in place. Sheets and editors still open
            // keep the old records alive through their own handles, but those are no longer the
            // page's records.
            LinkHandles links;
            for (SubProduct &link : read.value()) {
                links.append(std::make_shared<SubProduct>(std::move(link)));
            }
            m_links = std::move(links);
        }
    }
    m_state->showContent();  // the first answer ends the spinner: showLinks shows the rows or the empty page
    showLinks();
}

// The type filter runs before the search, so the search looks at the first link of the chosen type
// in each group. m_groups and the model's rows are filled in the same order, which lets openGroup
// use a row number as an index.
void SubProducts::showLinks()
{
    const bool parent = byParent();
    const std::optional<QString> typeId = m_type ? std::optional<QString>(m_type->id) : std::nullopt;
    // Until the first answer the spinner stays.
    const bool waiting = m_state->phase() == ScreenState::Phase::loading;
    m_groups = waiting ? QList<LinkGroup>() : searchGroups(groupLinks(m_links, parent, typeId), m_searchText, parent);
    QList<LinkRow> rows;
    rows.reserve(m_groups.size());
    for (const LinkGroup &group : std::as_const(m_groups)) {
        rows.append(groupRow(group, parent));
    }
    m_model->assign(std::move(rows));
    m_dot->setVisible(m_type.has_value());
    // Three outcomes: groups show the list, no groups after an answer show the empty page, and no
    // groups while waiting leave the spinner alone.
    if (!m_groups.isEmpty()) {
        m_state->showContent();
    } else if (!waiting) {
        m_state->showEmpty();
    }
}

// The size counts only the links that passed the type filter, so a parent with three links of
// which one matches opens the editor directly.
void SubProducts::openGroup(int row)
{
    if (row < 0 || row >= m_groups.size()) {
        return;
    }
    const LinkGroup &group = m_groups.at(row);
    if (group.links.size() == 1) {
        detached(openDetail(group.links.first()), this);
    } else {
        // The coroutine takes its links by value, so a later showLinks may replace m_groups while
        // the sheet is open.
        detached(openConnections(group.links, byParent()), this);
    }
}

// The handle is passed on, not a copy of the record, so for a stored link the editor changes the
// object the page itself holds.
QCoro::Task<void> SubProducts::openDetail(std::shared_ptr<SubProduct> link)
{
    QPointer<SubProducts> self(this);
    if (!link) {
        link = std::make_shared<SubProduct>();
        link->productImageUrl = QString();
        link->imageUrl = QString();
        // After every loaded link, whatever the tab, filter or search show.
        link->orderNo = int(m_links.size());
    }
    const QVariant answer = co_await openSubProductDetail(m_masterId, link);
    // The page may be gone after the editor closes, so it is checked before the answer is used.
    if (self && answer.toString() == u"refresh"_s) {
        co_await self->m_pull->refreshed();
    }
}

QCoro::Task<void> SubProducts::chooseType()
{
    QPointer<SubProducts> self(this);
    const QString selectedId = m_type ? m_type->id : QString();
    // The type in force is handed over as the current selection, or an empty id when there is no
    // filter.
    const CatalogueChoice<AddingType> choice = co_await productTypesModal(m_masterId, selectedId, true);
    if (!self || choice.kind == CatalogueChoice<AddingType>::Kind::dismissed) {
        co_return;
    }
    // A dismissed sheet has already returned above and kept the filter. Of the other answers,
    // chosen sets the type and the rest clear it.
    m_type = choice.kind == CatalogueChoice<AddingType>::Kind::chosen ? std::optional<AddingType>(choice.record)
                                                                      : std::nullopt;
    showLinks();
}

QCoro::Task<void> SubProducts::openConnections(LinkHandles links, bool groupByProduct)
{
    QPointer<SubProducts> self(this);
    auto *sheet = new LinkConnectionsSheet(links, groupByProduct);
    // Connected before the sheet opens, so the first drop is already heard. Each drop starts its
    // own pass over the order it was given.
    connect(sheet, &LinkConnectionsSheet::reordered, this, [this](const LinkHandles &ordered) {
        // Not awaited by the drop; it goes on if the page closes.
        detached(persistLinksOrder(ordered, QPointer<PullToRefresh>(m_pull)), QCoreApplication::instance());
    });
    // The opening size uses the same formula as the sheet's own size rule, so the sheet does not
    // jump at its first update.
    const std::optional<SheetSize> size = SheetSize{sheet->share(utils::safeAreaHeight()), 0.3, 0.95};
    const QVariant answer = co_await ListSheet::open(sheet, size);
    if (!self) {
        co_return;
    }
    const QString said = answer.toString();
    if (said == u"reload"_s) {
        co_await m_pull->refreshed();
    } else if (said.startsWith(u"link:"_s)) {
        // "link:" is five characters long, so "link:42" yields "42". The id is looked up in the
        // links this sheet was opened with, because a reload may have replaced m_links meanwhile.
        // Other answers do nothing.
        const QString id = said.mid(5);
        for (const std::shared_ptr<SubProduct> &link : std::as_const(links)) {
            if (link->id == id) {
                co_await openDetail(link);
                break;
            }
        }
    }
}
