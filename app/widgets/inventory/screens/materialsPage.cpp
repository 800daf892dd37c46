#include "widgets/inventory/screens/materialsPage.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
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
#include "widgets/inventory/shared/noReturnMyResult.h"
#include "widgets/inventory/shared/publicRequests.h"
#include "widgets/inventory/shared/toast.h"
#include "widgets/inventory/shared/commonMinis.h"
#include "widgets/inventory/widgets/buildDrawerGroup.h"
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
constexpr int similarLimit = 5;
constexpr int drawerWidth = 360;

MaterialsPage::MovementHook &materialsMovementHook()
{
    static MaterialsPage::MovementHook hook;
    return hook;
}

MaterialsMode pageModeOf(const MaterialsPageOptions &options)
{
    if (options.product) {
        return MaterialsMode::recipePick;
    }
    if (options.isInvoice) {
        return MaterialsMode::invoicePick;
    }
    return options.isSearch ? MaterialsMode::search : MaterialsMode::browse;
}

QList<std::shared_ptr<IMaterial>> heldMaterials(const QList<IMaterial> &materials)
{
    QList<std::shared_ptr<IMaterial>> held;
    held.reserve(materials.size());
    for (const IMaterial &material : materials) {
        held << std::make_shared<IMaterial>(material);
    }
    return held;
}

// Out of sight now, deleted once the event that led here has returned.
void dropLater(QWidget *widget)
{
    if (widget) {
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

// The barrier behind the side panel: a tap on it closes the panel.
class DrawerBarrier : public QWidget {
public:
    DrawerBarrier(std::function<void()> onTap, QWidget *parent) : QWidget(parent), m_onTap(std::move(onTap)) {}

protected:
    void mousePressEvent(QMouseEvent *) override { m_onTap(); }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 100)); }

private:
    std::function<void()> m_onTap;
};

}  // namespace

void MaterialsPage::setMovementHook(MovementHook hook)
{
    materialsMovementHook() = std::move(hook);
}

MaterialsPage::MaterialsPage(IMaster master, MaterialsPageOptions options, QWidget *parent)
    : QWidget(parent), m_master(std::move(master)), m_mode(pageModeOf(options)), m_product(options.product),
      m_lines(&m_ownLines)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_pages = new QStackedWidget;
    m_pages->addWidget(buildCatalogue());
    if (isDialog()) {
        m_groups = options.groups;
        m_materials = heldMaterials(options.materials);
        m_isLoading = false;
        if (m_product && !m_product->productMaterials.isEmpty()) {
            // The product's own recipe: lines added or removed here are its lines at once.
            m_lines = &m_product->productMaterials;
            m_showLines = true;
        }
        m_pages->addWidget(buildLinesPage());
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
        redraw();
        return;
    }
    QList<QWidget *> actions;
    if (m_mode == MaterialsMode::browse) {
        actions << new MyIconButton({.icon = Icons::refresh,
                                     .name = u"Шинэчлэх"_s,
                                     .onTap = [this] { detached(refresh(), this); }});
        actions << new MyIconButton({.icon = Icons::filter, .name = u"Бүлгүүд"_s, .onTap = [this] { openDrawer(); }});
    }
    m_bar = new PageAppBar({.title = u"Материалууд"_s, .actions = actions});
    m_state = new ScreenState(m_pages, [this] { detached(refresh(), this); });
    page->addWidget(m_bar);
    page->addWidget(m_state, 1);
    if (m_mode == MaterialsMode::browse) {
        DrawerHandlers handlers;
        handlers.onGroupChanged = [this](QString groupId, bool checked) -> QCoro::Task<void> {
            return checked ? addGroupToMaster(groupId) : removeGroupFromMaster(groupId);
        };
        handlers.onCategoryChanged = [this](const QString &categoryId, bool checked) {
            m_categoryChecks.insert(categoryId, checked);
        };
        handlers.onGroupRefresh = [this](QString groupId) { return updateOrAddGroup(groupId); };
        m_barrier = new DrawerBarrier([this] { closeDrawer(); }, this);
        m_drawer = new BuildDrawerGroup(std::move(handlers), this);
        m_barrier->hide();
        m_drawer->hide();
    }
    redraw();
    detached(init(), this);
}

MaterialsPage::~MaterialsPage() = default;

QWidget *MaterialsPage::buildCatalogue()
{
    auto *catalogue = new QWidget;
    auto *column = new QVBoxLayout(catalogue);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    m_groupChips = new QWidget;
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
    look.onChanged = [this](const QString &) { detached(onSearchChanged(), this); };
    m_search = new MyTextField(QString(), look);
    m_search->setAccessibleName(u"Материал хайх?"_s);
    m_search->installEventFilter(this);
    if (m_mode == MaterialsMode::browse || m_mode == MaterialsMode::search) {
        m_searchAction = new MyIconButton({.icon = Icons::search,
                                           .name = u"Материал хайх?"_s,
                                           .padding = QMargins(8, 8, 8, 8),
                                           .onTap = [this] {
                                               if (!showSearch() && isFiltered() && m_search->hasFocus()
                                                   && m_similarMaterials.isEmpty()) {
                                                   addMaterial();
                                               }
                                           }});
        m_searchAction->setFocusPolicy(Qt::NoFocus);
        m_search->setSuffixIcon(m_searchAction);
    }
    searchColumn->addWidget(m_search);
    m_similar = new IconRowsView(similarRowHeight, true);
    m_similar->setMaximumHeight(360);
    m_similar->setAccessibleName(u"Төстэй материалууд"_s);
    connect(m_similar->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card) { detached(tapSimilar(card.row()), this); });
    searchColumn->addWidget(m_similar);
    column->addWidget(m_searchRow);

    m_list = new IconRowsView(materialRowHeight, false);
    m_list->setAccessibleName(u"Материалууд"_s);
    connect(m_list->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card) { detached(tapMaterial(card.row()), this); });
    column->addWidget(m_list, 1);
    m_empty = new EmptyState(common_minis::emptyText);
    m_empty->hide();
    column->addWidget(m_empty, 1);
    // Before a category is chosen the list is hidden: the chips stay at the top.
    column->addStretch(0);
    return catalogue;
}

QWidget *MaterialsPage::buildLinesPage()
{
    auto *linesPage = new QWidget;
    auto *column = new QVBoxLayout(linesPage);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 16, 0);
    header->addWidget(new MyIconButton({.icon = Icons::arrowBack,
                                        .name = u"Буцах"_s,
                                        .padding = QMargins(10, 10, 10, 10),
                                        .onTap = [this] {
                                            m_showLines = false;
                                            redraw();
                                        }}));
    header->addWidget(new MyText(u"Технологи карт"_s, {.fontWeight = QFont::Bold, .fontSize = 18}), 1);
    column->addLayout(header);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_linesBox = new QWidget;
    m_linesBox->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(m_linesBox);
    rows->setContentsMargins(12, 8, 12, 8);
    rows->setSpacing(6);
    rows->addStretch(1);
    scroll->setWidget(m_linesBox);
    column->addWidget(scroll, 1);
    return linesPage;
}

QList<ParentItemWidget *> MaterialsPage::lineRows() const
{
    return m_lineRows;
}

// --- loading -------------------------------------------------------------------------------

QCoro::Task<void> MaterialsPage::init()
{
    const QPointer<MaterialsPage> self(this);
    const QString masterId = m_master.oid;
    const std::function<void(const QString &)> failed = [self](const QString &message) {
        if (self) {
            self->setErrorMessage(message);
        }
    };
    const no_return_my_result::Request groups = [masterId] { return IGroup::getGroups(masterId); };
    const std::function<void(const MyResult &)> gotGroups = [self](const MyResult &result) {
        Parsed<QList<IGroup>> read = IGroup::fromListJson(result.data);
        if (!self) {
            return;
        }
        if (read) {
            self->m_groups = std::move(read).value();
        } else {
            self->setErrorMessage(read.error().message());
        }
    };
    co_await no_return_my_result::noReturnRequest(groups, gotGroups, failed);
    if (!self) {
        co_return;
    }
    const no_return_my_result::Request all = [] { return IGroup::getAllGroups(); };
    const std::function<void(const MyResult &)> gotAll = [self](const MyResult &result) {
        Parsed<QList<IGroup>> read = IGroup::fromListJson(result.data);
        if (!self) {
            return;
        }
        if (read) {
            self->m_allGroups = std::move(read).value();
        } else {
            self->setErrorMessage(read.error().message());
        }
    };
    co_await no_return_my_result::noReturnRequest(all, gotAll, failed);
    if (!self) {
        co_return;
    }
    const std::function<void(const QList<IMaterial> &)> gotMaterials = [self](const QList<IMaterial> &materials) {
        if (self) {
            self->m_materials = heldMaterials(materials);
        }
    };
    co_await public_requests::fetchMaterials(masterId, gotMaterials, failed);
    if (!self) {
        co_return;
    }
    initializeGroupCheckboxState();
    m_isLoading = false;
    redraw();
}

QCoro::Task<void> MaterialsPage::refresh()
{
    // A retry starts afresh: an earlier failure does not outlive a load that succeeds.
    m_errorMessage.reset();
    m_isLoading = true;
    redraw();
    co_await init();
}

QCoro::Task<void> MaterialsPage::withLoadingGetMaterials()
{
    const QPointer<MaterialsPage> self(this);
    const std::function<void(const QList<IMaterial> &)> got = [self](const QList<IMaterial> &materials) {
        if (self) {
            self->m_materials = heldMaterials(materials);
        }
    };
    const std::function<void(const QString &)> failed = [self](const QString &message) {
        if (self) {
            self->setErrorMessage(message);
        }
    };
    co_await public_requests::fetchMaterials(m_master.oid, got, failed, true);
    if (self) {
        redraw();
    }
}

void MaterialsPage::initializeGroupCheckboxState()
{
    for (const IGroup &group : std::as_const(m_groups)) {
        m_groupChecks.insert(group.id(), true);
        for (const ICategory &category : group.categories) {
            m_categoryChecks.insert(category.oid, true);
        }
    }
}

void MaterialsPage::setErrorMessage(const QString &message)
{
    m_errorMessage = message;
}

// --- drawing -------------------------------------------------------------------------------

void MaterialsPage::redraw()
{
    if (m_state) {
        if (m_isLoading) {
            m_state->showLoading();
            return;
        }
        if (m_errorMessage) {
            m_state->showError(*m_errorMessage);
            return;
        }
        m_state->showContent();
    }
    if (m_drawer) {
        m_drawer->setData(m_groups, m_allGroups, m_groupChecks, m_categoryChecks);
    }
    showChips();
    showSearchRow();
    showMaterials();
    if (isDialog()) {
        if (m_showLines) {
            showLines();
        }
        m_pages->setCurrentIndex(m_showLines ? 1 : 0);
        const int fresh = newLineCount();
        m_bottom->setTitle(m_showLines ? (fresh > 0 ? u"Хадгалах"_s : u"Болсон"_s)
                                      : u"Нэмэх( +"_s + QString::number(fresh) + u" )"_s);
    }
}

void MaterialsPage::showChips()
{
    // A newer object of the chosen group takes its place.
    if (m_selectedGroup) {
        for (const IGroup &group : std::as_const(m_groups)) {
            if (group.id() == m_selectedGroup->id()) {
                m_selectedGroup = group;
            }
        }
    }
    QLayout *flow = m_groupChips->layout();
    // A chip's own tap may be what redraws them: the old ones go once it has returned.
    while (QLayoutItem *item = flow->takeAt(0)) {
        dropLater(item->widget());
        delete item;
    }
    for (const IGroup &group : std::as_const(m_groups)) {
        const bool chosen = m_selectedGroup && m_selectedGroup->id() == group.id();
        auto *chip = new FilterChip(group.name.value_or(QString()), chosen);
        chip->setFocusPolicy(Qt::NoFocus);
        const QString id = group.id();
        connect(chip, &QAbstractButton::clicked, this, [this, id] { selectGroup(id); });
        flow->addWidget(chip);
    }

    QLayout *strip = m_categoryChips->layout();
    while (QLayoutItem *item = strip->takeAt(0)) {
        dropLater(item->widget());
        delete item;
    }
    if (m_selectedGroup) {
        for (const ICategory &category : m_selectedGroup->categories) {
            const bool chosen = m_selectedCategory && m_selectedCategory->oid == category.oid;
            auto *chip = new FilterChip(category.name.value_or(QString()), chosen);
            chip->setFocusPolicy(Qt::NoFocus);
            const QString id = category.oid;
            connect(chip, &QAbstractButton::clicked, this, [this, id] { selectCategory(id); });
            strip->addWidget(chip);
        }
    }
    static_cast<QHBoxLayout *>(strip)->addStretch(1);
    placeChips();
}

void MaterialsPage::placeChips()
{
    const bool hidden = showSearch();
    m_groupChips->setVisible(!hidden && !m_groups.isEmpty());
    m_categoryStrip->setVisible(m_selectedGroup.has_value() && !hidden);
}

void MaterialsPage::showSearchRow()
{
    m_searchRow->setVisible(m_selectedCategory.has_value());
    const bool dropDown = showSearch();
    QList<IconRow> rows;
    if (dropDown) {
        for (const std::shared_ptr<IMaterial> &material : std::as_const(m_similarMaterials)) {
            rows << IconRow{.id = material->id(),
                            .title = material->name.value_or(QString()),
                            .trailing = material->isTaken() ? Icons::tickSquare : Icons::emptySquare,
                            .trailingColor = kitColors::accent};
        }
    }
    m_similar->rowsModel()->assign(rows);
    m_similar->setVisible(dropDown);
    if (m_searchAction) {
        const bool canAdd = isFiltered() && m_search->hasFocus() && m_similarMaterials.isEmpty();
        m_searchAction->setIcon(canAdd ? Icons::plus : Icons::search);
        m_searchAction->setAccessibleName(canAdd ? u"Материал нэмэх"_s : u"Материал хайх?"_s);
    }
}

void MaterialsPage::showMaterials()
{
    QList<IconRow> rows;
    if (m_selectedCategory) {
        for (const std::shared_ptr<IMaterial> &material : listedMaterials()) {
            const QList<Imaterialitem> &variants = material->variants();
            QString count;
            if (material->shared()) {
                const auto taken = std::count_if(variants.cbegin(), variants.cend(),
                                                 [](const Imaterialitem &item) { return item.isTaken(); });
                count = QString::number(taken) + u" / "_s;
            }
            count += QString::number(variants.size());
            IconRow row{.id = material->hasId() ? material->id() : QString::number(quintptr(material.get())),
                        .title = material->name.value_or(QString()),
                        .subTitle = u"Дэд-материал: "_s + count};
            if (m_mode == MaterialsMode::search) {
                row.trailing = Icons::book;
            } else if (isDialog()) {
                const bool picked = std::any_of(m_lines->cbegin(), m_lines->cend(), [&material](const IProductMaterial &l) {
                    return l.materialId == material->oid;
                });
                row.trailing = picked ? Icons::tickSquare : Icons::emptySquare;
                row.trailingColor = kitColors::accent;
            } else {
                row.trailing = Icons::pencil;
            }
            rows << row;
        }
    }
    m_list->rowsModel()->assign(rows);
    m_list->setVisible(m_selectedCategory.has_value() && !rows.isEmpty());
    showEmptyState(!rows.isEmpty());
}

void MaterialsPage::showEmptyState(bool hasRows)
{
    // No group taken yet: the groups are chosen in the side panel. A category without
    // materials: a material is added to it. A search that finds nothing keeps its own add button.
    const bool noGroups = !m_isLoading && m_groups.isEmpty();
    const bool emptyCategory = m_selectedCategory.has_value() && !hasRows && !isFiltered();
    m_empty->setVisible(noGroups || emptyCategory);
    if (m_mode != MaterialsMode::browse) {
        m_empty->setAction(QString(), {});
    } else if (noGroups) {
        m_empty->setAction(u"Бүлэг сонгох"_s, [this] { openDrawer(); });
    } else if (emptyCategory) {
        m_empty->setAction(u"Материал нэмэх"_s, [this] { addMaterial(); });
    }
}

void MaterialsPage::addMaterial()
{
    if (!m_selectedCategory) {
        return;
    }
    auto material = std::make_shared<IMaterial>();
    material->categoryId = m_selectedCategory->oid;
    material->name = m_search->text();
    material->measure = IMeasureType::kilogram;
    detached(openSheet(material), this);
}

void MaterialsPage::showLines()
{
    for (ParentItemWidget *row : std::as_const(m_lineRows)) {
        dropLater(row);
    }
    m_lineRows.clear();
    auto *rows = static_cast<QVBoxLayout *>(m_linesBox->layout());
    for (qsizetype i = 0; i < m_lines->size(); ++i) {
        IProductMaterial &line = (*m_lines)[i];
        const int index = int(i);
        ParentItemOptions options;
        options.showQty = isDialog() && line.size.has_value();
        options.onDelete = [this, index](ParentItemModel &) { detached(deleteLine(index), this); };
        options.onQtyFocusChange = [this, index](bool focused, double startQty) {
            detached(lineQtyFocus(index, focused, startQty), this);
        };
        options.onTap = [this, index] { detached(chooseLineVariant(index), this); };
        auto *row = new ParentItemWidget(line, options);
        rows->insertWidget(rows->count() - 1, row);
        m_lineRows << row;
    }
}

bool MaterialsPage::isFiltered() const
{
    return !m_search->text().isEmpty();
}

bool MaterialsPage::showSearch() const
{
    return isFiltered() && m_search->hasFocus() && m_mode == MaterialsMode::browse && !m_similarMaterials.isEmpty();
}

QList<std::shared_ptr<IMaterial>> MaterialsPage::categoryMaterials() const
{
    QList<std::shared_ptr<IMaterial>> shown;
    if (!m_selectedCategory) {
        return shown;
    }
    for (const std::shared_ptr<IMaterial> &material : m_materials) {
        if (material->categoryId == m_selectedCategory->oid) {
            shown << material;
        }
    }
    return shown;
}

QList<std::shared_ptr<IMaterial>> MaterialsPage::listedMaterials() const
{
    // The row count and the rows always come from the same list.
    if (!isFiltered()) {
        return categoryMaterials();
    }
    if (m_mode != MaterialsMode::browse) {
        return m_similarMaterials;
    }
    return m_similarMaterials.isEmpty() ? QList<std::shared_ptr<IMaterial>>() : categoryMaterials();
}

std::shared_ptr<IMaterial> MaterialsPage::materialById(const QString &id) const
{
    for (const std::shared_ptr<IMaterial> &material : m_materials) {
        if (material->id() == id) {
            return material;
        }
    }
    return nullptr;
}

int MaterialsPage::newLineCount() const
{
    return int(std::count_if(m_lines->cbegin(), m_lines->cend(), [](const IProductMaterial &l) { return l.isNew(); }));
}

void MaterialsPage::selectGroup(const QString &id)
{
    for (const IGroup &group : std::as_const(m_groups)) {
        if (group.id() == id) {
            m_selectedGroup = group;
        }
    }
    m_selectedCategory.reset();
    redraw();
}

void MaterialsPage::selectCategory(const QString &id)
{
    if (!m_selectedGroup) {
        return;
    }
    for (const ICategory &category : m_selectedGroup->categories) {
        if (category.oid == id) {
            m_selectedCategory = category;
        }
    }
    if (m_search->hasFocus()) {
        m_search->clear();
        m_search->clearFocus();
        m_similarMaterials.clear();
    }
    redraw();
}

// --- search --------------------------------------------------------------------------------

QCoro::Task<void> MaterialsPage::onSearchChanged()
{
    const QPointer<MaterialsPage> self(this);
    const int mine = ++m_searchGeneration;
    const QString text = m_search->text();
    m_similarMaterials.clear();
    if (!text.isEmpty()) {
        const QString wanted = text.toLower();
        for (const std::shared_ptr<IMaterial> &material : categoryMaterials()) {
            if (m_similarMaterials.size() >= similarLimit) {
                break;
            }
            if (material->name.value_or(QString()).toLower().contains(wanted)) {
                m_similarMaterials << material;
            }
        }
    }
    placeChips();
    showSearchRow();
    showMaterials();
    if (text.isEmpty() || m_mode != MaterialsMode::browse || m_similarMaterials.size() >= similarLimit) {
        co_return;
    }
    const QString categoryId = m_selectedCategory ? m_selectedCategory->oid : QString();
    const MyResult result = co_await IMaterial::searchMaterial(categoryId, text);
    // An answer for an older text is dropped: a newer search owns the list.
    if (!self || mine != m_searchGeneration) {
        co_return;
    }
    if (!result.status) {
        qWarning().noquote() << "similar materials:" << result.message.value_or(QString());
        co_return;
    }
    const Parsed<QList<IMaterial>> found = IMaterial::fromListJson(result.data);
    if (!found) {
        qWarning().noquote() << "similar materials:" << found.error().message();
        co_return;
    }
    for (const IMaterial &material : *found) {
        if (m_similarMaterials.size() >= similarLimit) {
            break;
        }
        const bool known = std::any_of(m_similarMaterials.cbegin(), m_similarMaterials.cend(),
                                       [&material](const std::shared_ptr<IMaterial> &m) { return m->oid == material.oid; });
        if (!known) {
            m_similarMaterials << std::make_shared<IMaterial>(material);
        }
    }
    placeChips();
    showSearchRow();
    showMaterials();
}

// --- taps ----------------------------------------------------------------------------------

QCoro::Task<void> MaterialsPage::tapMaterial(int row)
{
    const QPointer<MaterialsPage> self(this);
    const QList<std::shared_ptr<IMaterial>> listed = listedMaterials();
    if (row < 0 || row >= listed.size()) {
        co_return;
    }
    const std::shared_ptr<IMaterial> material = listed.at(row);
    switch (m_mode) {
    case MaterialsMode::search: {
        // The movements open on the material's first variant; their own button picks another
        // (a material without variants is followed too).
        if (!materialsMovementHook()) {
            co_return;
        }
        const MovementHook hook = materialsMovementHook();
        const IMaster master = m_master;
        const IMaterial followed = *material;
        co_await hook(master, followed, std::nullopt);
        co_return;
    }
    case MaterialsMode::browse:
        co_await openSheet(material);
        co_return;
    case MaterialsMode::invoicePick:
    case MaterialsMode::recipePick: {
        const bool picked = std::any_of(m_lines->cbegin(), m_lines->cend(),
                                        [&material](const IProductMaterial &l) { return l.materialId == material->oid; });
        if (picked) {
            toast::showToast(u"Эндээс устгах боломжгүй байна."_s, this);
            co_return;
        }
        addLine(*material);
        co_return;
    }
    }
}

QCoro::Task<void> MaterialsPage::tapSimilar(int row)
{
    if (row >= 0 && row < m_similarMaterials.size()) {
        co_await openSheet(m_similarMaterials.at(row));
    }
}

void MaterialsPage::addLine(const IMaterial &material)
{
    IProductMaterial line;
    line.materialId = material.oid;
    line.name = material.name;
    line.measure = material.measure;
    if (material.measure != IMeasureType::unit) {
        line.size = 1.0;
        if (!material.variants().isEmpty()) {
            line.color = material.variants().first().color;
        }
    }
    // The rows point into the list: they go before it may move.
    for (ParentItemWidget *old : std::as_const(m_lineRows)) {
        dropLater(old);
    }
    m_lineRows.clear();
    m_lines->append(line);
    redraw();
}

QCoro::Task<void> MaterialsPage::openSheet(std::shared_ptr<IMaterial> material)
{
    const QPointer<MaterialsPage> self(this);
    MaterialSheetHandlers handlers;
    handlers.onDelete = [self](std::shared_ptr<IMaterial> gone) -> QCoro::Task<bool> {
        if (!self) {
            return []() -> QCoro::Task<bool> { co_return false; }();
        }
        return self->deleteMaterial(std::move(gone));
    };
    handlers.onCreate = [self](std::shared_ptr<IMaterial> made) {
        if (self) {
            self->m_materials << made;
            detached(self->onSearchChanged(), self);
        }
    };
    handlers.onUpdate = [self](std::shared_ptr<IMaterial> edited) {
        if (!self) {
            return;
        }
        for (std::shared_ptr<IMaterial> &material : self->m_materials) {
            if (material->id() == edited->id()) {
                material = edited;
            }
        }
        detached(self->onSearchChanged(), self);
    };
    co_await MaterialBottomModal::createCustomBottomSheet(m_master.oid, std::move(material), std::move(handlers));
    if (self) {
        redraw();
    }
}

QCoro::Task<bool> MaterialsPage::deleteMaterial(std::shared_ptr<IMaterial> material)
{
    const QPointer<MaterialsPage> self(this);
    const QString id = material->id();
    const QString link = material->masterMaterialId.value_or(QString());
    const auto request = [id, link] { return IMaterial::deleteMaterial(id, link); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return false;
    }
    m_materials.removeIf([&material](const std::shared_ptr<IMaterial> &m) { return m == material || m->id() == material->id(); });
    detached(onSearchChanged(), this);
    co_return true;
}

// --- the lines page ------------------------------------------------------------------------

QCoro::Task<void> MaterialsPage::pressBottom()
{
    const QPointer<MaterialsPage> self(this);
    if (!m_showLines) {
        m_showLines = true;
        redraw();
        co_return;
    }
    Navigator *navigator = Navigator::root();
    if (newLineCount() == 0) {
        if (navigator) {
            navigator->close(this);
        }
        co_return;
    }
    if (m_mode == MaterialsMode::recipePick) {
        const bool incomplete = std::any_of(m_lines->cbegin(), m_lines->cend(), [](const IProductMaterial &l) {
            return !l.qty || !l.size;
        });
        if (incomplete) {
            toast::showToast(u"Материалын хэмжээ болон тоог шалгана уу."_s, this);
            co_return;
        }
        const QString productId = m_product->oid;
        const QList<IProductMaterial> fresh = MaterialPick{*m_lines}.newLines();
        const auto request = [productId, fresh] { return IProductMaterial::addProductMaterials(productId, fresh); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!self || !result.status) {
            co_return;
        }
    }
    if (Navigator *root = Navigator::root()) {
        root->close(this, QVariant::fromValue(MaterialPick{*m_lines}));
    }
}

QCoro::Task<void> MaterialsPage::deleteLine(int index)
{
    const QPointer<MaterialsPage> self(this);
    if (index < 0 || index >= m_lines->size()) {
        co_return;
    }
    const IProductMaterial line = m_lines->at(index);
    if (!line.isNew()) {
        const QString id = *line.oid;
        const auto request = [id] { return IProductMaterial::deleteProductMaterial(id); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!self || !result.status) {
            co_return;
        }
    }
    const qsizetype at = m_lines->indexOf(line);
    if (at >= 0) {
        for (ParentItemWidget *old : std::as_const(m_lineRows)) {
            dropLater(old);
        }
        m_lineRows.clear();
        m_lines->removeAt(at);
    }
    redraw();
}

QCoro::Task<void> MaterialsPage::lineQtyFocus(int index, bool focused, double startQty)
{
    if (focused || m_mode != MaterialsMode::recipePick || index < 0 || index >= m_lines->size()) {
        co_return;
    }
    const IProductMaterial line = m_lines->at(index);
    // A new line's quantity goes with the save.
    if (line.isNew() || line.qty.value_or(0) == startQty) {
        co_return;
    }
    const OrderedJson body = line.toUpdateQtyJson();
    const auto request = [body] { return IProductMaterial::editProductMaterialWithCustomData(body); };
    co_await showLoadingWithRequest(request);
}

QCoro::Task<void> MaterialsPage::chooseLineVariant(int index)
{
    const QPointer<MaterialsPage> self(this);
    if (index < 0 || index >= m_lines->size()) {
        co_return;
    }
    const IProductMaterial line = m_lines->at(index);
    const std::shared_ptr<IMaterial> material = materialById(line.materialId.value_or(QString()));
    if (!material) {
        co_return;
    }
    const std::optional<QString> save = u"Хадгалах"_s;
    const std::optional<QList<Imaterialitem>> chosen = co_await material_items_modal::showMaterialItemsModal(*material, save);
    if (!self || !chosen || chosen->isEmpty()) {
        co_return;
    }
    const Imaterialitem variant = chosen->first();
    const bool isUnit = material->measure == IMeasureType::unit;
    if (variant.color == line.color && (variant.size == line.size || !isUnit)) {
        co_return;
    }
    if (!line.isNew() && m_mode == MaterialsMode::recipePick) {
        const OrderedJson body = IProductMaterial::toUpdateItemJsonStatic(*line.oid, variant.size, variant.color);
        const auto request = [body] { return IProductMaterial::editProductMaterialWithCustomData(body); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!self || !result.status) {
            co_return;
        }
    }
    const qsizetype at = m_lines->indexOf(line);
    if (at < 0) {
        co_return;
    }
    for (ParentItemWidget *old : std::as_const(m_lineRows)) {
        dropLater(old);
    }
    m_lineRows.clear();
    IProductMaterial &changed = (*m_lines)[at];
    changed.color = variant.color;
    changed.size = isUnit ? variant.size : std::optional<double>(1.0);
    redraw();
}

// --- the side panel ------------------------------------------------------------------------

void MaterialsPage::openDrawer()
{
    if (!m_drawer) {
        return;
    }
    m_drawer->setData(m_groups, m_allGroups, m_groupChecks, m_categoryChecks);
    placeDrawer();
    m_barrier->show();
    m_barrier->raise();
    m_drawer->show();
    m_drawer->raise();
}

void MaterialsPage::closeDrawer()
{
    if (!drawerOpen()) {
        return;
    }
    m_drawer->hide();
    m_barrier->hide();
    detached(withLoadingGetMaterials(), this);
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
    const int top = m_bar ? m_bar->geometry().bottom() + 1 : 0;
    m_barrier->setGeometry(0, top, this->width(), height() - top);
    m_drawer->setGeometry(this->width() - width, top, width, height() - top);
}

QCoro::Task<void> MaterialsPage::addGroupToMaster(QString groupId)
{
    const QPointer<MaterialsPage> self(this);
    const QString masterId = m_master.oid;
    const auto request = [masterId, groupId] { return IGroup::addGroupToMaster(masterId, groupId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    co_await updateOrAddGroup(groupId);
    if (!self) {
        co_return;
    }
    m_groupChecks.insert(groupId, true);
    redraw();
}

QCoro::Task<void> MaterialsPage::removeGroupFromMaster(QString groupId)
{
    const QPointer<MaterialsPage> self(this);
    QString link;
    bool known = false;
    for (const IGroup &group : std::as_const(m_groups)) {
        if (group.id() == groupId) {
            link = group.masterGroupId.value_or(QString());
            known = true;
        }
    }
    if (!known) {
        co_return;  // not among the business's groups (a failed refresh): nothing to send
    }
    const auto request = [link] { return IGroup::removeGroupFromMaster(link); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    m_groups.removeIf([&groupId](const IGroup &group) { return group.id() == groupId; });
    resetChecks();
    m_groupChecks.insert(groupId, false);
    redraw();
}

QCoro::Task<void> MaterialsPage::updateOrAddGroup(QString groupId)
{
    const QPointer<MaterialsPage> self(this);
    const MyResult result = co_await IGroup::getGroup(m_master.oid, groupId);
    if (!self || !result.status) {
        co_return;
    }
    const Parsed<QList<IGroup>> read = IGroup::fromListJson(result.data);
    if (!read || read->isEmpty()) {
        co_return;
    }
    const IGroup group = read->first();
    updateCategoryState(group);
    bool replaced = false;
    for (IGroup &own : m_groups) {
        if (own.id() == group.id()) {
            own = group;
            replaced = true;
        }
    }
    if (!replaced) {
        m_groups << group;
    }
    resetChecks();
    redraw();
}

void MaterialsPage::updateCategoryState(const IGroup &group)
{
    for (const IGroup &shared : std::as_const(m_allGroups)) {
        if (shared.id() != group.id()) {
            continue;
        }
        for (const ICategory &category : shared.categories) {
            const bool held = std::any_of(group.categories.cbegin(), group.categories.cend(),
                                          [&category](const ICategory &c) { return c.oid == category.oid; });
            if (!held && m_categoryChecks.value(category.oid, false)) {
                m_categoryChecks.insert(category.oid, false);
            }
        }
    }
}

void MaterialsPage::resetChecks()
{
    std::optional<IGroup> current;
    if (m_selectedGroup) {
        for (const IGroup &group : std::as_const(m_groups)) {
            if (group.id() == m_selectedGroup->id()) {
                current = group;
            }
        }
    }
    if (!current) {
        m_selectedGroup.reset();
        m_selectedCategory.reset();
        return;
    }
    m_selectedGroup = current;
    if (m_selectedCategory) {
        const QString id = m_selectedCategory->oid;
        const bool still = std::any_of(current->categories.cbegin(), current->categories.cend(),
                                       [&id](const ICategory &c) { return c.oid == id; });
        if (!still) {
            m_selectedCategory.reset();
        }
    }
}

// --- frame ---------------------------------------------------------------------------------

void MaterialsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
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
    return QWidget::eventFilter(watched, event);
}

void MaterialsPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDialog()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::colors().screenBackground);
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
    } else {
        painter.fillRect(rect(), Theme::colors().screenBackground);
    }
}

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
    page->setMinimumWidth(qMin(600, int(utils::getScreenWidth(nullptr)) - 80));
    const QVariant answer = co_await navigator->pushDialog(page, frame);
    if (!answer.canConvert<MaterialPick>()) {
        co_return std::nullopt;
    }
    co_return answer.value<MaterialPick>();
}
