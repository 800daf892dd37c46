/*
 * Builds the pages that edit a menu's gaps, corner radii and templates in one shared Master
 * record. Slider steps and accepted tiles change the record, and the previews and grids then read
 * their values back from it; a group's own product template is the exception and stays in its
 * page. lookPage() makes the frame, and addSection() or addChooser() fills its column. The two
 * choosers match tiles to templates by index alone, so the order of cells and the order of the
 * template lists must agree. A chosen template is confirmed in a dialog, stored, drawn and then
 * sent through saveLook().
 */
#include "widgets/menuSettings/lookScreens.h"

#include "components/appBars/pageAppBar.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "shell/pageFactory.h"
#include "widgets/menuSettings/sliderRow.h"
#include "widgets/menuSettings/templateGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Initialising this constant registers the page, so no other code has to call in here; its value
// carries no meaning. The inner function runs later, when the page is built, and only then needs a
// DataProvider.
const bool registered = [] {
    registerPage(PageKind::productSketches, [] {
        // ProductSketches reads its master in the constructor, so without a default one a blank
        // widget takes its place. The empty ProductGroup selects the business-wide template.
        std::shared_ptr<Master> master = DataProvider::required().defaultMaster();
        return master ? static_cast<QWidget *>(new ProductSketches(master, ProductGroup()))
                      : new QWidget;
    });
    return true;
}();

// The page's bar and a scrolling column below it.
QVBoxLayout *lookPage(QWidget *page, const QString &name, const QString &titleKey)
{
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new PageAppBar;
    outer->addWidget(bar);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The returned column belongs to this inner widget, so whatever callers add scrolls while the
    // bar stays put.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    // bar and titleKey are captured by value because the function may outlive this call.
    screen::translated(page, [bar, titleKey] { bar->setTitle(Lang::get(titleKey).toUpper()); });
    return column;
}

// The key serves twice: to look up the title and as the tile's object name, which stays the same
// in any language.
DefaultTile *header(const QString &key, QChar icon)
{
    auto *tile = new DefaultTile({.leadingType = LeadingType::icon, .icon = icon, .title = Lang::get(key)});
    tile->setObjectName(key);
    return tile;
}

// The stretch pushes the labels to both ends; the side margins of 16 equal those addSection() puts
// round the slider, so the two rows share their edges.
QWidget *rangeLabels(const QString &from, const QString &to)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(new QLabel(from));
    layout->addStretch(1);
    layout->addWidget(new QLabel(to));
    return row;
}

QWidget *padded(QWidget *inner, QMargins margins)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->addWidget(inner);
    return box;
}

// A pointer to member picks the number, so one builder serves gaps and radii of products and
// groups alike. `key` must name the same field as `field`; nothing here ties the two together.
LookSliderRow *sliderRow(const std::shared_ptr<Master> &master, double Master::*field, const QString &key,
                         double minimum, double maximum, LookBadge::Kind badge, std::function<void()> changed)
{
    return new LookSliderRow({.master = master,
                              .field = field,
                              .fieldKey = key,
                              .minimum = minimum,
                              .maximum = maximum,
                              .badge = badge,
                              .changed = std::move(changed)});
}

// A sample two square cells across and half the screen wide. Only the padding is replaced later,
// by MenuPaddingSettings::redraw().
SketchTile *preview(SketchKind kind, double radius, double padding)
{
    SketchMetrics m;
    m.width = utils::screenMaxWidth() / 2;
    m.radius = radius;
    m.padding = padding;
    m.crossAxisCount = 2;
    m.childAspectRatio = 1;
    m.itemCount = 20;
    m.backgroundColor = QColor(Qt::transparent);
    return new SketchTile(kind, m);
}

// One number of a look page: its header, its slider with the range at both ends, the preview.
struct LookSection {
    QString header;
    QChar icon;
    double Master::*field;
    QString key;
    double minimum;
    double maximum;
    LookBadge::Kind badge;
    QWidget *preview;
};

// The preview must exist before the call. `redraw` is copied into the slider row, so the caller's
// local function may go out of scope. A range of 2 to 16 is labelled "2 px" and "16 px".
void addSection(QVBoxLayout *column, const std::shared_ptr<Master> &master, const LookSection &section,
                const std::function<void()> &redraw)
{
    column->addWidget(header(section.header, section.icon));
    column->addWidget(padded(sliderRow(master, section.field, section.key, section.minimum, section.maximum,
                                       section.badge, redraw),
                             {16, 8, 16, 0}));
    column->addWidget(rangeLabels(u"%1 px"_s.arg(section.minimum), u"%1 px"_s.arg(section.maximum)));
    column->addWidget(section.preview, 0, Qt::AlignHCenter);
}

// A chooser's gap and radius rows above its grid; each step redraws the grid.
void addChooser(QVBoxLayout *column, const std::shared_ptr<Master> &master, double Master::*padding,
                const QString &paddingKey, double Master::*radius, const QString &radiusKey, double radiusMost,
                TemplateGrid *grid)
{
    // Holds the bare grid pointer, so the grid must be built before this call and live as long as
    // the sliders; both end up in the same column.
    const auto redraw = [grid] { grid->refresh(); };
    column->addWidget(padded(sliderRow(master, padding, paddingKey, 2, 16, LookBadge::Kind::padding, redraw),
                             {16, 16, 16, 0}));
    // The gap above runs from 2 to 16 in either chooser, while the radius starts at 0 and ends at
    // the caller's limit: 28 for groups, 16 for product cards.
    column->addWidget(padded(sliderRow(master, radius, radiusKey, 0, radiusMost, LookBadge::Kind::radius, redraw),
                             {16, 8, 16, 0}));
    column->addWidget(grid);
    column->addStretch(1);
}

}  // namespace

// The position in this list is the tile index, so ProductSketches must append its cells in the
// same order: index 1 is `list` and meets the cell that is one across with ratio 6. The list is
// built on first use and handed out by reference.
const QList<MenuModel> &productTemplates()
{
    static const QList<MenuModel> models{MenuModel::r2W1H1, MenuModel::list,   MenuModel::r1W2H1,
                                         MenuModel::r1W1H1, MenuModel::r1W7H2, MenuModel::r3W1H1,
                                         MenuModel::r2W2H3f, MenuModel::r4W1H1, MenuModel::dynamic};
    return models;
}

// Paired by index with the cells in CategorySketches: index 5 is `fab` here and the
// categoryFloating cell there. An entry inserted on one side alone would shift the later choices
// to the wrong template.
const QList<MenuGroupModel> &groupTemplates()
{
    static const QList<MenuGroupModel> models{MenuGroupModel::gridText, MenuGroupModel::list,
                                              MenuGroupModel::grid,     MenuGroupModel::listIcon,
                                              MenuGroupModel::stack,    MenuGroupModel::fab};
    return models;
}

// The extra 16 leaves 8 pixels free on each side of the square. int() drops a fraction, so a side
// of 102.5 gives a widget 118 across.
RadiusPreview::RadiusPreview(double side, QColor border, QWidget *parent)
    : QWidget(parent), m_border(std::move(border))
{
    setFixedSize(int(side) + 16, int(side) + 16);
}

void RadiusPreview::setRadius(double radius)
{
    m_radius = radius;
    update();
}

void RadiusPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_border, 3));
    p.setBrush(Qt::white);
    // The pen is 3 wide and centred on the path, so the inset is the 8 pixel margin plus half the
    // pen. With a side of 100 the widget is 116, the path 97 and the border's outer edge 100
    // across again.
    p.drawRoundedRect(QRectF(rect()).adjusted(9.5, 9.5, -9.5, -9.5), m_radius, m_radius);
}

MenuPaddingSettings::MenuPaddingSettings(std::shared_ptr<Master> master, QWidget *parent)
    : QWidget(parent), m_business(std::move(master))
{
    QVBoxLayout *column = lookPage(this, u"menuPaddingSettings"_s, u"padding"_s);
    // The previews start with the stored gaps, so no first redraw() is needed. Their radii stay at
    // 8 and 4, whatever the record holds.
    m_products = preview(SketchKind::product, 8, m_business->productPadding);
    m_groups = preview(SketchKind::categoryRect2, 4, m_business->groupPadding);
    const auto redraw = [this] { this->redraw(); };
    addSection(column, m_business,
               {u"product_padding"_s, Icons::grid, &Master::productPadding, u"productPadding"_s, 2, 16,
                LookBadge::Kind::padding, m_products},
               redraw);
    addSection(column, m_business,
               {u"category_padding"_s, Icons::category, &Master::groupPadding, u"groupPadding"_s, 2, 16,
                LookBadge::Kind::padding, m_groups},
               redraw);
    column->addSpacing(40);
    column->addStretch(1);
}

// Changes the padding on a copy of each preview's metrics, so the width, radius and cell counts
// from preview() are kept.
void MenuPaddingSettings::redraw()
{
    SketchMetrics products = m_products->metrics();
    products.padding = m_business->productPadding;
    m_products->setMetrics(products);
    SketchMetrics groups = m_groups->metrics();
    groups.padding = m_business->groupPadding;
    m_groups->setMetrics(groups);
}

MenuRadiusSettings::MenuRadiusSettings(std::shared_ptr<Master> master, QWidget *parent)
    : QWidget(parent), m_business(std::move(master))
{
    QVBoxLayout *column = lookPage(this, u"menuRadiusSettings"_s, u"border_radius"_s);
    const double side = utils::screenMaxWidth() / 4;
    m_products = new RadiusPreview(side, Theme::colors().onPrimary);
    m_groups = new RadiusPreview(side, kitColors::accent);
    // Reads both radii from the record instead of taking a value, so the same function serves
    // either slider.
    const auto redraw = [this] {
        m_products->setRadius(m_business->productRadius);
        m_groups->setRadius(m_business->groupRadius);
    };
    // A new RadiusPreview has radius 0; this first call brings in the stored radii before any
    // slider moves.
    redraw();
    addSection(column, m_business,
               {u"radius_product"_s, Icons::grid, &Master::productRadius, u"productRadius"_s, 0, 16,
                LookBadge::Kind::radius, m_products},
               redraw);
    addSection(column, m_business,
               {u"radius_menu_category"_s, Icons::category, &Master::groupRadius, u"groupRadius"_s, 0, 28,
                LookBadge::Kind::radius, m_groups},
               redraw);
    column->addStretch(1);
}

CategorySketches::CategorySketches(std::shared_ptr<Master> master, QWidget *parent)
    : QWidget(parent), m_business(std::move(master))
{
    QVBoxLayout *column = lookPage(this, u"categorySketches"_s, u"category_sketches"_s);
    const QList<TemplateCell> cells{
        {SketchKind::categoryRect2, {.backgroundColor = sketch::tileGrey}},
        {SketchKind::categoryHorizontalRect, {}},
        {SketchKind::categoryCubeIcon4, {}},
        {SketchKind::categoryHorizontalRectIcon, {}},
        {SketchKind::categoryFixedFab, {}},
        {SketchKind::categoryFloating, {}},
    };
    // Takes the record's present values, so a refresh() after a slider step or a new choice picks
    // them up. It relies on m.index being set already; value() gives a default model for an index
    // outside the list, where at() would assert.
    const auto fill = [this](SketchMetrics &m) {
        m.width = TemplateGrid::itemWidth();
        m.radius = m_business->groupRadius;
        m.padding = m_business->groupPadding;
        m.isSelected = m_business->groupModel == groupTemplates().value(m.index);
        m.isThumbnail = true;
    };
    m_grid = new TemplateGrid(cells, fill, [this](int index) { detached(styleChanged(index), this); });
    addChooser(column, m_business, &Master::groupPadding, u"groupPadding"_s, &Master::groupRadius, u"groupRadius"_s,
               28, m_grid);
}

// The page may close while the dialog is open, so the coroutine holds the record through its own
// shared pointer and touches m_grid only while `self` is set. A "yes" that arrives after the page
// has gone still changes and saves the record.
QCoro::Task<void> CategorySketches::styleChanged(int index)
{
    const QPointer<CategorySketches> self(this);
    const std::shared_ptr<Master> master = m_business;
    YesNoDialogOptions ask;
    ask.title = master->name.toUpper();
    ask.note = Lang::get(u"do_you_sure_change_group_sketches"_s);
    const QString answer = co_await showYesNoDialog(ask);
    if (answer != u"yes" || index < 0 || index >= groupTemplates().size())
        co_return;
    master->groupModel = groupTemplates().at(index);
    if (self)
        m_grid->refresh();
    // Captures the shared record, not a copy, so saveLook() gets its state at the time the request
    // runs.
    const auto request = [master] { return saveLook(*master, u"groupModel"_s); };
    LoadingRequestOptions options;
    options.isBarrierDismissible = true;
    co_await showLoadingWithRequest(request, options);
}

// m_groupModel is read from m_business, which must therefore stay declared before it in the class;
// `master` has been moved from by then. A group's page starts out marking the business-wide
// template.
ProductSketches::ProductSketches(std::shared_ptr<Master> master, ProductGroup group, QWidget *parent)
    : QWidget(parent), m_business(std::move(master)), m_group(std::move(group)),
      m_groupModel(m_business->productModel)
{
    // The sliders stop at 16; larger stored values are drawn and later saved at 16.
    m_business->productRadius = std::min(m_business->productRadius, 16.0);
    m_business->productPadding = std::min(m_business->productPadding, 16.0);
    QVBoxLayout *column = lookPage(this, u"productSketches"_s, u"product_sketches"_s);
    struct Grid {
        int across;
        double ratio;
        int count;
    };
    // Cells across, aspect ratio and item count of the first eight templates, in
    // productTemplates() order: {3, 1, 42} has index 5 and stands for r3W1H1. The dynamic cell
    // appended after them takes index 8.
    const QList<Grid> grids{{2, 1, 20}, {1, 6, 20}, {1, 2, 10}, {1, 1, 10},
                            {1, 4, 20}, {3, 1, 42}, {2, 0.65, 20}, {4, 1, 52}};
    QList<TemplateCell> cells;
    for (const Grid &g : grids) {
        cells.append({SketchKind::product, {.crossAxisCount = g.across,
                                            .childAspectRatio = g.ratio,
                                            .itemCount = g.count,
                                            .backgroundColor = sketch::tileGrey}});
    }
    cells.append({SketchKind::productDynamic, {}});
    const auto fill = [this](SketchMetrics &m) {
        m.width = TemplateGrid::itemWidth();
        m.radius = m_business->productRadius;
        m.padding = m_business->productPadding;
        m.isSelected = marked() == productTemplates().value(m.index);
        m.isThumbnail = true;
    };
    m_grid = new TemplateGrid(cells, fill, [this](int index) { detached(menuStyleChanged(index), this); });
    addChooser(column, m_business, &Master::productPadding, u"productPadding"_s, &Master::productRadius,
               u"productRadius"_s, 16, m_grid);
}

// Decides which tile is highlighted: on a group's page the choice made there, otherwise the
// record's template.
MenuModel ProductSketches::marked() const
{
    return perGroup() ? m_groupModel : m_business->productModel;
}

QCoro::Task<void> ProductSketches::menuStyleChanged(int index)
{
    const QPointer<ProductSketches> self(this);
    if (index < 0 || index >= productTemplates().size())
        co_return;
    const MenuModel chosen = productTemplates().at(index);
    // The dynamic template is on show but cannot be chosen; this stops before any question or
    // change.
    if (chosen == MenuModel::dynamic) {
        co_await showInfoDialog(u"Coming soon ..."_s);
        co_return;
    }
    // A copy in the coroutine's own frame stays valid during the dialog even if the page is
    // destroyed.
    const ProductGroup group = m_group;
    YesNoDialogOptions ask;
    ask.title = group.name.toUpper();
    ask.note = Lang::get(u"are_you_change_product_models"_s);
    const QString answer = co_await showYesNoDialog(ask);
    // `self` is tested before any member is used again. Unlike in CategorySketches, a "yes" after
    // the page has gone changes nothing.
    if (answer != u"yes" || !self)
        co_return;
    const std::shared_ptr<Master> master = m_business;
    // A group's choice goes out from a copy: the shared record keeps the business's template.
    Master sent = *master;
    // Business-wide, the record itself changes and names no group. `sent` has to be copied again,
    // because the first copy was made before the change.
    if (group.id.isEmpty()) {
        master->productModel = chosen;
        master->groupId.clear();
        sent = *master;
    } else {
        // With `list` as the business template and r3W1H1 chosen for group "7", `sent` carries
        // r3W1H1 and "7" while the record still says `list`; m_groupModel lets the grid mark the
        // choice.
        m_groupModel = chosen;
        sent.productModel = chosen;
        sent.groupId = group.id;
    }
    m_grid->refresh();
    const QString field = group.id.isEmpty() ? u"productModel"_s : u"productGroupModel"_s;
    // `sent` is captured by value, so slider steps made while the request runs do not reach it.
    const auto request = [sent, field] { return saveLook(sent, field); };
    LoadingRequestOptions options;
    options.isBarrierDismissible = true;
    co_await showLoadingWithRequest(request, options);
}
