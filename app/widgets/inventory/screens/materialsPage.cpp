/*
 * Shows a material catalogue either as a full page (browse, search) or as a dialog that picks
 * material lines. Data lives in MaterialsCatalogue: taps and typing call into it, its signals come
 * back to showState, showValues or the search row, and those rebuild chips and rows from its
 * current values. The full page starts a load once its widgets stand; the dialog has a second
 * stacked page of chosen lines and a bottom button that leads there, then saves and closes. Tasks
 * that touch the page after a wait first check through a QPointer that it still exists.
 */
#include "widgets/inventory/screens/materialsPage.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
#include "components/screen.h"
#include "components/screenState.h"
#include "components/widgets/emptyState.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "components/widgets/optionFlowLayout.h"
#include "core/colorContrast.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "inventory/inventoryProvider.h"
#include "localize/lang.h"
#include "widgets/inventory/screens/materialLinesView.h"
#include "widgets/inventory/shared/toast.h"
#include "widgets/inventory/shared/commonMinis.h"
#include "widgets/inventory/widgets/buildDrawerGroup.h"
#include "widgets/inventory/widgets/invoiceItemDetailDialog.h"
#include "widgets/inventory/widgets/materialBottomModal.h"
#include "widgets/inventory/widgets/materialItemsModal.h"
#include "widgets/inventory/widgets/parentItemWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int materialRowHeight = 64;
constexpr int similarRowHeight = 56;
// The widest the side panel gets; placeDrawer narrows it on a small page.
constexpr int drawerWidth = 360;

// Out of sight now, deleted once the event that led here has returned.
void dropLater(QWidget *widget)
{
    // Layout items without a widget, such as the stretch after the category chips, arrive here as
    // null.
    if (widget) {
        widget->hide();
        // Losing the parent takes the widget out of its container at once; with deleteLater alone
        // it would stay a child there until the event loop runs again.
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

// The barrier behind the side panel: a tap on it closes the panel.
class DrawerBarrier : public QWidget {
public:
    DrawerBarrier(std::function<void()> onTap, QWidget *parent) : QWidget(parent), m_onTap(std::move(onTap)) {}

protected:
    // The base handler is not called and the event is not ignored, so the press stops here and
    // does not reach the page beneath.
    void mousePressEvent(QMouseEvent *) override { m_onTap(); }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 100)); }

private:
    std::function<void()> m_onTap;
};

}  // namespace

// The catalogue is a child of the page and goes with it. It is made before the body runs because
// buildCatalogue and the mode checks already depend on it.
MaterialsPage::MaterialsPage(IMaster master, MaterialsPageOptions options, QWidget *parent)
    : QWidget(parent), m_inventory(options.inventory),
      m_catalogue(new MaterialsCatalogue(std::move(master), std::move(options), this))
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_pages = new QStackedWidget;
    // The catalogue is index 0 of the stack and, in the dialog, the lines view is index 1;
    // showValues switches by these numbers.
    m_pages->addWidget(buildCatalogue());
    connect(m_catalogue, &MaterialsCatalogue::stateChanged, this, &MaterialsPage::showState);
    connect(m_catalogue, &MaterialsCatalogue::changed, this, &MaterialsPage::showValues);
    // Found materials affect which chips may show, the drop-down and the list, but not the chips
    // themselves, so these are placed again without being rebuilt.
    connect(m_catalogue, &MaterialsCatalogue::similarChanged, this, [this] {
        placeChips();
        showSearchRow();
        showMaterials();
    });
    // Registered after buildCatalogue, since retranslate writes to the similar list, the empty
    // state and the search row made there.
    screen::translated(this, [this] { retranslate(); });
    // The dialog branch returns early: it has no bar, state view or side panel and starts no load,
    // as its groups and materials came with the options. m_bar, m_state and m_drawer are therefore
    // tested for null elsewhere.
    if (isDialog()) {
        // The product's own recipe opens on its lines.
        m_showLines = m_catalogue->editsRecipe();
        MaterialLinesHandlers lines;
        lines.onBack = [this] {
            m_showLines = false;
            showValues();
        };
        // The line handlers receive the key by reference, while the methods they start take it by
        // value: each task keeps its own copy when the row that sent the key is gone.
        lines.onDelete = [this](const QString &key) { detached(m_catalogue->deleteLine(key), this); };
        lines.onQtyLeft = [this](const QString &key, double startQty) {
            detached(m_catalogue->lineQtyLeft(key, startQty), this);
        };
        lines.onTap = [this](const QString &key) { detached(chooseLineVariant(key), this); };
        m_linesView = new MaterialLinesView(m_catalogue->linesModel(), std::move(lines));
        m_pages->addWidget(m_linesView);
        connect(m_catalogue, &MaterialsCatalogue::linesChanged, this, &MaterialsPage::showBottom);
        page->addWidget(m_pages, 1);
        // A title from the start: the button draws one only when it is made with one.
        m_bottom = new Button([this] { detached(pressBottom(), this); },
                              {.title = u"Болсон"_s,
                               .backgroundColor = Theme::colors().onSecondary,
                               .fontColor = readableOn(Theme::colors().onSecondary, Qt::white, kitColors::brand),
                               .mainAxisAlignment = MainAxisAlignment::center,
                               .mainAxisSize = MainAxisSize::max});
        auto *bottom = new QVBoxLayout;
        bottom->setContentsMargins(16, 8, 16, 16);
        bottom->addWidget(m_bottom);
        page->addLayout(bottom);
        // Without a load to wait for, the first drawing is done here.
        showValues();
        return;
    }
    QList<QWidget *> actions;
    if (mode() == MaterialsMode::browse) {
        auto *refresh = new MyIconButton({.icon = Icons::refresh, .onTap = [this] { detached(m_catalogue->refresh(), this); }});
        screen::translated(refresh, [refresh] { refresh->setAccessibleName(Lang::get(u"refresh"_s)); });
        actions << refresh;
        actions << new MyIconButton({.icon = Icons::filter, .name = u"Бүлгүүд"_s, .onTap = [this] { openDrawer(); }});
    }
    m_bar = new PageAppBar({.title = u"Материалууд"_s, .actions = actions});
    m_state = new ScreenState(m_pages, [this] { detached(m_catalogue->refresh(), this); });
    page->addWidget(m_bar);
    page->addWidget(m_state, 1);
    if (mode() == MaterialsMode::browse) {
        DrawerHandlers handlers;
        handlers.onGroupChanged = [this](QString groupId, bool checked) -> QCoro::Task<void> {
            // Hands on the catalogue's task and is no coroutine itself. With a co_await in here,
            // the captured page pointer would be read from the lambda object after the wait, and
            // that object may be gone by then.
            return checked ? m_catalogue->addGroupToMaster(groupId) : m_catalogue->removeGroupFromMaster(groupId);
        };
        handlers.onCategoryChanged = [this](const QString &categoryId, bool checked) {
            m_catalogue->setCategoryCheck(categoryId, checked);
        };
        handlers.onGroupRefresh = [this](QString groupId) { return m_catalogue->updateOrAddGroup(groupId); };
        // Barrier and panel are children of the page but in no layout, so placeDrawer sets their
        // geometry by hand.
        m_barrier = new DrawerBarrier([this] { closeDrawer(); }, this);
        m_drawer = new BuildDrawerGroup(std::move(handlers), this);
        m_barrier->hide();
        m_drawer->hide();
    }
    // The catalogue starts out as loading, so this shows the loading view before load() is even
    // called.
    showState();
    detached(m_catalogue->load(), this);
}

MaterialsPage::~MaterialsPage() = default;

// Builds the first page of the stack from top to bottom: group chips, category strip, search row
// with its drop-down, then the list and the empty state. It only creates widgets and wires taps;
// the show methods fill them and decide what is visible.
QWidget *MaterialsPage::buildCatalogue()
{
    auto *catalogue = new QWidget;
    auto *column = new QVBoxLayout(catalogue);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    m_groupChips = new QWidget;
    // The layout installs itself on the widget it is given; showChips later reaches it through
    // layout().
    new OptionFlowLayout(m_groupChips, 8);
    m_groupChips->layout()->setContentsMargins(16, 0, 16, 0);
    column->addWidget(m_groupChips);

    m_categoryChips = new QWidget;
    auto *strip = new QHBoxLayout(m_categoryChips);
    strip->setContentsMargins(16, 0, 16, 0);
    strip->setSpacing(8);
    m_categoryStrip = new QScrollArea;
    m_categoryStrip->setWidget(m_categoryChips);
    m_categoryStrip->setWidgetResizable(true);
    m_categoryStrip->setFrameShape(QFrame::NoFrame);
    m_categoryStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_categoryStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_categoryStrip->viewport()->setAutoFillBackground(false);
    m_categoryChips->setAutoFillBackground(false);
    m_categoryStrip->setFixedHeight(48);
    column->addWidget(m_categoryStrip);

    m_searchRow = new QWidget;
    auto *searchColumn = new QVBoxLayout(m_searchRow);
    searchColumn->setContentsMargins(16, 0, 16, 0);
    searchColumn->setSpacing(0);
    MyTextFieldOptions look;
    look.labelText = u"Материал хайх?"_s;
    look.action = TextInputAction::search;
    look.contentPadding = QMargins(16, 10, 16, 10);
    look.inputBorder.color = Theme::colors().outlineVariant;
    // The text passed in is ignored: onSearchChanged reads the field itself.
    look.onChanged = [this](const QString &) { detached(onSearchChanged(), this); };
    m_search = new MyTextField(QString(), look);
    m_search->setAccessibleName(u"Материал хайх?"_s);
    // Whether the drop-down is open depends on the field's focus, which the catalogue knows
    // nothing of; eventFilter redraws when it changes.
    m_search->installEventFilter(this);
    // In the pick modes m_searchAction stays null, which showSearchRow checks for.
    if (mode() == MaterialsMode::browse || mode() == MaterialsMode::search) {
        m_searchAction = new MyIconButton({.icon = Icons::search,
                                           .name = u"Материал хайх?"_s,
                                           .padding = QMargins(8, 8, 8, 8),
                                           .onTap = [this] {
                                               // The tap adds a material under the same conditions
                                               // that make showSearchRow draw the plus: text typed,
                                               // field focused, nothing similar found. In other
                                               // cases it does nothing. Keep the two in step, or
                                               // the icon promises something else than the tap
                                               // does.
                                               if (!showSearch() && m_catalogue->isFiltered() && m_search->hasFocus()
                                                   && m_catalogue->similarMaterials().isEmpty()) {
                                                   addMaterial();
                                               }
                                           }});
        // A button that took the focus on a tap would make the field's hasFocus() false before the
        // tap is handled, and the add would not happen.
        m_searchAction->setFocusPolicy(Qt::NoFocus);
        m_search->setSuffixIcon(m_searchAction);
    }
    searchColumn->addWidget(m_search);
    m_similar = new IconRowsView(similarRowHeight, true);
    // Five rows of 56 take 280, so as many as similarLimit names fit below this cap without
    // scrolling.
    m_similar->setMaximumHeight(360);
    connect(m_similar->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card) { detached(tapSimilar(card.row()), this); });
    searchColumn->addWidget(m_similar);
    column->addWidget(m_searchRow);

    m_list = new IconRowsView(materialRowHeight, false);
    m_list->setAccessibleName(u"Материалууд"_s);
    connect(m_list->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card) { detached(tapMaterial(card.row()), this); });
    column->addWidget(m_list, 1);
    m_empty = new EmptyState;
    m_empty->hide();
    column->addWidget(m_empty, 1);
    // Before a category is chosen the list is hidden: the chips stay at the top.
    column->addStretch(0);
    return catalogue;
}

QList<ParentItemWidget *> MaterialsPage::lineRows() const
{
    // Outside the pick modes there is no lines view, and the result is empty.
    return m_linesView ? m_linesView->rows() : QList<ParentItemWidget *>();
}

// --- showing -------------------------------------------------------------------------------

void MaterialsPage::showState()
{
    // Without a state view (the dialog) this goes straight to the values. Otherwise loading is
    // tested before the error, so an error kept from an earlier load would not cover a running
    // one.
    if (m_state) {
        if (m_catalogue->isLoading()) {
            m_state->showLoading();
            return;
        }
        if (const std::optional<QString> &error = m_catalogue->errorMessage()) {
            m_state->showError(*error);
            return;
        }
        // Has to come before showValues, which returns unless the state view is in its content
        // phase.
        m_state->showContent();
    }
    showValues();
}

void MaterialsPage::showValues()
{
    // A change that arrives while the page is loading or failed draws nothing; showState calls in
    // here again once there is content.
    if (m_state && m_state->phase() != ScreenState::Phase::content) {
        return;
    }
    if (m_drawer) {
        m_drawer->setData(m_catalogue->groups(), m_catalogue->allGroups(), m_catalogue->groupChecks(),
                          m_catalogue->categoryChecks());
    }
    showChips();
    showSearchRow();
    showMaterials();
    if (isDialog()) {
        // m_showLines is the sole record of which page is up: handlers set it and call showValues
        // rather than turning the stack themselves.
        m_pages->setCurrentIndex(m_showLines ? 1 : 0);
        showBottom();
    }
}

// Needs m_bottom, which exists in the dialog alone; showValues checks for that, and linesChanged
// is connected there only.
void MaterialsPage::showBottom()
{
    const int fresh = m_catalogue->newLineCount();
    // With three new lines the catalogue page reads "Нэмэх( +3 )" and the lines page "Хадгалах";
    // with none they read "Нэмэх( +0 )" and "Болсон". The lines page's title thus tells whether
    // pressBottom will save or just close.
    m_bottom->setTitle(m_showLines ? (fresh > 0 ? u"Хадгалах"_s : u"Болсон"_s)
                                  : u"Нэмэх( +"_s + QString::number(fresh) + u" )"_s);
}

// Rebuilds both rows of chips from the catalogue's groups and selection; categories appear only
// for a chosen group.
void MaterialsPage::showChips()
{
    const std::optional<IGroup> &selectedGroup = m_catalogue->selectedGroup();
    const std::optional<ICategory> &selectedCategory = m_catalogue->selectedCategory();
    QLayout *flow = m_groupChips->layout();
    // A chip's own tap may be what redraws them: the old ones go once it has returned.
    while (QLayoutItem *item = flow->takeAt(0)) {
        dropLater(item->widget());
        // takeAt hands the item over to the caller, and deleting it does not delete its widget,
        // hence the separate dropLater.
        delete item;
    }
    for (const IGroup &group : m_catalogue->groups()) {
        const bool chosen = selectedGroup && selectedGroup->id() == group.id();
        auto *chip = new FilterChip(group.name.value_or(QString()), chosen);
        chip->setFocusPolicy(Qt::NoFocus);
        // The click handler keeps a copy of the id: the group it came from belongs to the
        // catalogue's list, which a later load may replace while the chip still stands.
        const QString id = group.id();
        connect(chip, &QAbstractButton::clicked, this, [this, id] { m_catalogue->selectGroup(id); });
        flow->addWidget(chip);
    }

    QLayout *strip = m_categoryChips->layout();
    while (QLayoutItem *item = strip->takeAt(0)) {
        dropLater(item->widget());
        delete item;
    }
    if (selectedGroup) {
        for (const ICategory &category : selectedGroup->categories) {
            const bool chosen = selectedCategory && selectedCategory->oid == category.oid;
            auto *chip = new FilterChip(category.name.value_or(QString()), chosen);
            // A chip must not take the focus from the search field: selectCategory asks whether
            // the field has it to decide if the typed text is dropped.
            chip->setFocusPolicy(Qt::NoFocus);
            const QString id = category.oid;
            connect(chip, &QAbstractButton::clicked, this, [this, id] { selectCategory(id); });
            strip->addWidget(chip);
        }
    }
    // Keeps the chips together at the start of the strip. The loop above removed the previous
    // stretch along with the old chips, so it is added anew; addStretch belongs to box layouts,
    // hence the cast to the type set in buildCatalogue.
    static_cast<QHBoxLayout *>(strip)->addStretch(1);
    placeChips();
}

// Sets visibility only, so it is cheap enough for each focus change. Both rows of chips make way
// while the drop-down is open.
void MaterialsPage::placeChips()
{
    const bool hidden = showSearch();
    m_groupChips->setVisible(!hidden && !m_catalogue->groups().isEmpty());
    m_categoryStrip->setVisible(m_catalogue->selectedGroup().has_value() && !hidden);
}

void MaterialsPage::showSearchRow()
{
    // The search works within a category, so the row stays away until one is chosen.
    m_searchRow->setVisible(m_catalogue->selectedCategory().has_value());
    const bool dropDown = showSearch();
    QList<IconRow> rows;
    if (dropDown) {
        for (const std::shared_ptr<IMaterial> &material : m_catalogue->similarMaterials()) {
            // Rows follow the order of similarMaterials(), because tapSimilar finds the material
            // by row number.
            rows << IconRow{.id = material->id(),
                            .title = material->name.value_or(QString()),
                            .trailing = material->isTaken() ? Icons::tickSquare : Icons::emptySquare,
                            .trailingColor = kitColors::accent};
        }
    }
    // Also runs with the drop-down closed: the empty list then clears rows left from the previous
    // text.
    m_similar->rowsModel()->assign(rows);
    m_similar->setVisible(dropDown);
    if (m_searchAction) {
        // The same test as in the button's tap handler. It reads the focus, so it has to be made
        // again when the focus moves, not just when results change.
        const bool canAdd = m_catalogue->isFiltered() && m_search->hasFocus() && m_catalogue->similarMaterials().isEmpty();
        m_searchAction->setIcon(canAdd ? Icons::plus : Icons::search);
        m_searchAction->setAccessibleName(canAdd ? Lang::get(u"add_material"_s) : u"Материал хайх?"_s);
    }
}

// Fills the list in the order of listedMaterials(), which tapMaterial relies on when it looks a
// tapped row up by number.
void MaterialsPage::showMaterials()
{
    QList<IconRow> rows;
    const bool hasCategory = m_catalogue->selectedCategory().has_value();
    if (hasCategory) {
        for (const std::shared_ptr<IMaterial> &material : m_catalogue->listedMaterials()) {
            const QList<Imaterialitem> &variants = material->variants();
            QString count;
            // A shared material also tells how many of its variants are taken: with two of five
            // taken it reads "2 / 5", where one that isn't shared reads "5".
            if (material->shared()) {
                const auto taken = std::count_if(variants.cbegin(), variants.cend(),
                                                 [](const Imaterialitem &item) { return item.isTaken(); });
                count = QString::number(taken) + u" / "_s;
            }
            count += QString::number(variants.size());
            // A material without an id gets its object's address as the row's id, so that two such
            // rows don't end up with the same one.
            IconRow row{.id = material->hasId() ? material->id() : QString::number(quintptr(material.get())),
                        .title = material->name.value_or(QString()),
                        .subTitle = u"Дэд-материал: "_s + count};
            // The icon announces what tapMaterial does in this mode: open the movements, pick the
            // material, or open its sheet.
            if (mode() == MaterialsMode::search) {
                row.trailing = Icons::book;
            } else if (isDialog()) {
                row.trailing = m_catalogue->isPicked(*material) ? Icons::tickSquare : Icons::emptySquare;
                row.trailingColor = kitColors::accent;
            } else {
                row.trailing = Icons::pencil;
            }
            rows << row;
        }
    }
    m_list->rowsModel()->assign(rows);
    // Without a category the rows are empty as well, but the empty state must then stay away
    // unless there are no groups; showEmptyState sorts that out.
    m_list->setVisible(hasCategory && !rows.isEmpty());
    showEmptyState(!rows.isEmpty());
}

void MaterialsPage::showEmptyState(bool hasRows)
{
    // No group taken yet: the groups are chosen in the side panel. A category without
    // materials: a material is added to it. A search that finds nothing keeps its own add button.
    const bool noGroups = !m_catalogue->isLoading() && m_catalogue->groups().isEmpty();
    const bool emptyCategory = m_catalogue->selectedCategory().has_value() && !hasRows && !m_catalogue->isFiltered();
    m_empty->setVisible(noGroups || emptyCategory);
    // Choosing groups and adding materials belong to browse mode; elsewhere the empty state shows
    // without a button.
    if (mode() != MaterialsMode::browse) {
        m_empty->setAction(QString(), {});
    } else if (noGroups) {
        m_empty->setAction(Lang::get(u"choose_group"_s), [this] { openDrawer(); });
    } else if (emptyCategory) {
        m_empty->setAction(Lang::get(u"add_material"_s), [this] { addMaterial(); });
    }
}

void MaterialsPage::retranslate()
{
    m_similar->setAccessibleName(Lang::get(u"similar_materials"_s));
    m_empty->setText(commonMinis::emptyText());
    // The search's add button and the empty list's action.
    showSearchRow();
    // The row count already in the model stands in for hasRows, so a change of language does not
    // rebuild the list.
    showEmptyState(m_list->rowsModel()->rowCount() > 0);
}

void MaterialsPage::addMaterial()
{
    // The new material takes its category from the selection, so without one there is nothing to
    // add to.
    if (!m_catalogue->selectedCategory()) {
        return;
    }
    auto material = std::make_shared<IMaterial>();
    material->categoryId = m_catalogue->selectedCategory()->oid;
    // What was typed becomes the name, so a search that found nothing carries over into the sheet.
    // The draft is not in the catalogue yet; it gets there through the sheet's onCreate.
    material->name = m_search->text();
    material->measure = IMeasureType::kilogram;
    detached(openSheet(material), this);
}

// The drop-down is open when all four hold: text typed, field focused, browse mode, and something
// found. Losing the focus is enough to close it, while the text goes on filtering.
bool MaterialsPage::showSearch() const
{
    return m_catalogue->isFiltered() && m_search->hasFocus() && mode() == MaterialsMode::browse
           && !m_catalogue->similarMaterials().isEmpty();
}

void MaterialsPage::selectCategory(const QString &id)
{
    if (!m_catalogue->selectCategory(id)) {
        return;
    }
    // A focused field means a search was under way, and it ends with the new category. Without
    // focus the text is left as it is here.
    if (m_search->hasFocus()) {
        m_search->clear();
        m_search->clearFocus();
        // clearSearch sends no redraw; the showValues below draws the new category and the ended
        // search together.
        m_catalogue->clearSearch();
    }
    showValues();
}

// --- search --------------------------------------------------------------------------------

QCoro::Task<void> MaterialsPage::onSearchChanged()
{
    // Several of these may wait at once while the user types; the catalogue drops an answer that a
    // newer text has overtaken.
    co_await m_catalogue->search(m_search->text());
}

// --- taps ----------------------------------------------------------------------------------

QCoro::Task<void> MaterialsPage::tapMaterial(int row)
{
    // The list may have changed since the row was drawn, so the row number is checked against the
    // current one.
    const QList<std::shared_ptr<IMaterial>> listed = m_catalogue->listedMaterials();
    if (row < 0 || row >= listed.size()) {
        co_return;
    }
    // Holding the pointer keeps the material alive through the waits below, even if a reload
    // replaces the catalogue's list.
    const std::shared_ptr<IMaterial> material = listed.at(row);
    switch (mode()) {
    case MaterialsMode::search: {
        // The movements open on the material's first variant; their own button picks another
        // (a material without variants is followed too).
        if (!m_inventory) {
            co_return;
        }
        // A copy kept for the whole wait, so edits to the catalogue's material don't show through
        // in the open movements.
        const IMaterial followed = *material;
        co_await materialMovements::open(followed, std::nullopt, *m_inventory);
        co_return;
    }
    case MaterialsMode::browse:
        co_await openSheet(material);
        co_return;
    case MaterialsMode::invoicePick:
    case MaterialsMode::recipePick:
        // A tap here can add but not take away: a picked material's line is deleted on the lines
        // page.
        if (m_catalogue->isPicked(*material)) {
            toast::showToast(u"Эндээс устгах боломжгүй байна."_s, this);
            co_return;
        }
        m_catalogue->addLine(*material);
        co_return;
    }
}

QCoro::Task<void> MaterialsPage::tapSimilar(int row)
{
    // Copied for the same reason as in tapMaterial: the sheet stays open across a wait in which
    // new results may replace the list.
    const QList<std::shared_ptr<IMaterial>> similar = m_catalogue->similarMaterials();
    if (row >= 0 && row < similar.size()) {
        co_await openSheet(similar.at(row));
    }
}

QCoro::Task<void> MaterialsPage::openSheet(std::shared_ptr<IMaterial> material)
{
    const QPointer<MaterialsPage> self(this);
    // The handlers hold the catalogue weakly and not the page, so one that is called after the
    // page has closed does nothing.
    const QPointer<MaterialsCatalogue> catalogue(m_catalogue);
    MaterialSheetHandlers handlers;
    handlers.onDelete = [catalogue](std::shared_ptr<IMaterial> gone) -> QCoro::Task<bool> {
        if (!catalogue) {
            // The caller expects a task, so a capture-less coroutine that is called on the spot
            // supplies one that is already done with false.
            return []() -> QCoro::Task<bool> { co_return false; }();
        }
        return catalogue->deleteMaterial(std::move(gone));
    };
    handlers.onCreate = [catalogue](std::shared_ptr<IMaterial> made) {
        if (catalogue) {
            catalogue->materialCreated(std::move(made));
        }
    };
    handlers.onUpdate = [catalogue](std::shared_ptr<IMaterial> edited) {
        if (catalogue) {
            catalogue->materialUpdated(std::move(edited));
        }
    };
    const QString masterId = m_catalogue->master().oid;
    co_await MaterialBottomModal::createCustomBottomSheet(masterId, std::move(material), std::move(handlers));
    // The page may have been closed and deleted under the open sheet; its members must not be
    // touched then.
    if (self) {
        showValues();
    }
}

// --- the lines page ------------------------------------------------------------------------

QCoro::Task<void> MaterialsPage::pressBottom()
{
    const QPointer<MaterialsPage> self(this);
    if (!m_showLines) {
        m_showLines = true;
        showValues();
        co_return;
    }
    if (m_catalogue->newLineCount() == 0) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this);
        }
        co_return;
    }
    // What a row shows is what is saved: nothing goes while one shows a refusal.
    if (m_linesView && !m_linesView->numbersTaken()) {
        co_return;
    }
    const MaterialsCatalogue::Save saved = co_await m_catalogue->saveLines();
    if (!self) {
        co_return;
    }
    if (saved == MaterialsCatalogue::Save::incomplete) {
        toast::showToast(u"Материалын хэмжээ болон тоог шалгана уу."_s, this);
        co_return;
    }
    // The page stays open with its lines, so the press can be repeated.
    if (saved == MaterialsCatalogue::Save::failed) {
        co_return;
    }
    if (Navigator *root = Navigator::root()) {
        // The pick travels as a QVariant; pick() unwraps it at the other end.
        root->close(this, QVariant::fromValue(m_catalogue->pick()));
    }
}

QCoro::Task<void> MaterialsPage::chooseLineVariant(QString key)
{
    const QPointer<MaterialsPage> self(this);
    // Lines are addressed by key, because row numbers shift when a line is added or deleted.
    const int row = m_catalogue->linesModel()->rowOf(key);
    if (row < 0) {
        co_return;
    }
    // A copy, since the model's own record may change while the dialog below is open.
    const IProductMaterial line = *m_catalogue->linesModel()->record(row).line;
    const std::shared_ptr<IMaterial> material = m_catalogue->materialById(line.materialId.value_or(QString()));
    // A line whose material is not among those loaded has no variants to offer.
    if (!material) {
        co_return;
    }
    const std::optional<QString> save = u"Хадгалах"_s;
    const std::optional<QList<Imaterialitem>> chosen = co_await materialItems::showMaterialItemsModal(*material, save);
    // No value and an empty choice both leave the line as it is. Of several chosen variants the
    // first counts, as a line holds one.
    if (!self || !chosen || chosen->isEmpty()) {
        co_return;
    }
    co_await m_catalogue->setLineVariant(key, chosen->first());
}

// --- the side panel ------------------------------------------------------------------------

void MaterialsPage::openDrawer()
{
    if (!m_drawer) {
        return;
    }
    // Set again on opening, so the panel starts from the catalogue's present checks.
    m_drawer->setData(m_catalogue->groups(), m_catalogue->allGroups(), m_catalogue->groupChecks(),
                      m_catalogue->categoryChecks());
    placeDrawer();
    m_barrier->show();
    m_barrier->raise();
    m_drawer->show();
    // The panel is raised after the barrier; the other way round the barrier would cover it and
    // take its taps.
    m_drawer->raise();
}

void MaterialsPage::closeDrawer()
{
    // Also covers the modes without a panel, and keeps a second close from starting another
    // reload.
    if (!drawerOpen()) {
        return;
    }
    m_drawer->hide();
    m_barrier->hide();
    // Groups added or removed in the panel change which materials belong here, so they are fetched
    // again once it closes.
    detached(m_catalogue->reloadMaterials(), this);
}

bool MaterialsPage::drawerOpen() const
{
    return m_drawer && m_drawer->isVisible();
}

void MaterialsPage::placeDrawer()
{
    if (!m_drawer) {
        return;
    }
    // Below the bar, whose buttons stay in reach.
    const int width = qMin(drawerWidth, int(this->width() * 0.85));
    // QRect::bottom() is the last row inside the bar: for a bar 56 high at the top it is 55, so
    // the panel starts at 56.
    const int top = m_bar ? m_bar->geometry().bottom() + 1 : 0;
    m_barrier->setGeometry(0, top, this->width(), height() - top);
    // The panel sits at the right edge and takes at most 85 percent of the width, leaving some
    // barrier to tap. A page 400 wide gives a panel of 340 at x = 60; one 1000 wide gives 360 at x
    // = 640.
    m_drawer->setGeometry(this->width() - width, top, width, height() - top);
}

// --- frame ---------------------------------------------------------------------------------

void MaterialsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout moves the barrier and the panel, so they are placed again at each new size.
    placeDrawer();
}

bool MaterialsPage::eventFilter(QObject *watched, QEvent *event)
{
    // A window on its way out moves the focus too: nothing is redrawn then.
    if (watched == m_search && isVisible() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        placeChips();
        showSearchRow();
        showMaterials();
    }
    // The filter only watches: the event goes on to the field as usual.
    return QWidget::eventFilter(watched, event);
}

void MaterialsPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDialog()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::colors().screenBackground);
        // The area outside the rounded corners is left unpainted in the dialog, while a full page
        // fills its whole rectangle.
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
    } else {
        painter.fillRect(rect(), Theme::colors().screenBackground);
    }
}

// Opens the page as a dialog and waits for its answer. No value means that nothing was picked:
// there was no navigator, or the dialog closed without a pick.
QCoro::Task<std::optional<MaterialPick>> MaterialsPage::pick(IMaster master, MaterialsPageOptions options)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    DialogOptions frame;
    // A document's pick closes on a tap outside; a recipe's does not (its lines are saved).
    frame.dismissible = options.isInvoice && !options.product;
    auto *page = new MaterialsPage(std::move(master), std::move(options));
    page->setFixedHeight(int(utils::getScreenHeight(nullptr) * 0.6));
    // At least 600 wide, but at least 80 less than the screen: a screen 1280 wide gives 600, one
    // 640 wide gives 560.
    page->setMinimumWidth(qMin(600, int(utils::getScreenWidth(nullptr)) - 80));
    const QVariant answer = co_await navigator->pushDialog(page, frame);
    // A close without a pick gives an answer that does not convert, which sets it apart from a
    // pick that was made.
    if (!answer.canConvert<MaterialPick>()) {
        co_return std::nullopt;
    }
    co_return answer.value<MaterialPick>();
}
