/*
 * Shows the products of a device's chef section as a check list, narrowed by a group, a category
 * and a search text. The filter rules are free functions in sectionProductFilters; the widget
 * holds the current choice and passes it to them. A chip tap or an edit stores its value first,
 * then rebuilds the chips where needed and the rows from m_source.records(). Matching all or none
 * goes through matchAll(), which waits for the request, changes the shared records and then
 * rebuilds the rows from them.
 */
#include "widgets/restaurant/device/sectionProducts.h"

#include "components/appBars/pageAppBar.h"
#include "components/appBars/searchAppBar.h"
#include "components/buttons/button.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/screenState.h"
#include "components/textfields/myTextField.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/common/groups/menuCategory.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QColor chipAccent = QColor(0xF4, 0x84, 0x1A);

bool isBlank(const QString &name)
{
    return name.trimmed().isEmpty();
}

// The product's group or category as a chip names it.
QString chipName(const QString &name)
{
    return isBlank(name) ? sectionProductFilters::none() : name;
}

// Chips are compared by their label, so the texts of all() and none() double as filter values. An
// empty chip filters nothing, like all(). A name of only spaces belongs to none(), while other
// names must equal the chip exactly, including case.
bool inChip(const QString &name, const QString &chip)
{
    if (chip.isEmpty() || chip == sectionProductFilters::all()) {
        return true;
    }
    return chip == sectionProductFilters::none() ? isBlank(name) : name == chip;
}

// A row of chips that scrolls sideways.
QWidget *chipBar(QHBoxLayout *&row)
{
    // The caller gets the scroll area to place and, through row, the layout inside it that
    // fillChips() refills later.
    auto *strip = new QWidget;
    row = new QHBoxLayout(strip);
    row->setContentsMargins(16, 4, 16, 4);
    row->setSpacing(8);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(72);  // the chips and, under them, the scroll bar
    scroll->setWidget(strip);
    return scroll;
}

void fillChips(QHBoxLayout *row, const QStringList &names, const QString &selected,
               const std::function<void(const QString &)> &onTap)
{
    // takeAt() returns null once the row is empty, which ends the loop. A layout item does not own
    // its widget, so both are deleted; the trailing stretch has no widget, and deleting null does
    // nothing.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString &name : names) {
        ProductCategory chip;
        chip.id = name;
        chip.name = name;
        chip.selected = name == selected;
        MenuCategory::Look look;
        look.color = chipAccent;
        // onTap is captured by copy because the reference parameter ends with this call, while the
        // chip calls it later.
        auto *button = new MenuCategory(chip, 0, [onTap](const ProductCategory &tapped) { onTap(tapped.name); }, look);
        button->setObjectName(u"chip-"_s + name);
        row->addWidget(button);
    }
    // The stretch takes the spare width, so a few chips stay packed at the left.
    row->addStretch(1);
}

}  // namespace

namespace sectionProductFilters {

QString all()
{
    return u"Бүгдийг харах"_s;
}

QString none()
{
    return u"Ангилалгүй"_s;
}

// Groups "Bar", "", "Grill", "Bar" give "Bar", none(), "Grill", all(). Without products only all()
// remains.
QStringList groups(const QList<SectionProduct> &products)
{
    QStringList names;
    for (const SectionProduct &product : products) {
        const QString name = chipName(product.groupName);
        if (!names.contains(name)) {
            names.append(name);
        }
    }
    names.append(all());
    return names;
}

// The group narrows the products before their categories are gathered. Unlike in groups(), all()
// is added before the sort and so is not pinned last: "Вок", none() and all() come out as none(),
// all(), "Вок", since А, Б and В follow each other in Unicode.
QStringList categories(const QList<SectionProduct> &products, const QString &group)
{
    QStringList names;
    for (const SectionProduct &product : products) {
        if (!inChip(product.groupName, group)) {
            continue;
        }
        const QString name = chipName(product.categoryName);
        if (!names.contains(name)) {
            names.append(name);
        }
    }
    names.append(all());
    // By character codes, so "Бүгдийг харах" stands where its letters put it.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return names;
}

// All three filters must pass. Only the product name is lowered here, so "lat" finds "Latte" but
// an unlowered "Lat" finds nothing.
bool shows(const SectionProduct &product, const QString &group, const QString &category, const QString &search)
{
    return inChip(product.groupName, group) && inChip(product.categoryName, category)
           && (search.isEmpty() || product.name.toLower().contains(search));
}

}  // namespace sectionProductFilters

// Both filters start at all(), so the first list is unfiltered. The body reads m_source, as the
// source parameter has already been moved from.
SectionProducts::SectionProducts(CheckListSource<SectionProduct> source, QWidget *parent)
    : QWidget(parent), m_source(std::move(source)), m_group(sectionProductFilters::all()),
      m_category(sectionProductFilters::all())
{
    setObjectName(u"sectionProducts"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new PageAppBar();
    column->addWidget(m_bar);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 8);
    buttons->setSpacing(8);
    // Made with their titles (a button made without one has no room for a later one); framed in
    // the accent, titled in the theme's text colour so both themes read them.
    ButtonOptions outlined;
    outlined.borderColor = chipAccent;
    outlined.borderWidth = 1;
    outlined.borderStyle = BorderStyle::solid;
    outlined.mainAxisAlignment = MainAxisAlignment::center;
    ButtonOptions addLook = outlined;
    addLook.title = Lang::get(u"add_all"_s);
    addLook.leadingIcon = Icons::plus;
    m_addAll = new Button([this] { detached(matchAll(true), this); }, addLook);
    m_addAll->setObjectName(u"add_all"_s);
    ButtonOptions removeLook = outlined;
    removeLook.title = Lang::get(u"remove_all"_s);
    removeLook.leadingIcon = Icons::minus;
    m_removeAll = new Button([this] { detached(matchAll(false), this); }, removeLook);
    m_removeAll->setObjectName(u"remove_all"_s);
    buttons->addWidget(m_addAll, 1);
    buttons->addWidget(m_removeAll, 1);
    column->addLayout(buttons);

    m_groupBar = chipBar(m_groupRow);
    m_groupBar->setObjectName(u"sectionGroups"_s);
    column->addWidget(m_groupBar);
    m_categoryBar = chipBar(m_categoryRow);
    m_categoryBar->setObjectName(u"sectionCategories"_s);
    column->addWidget(m_categoryBar);

    SearchAppBarOptions searchLook;
    searchLook.showBackButton = false;
    // m_search is still null while this handler is made; capturing this lets it read the field at
    // the time of the click. Clearing a filled field emits textChanged, which reaches setSearch()
    // and refreshes the rows.
    searchLook.onClear = [this] {
        m_search->field()->clear();
        m_search->field()->setFocus();
    };
    m_search = new SearchAppBar(searchLook);
    // The field's own edits decide the list; the bar's change action has nothing to add.
    connect(m_search->field(), &QLineEdit::textChanged, this, [this](const QString &text) { setSearch(text); });
    column->addWidget(m_search);

    m_list = new CheckListView(rowHeight, false);
    m_list->setObjectName(u"sectionProductRows"_s);
    m_state = new ScreenState(m_list, {});
    column->addWidget(m_state, 1);
    followCheckList<SectionProduct>(m_list, m_source, [](const SectionProduct &) { return true; });

    // These come after the widgets are made, because they use both chip rows, the list, the state
    // and the two buttons.
    showChips();
    showProducts();
    screen::translated(this, [this] { retranslate(); });
}

QList<MenuCategory *> SectionProducts::groupChips() const
{
    return m_groupBar->findChildren<MenuCategory *>();
}

QList<MenuCategory *> SectionProducts::categoryChips() const
{
    return m_categoryBar->findChildren<MenuCategory *>();
}

// The category goes back to all() because the old one may not occur in the new group, which would
// leave an empty list with no chip selected.
void SectionProducts::setGroup(const QString &group)
{
    m_group = group;
    m_category = sectionProductFilters::all();
    showChips();
    showProducts();
}

void SectionProducts::setCategory(const QString &category)
{
    m_category = category;
    showChips();
    showProducts();
}

// The text is kept as typed and lowered in showProducts(). The chips do not depend on it, so only
// the rows are rebuilt.
void SectionProducts::setSearch(const QString &text)
{
    if (text == m_searchText) {
        return;
    }
    m_searchText = text;
    showProducts();
}

// The category row is computed from m_group, so a new group must be stored before this runs.
void SectionProducts::showChips()
{
    const QList<SectionProduct> products = m_source.records();
    fillChips(m_groupRow, sectionProductFilters::groups(products), m_group,
              [this](const QString &name) { setGroup(name); });
    fillChips(m_categoryRow, sectionProductFilters::categories(products, m_group), m_category,
              [this](const QString &name) { setCategory(name); });
}

// Rebuilds all rows from the records, so it must run after any change to a filter or to a record's
// isMatched.
void SectionProducts::showProducts()
{
    const QString search = m_searchText.toLower();
    QList<CheckRow> rows;
    for (const SectionProduct &product : m_source.records()) {
        if (sectionProductFilters::shows(product, m_group, m_category, search)) {
            rows.append(checkRow(product));
        }
    }
    m_list->rowsModel()->assign(rows);
    m_state->showLoaded(!rows.isEmpty());
    // The same test as the early return in matchAll(): without a section id there is nothing to
    // match against.
    const bool canMatch = !sectionId().isEmpty();
    m_addAll->setEnabled(canMatch);
    m_removeAll->setEnabled(canMatch);
}

// The chips are left alone, since all() and none() are fixed texts that do not come from Lang.
void SectionProducts::retranslate()
{
    BranchMember chef = BranchMember::onlyType(BranchMemberType::chef);
    m_bar->setTitle(chef.deviceTypeName().toUpper());
    m_bar->setSubTitle(Lang::get(u"match_employee_products"_s));
    m_addAll->setTitle(Lang::get(u"add_all"_s));
    m_removeAll->setTitle(Lang::get(u"remove_all"_s));
    m_list->setAccessibleName(Lang::get(u"products"_s));
}

// The first chef member decides, even if its section id is empty. An empty result therefore means
// no device, no chef or a chef without a section.
QString SectionProducts::sectionId() const
{
    if (!m_source.device) {
        return {};
    }
    for (const BranchMember &member : m_source.device->branchMembers) {
        if (member.memberType == BranchMemberType::chef) {
            return member.section.id;
        }
    }
    return {};
}

// The widget may be destroyed while the request runs, so everything needed after the wait is held
// in locals, and self tells whether the widget still exists.
QCoro::Task<void> SectionProducts::matchAll(bool isAdd)
{
    const QPointer<SectionProducts> self(this);
    const CheckListSource<SectionProduct> source = m_source;
    const QString section = sectionId();
    // A section id that is not empty also proves that source.device is set and has a chef member,
    // which the loop below relies on.
    if (section.isEmpty()) {
        co_return;
    }
    QString branchId;
    // Takes the first chef, as sectionId() does, so the branch and the section come from the same
    // member.
    for (const BranchMember &member : source.device->branchMembers) {
        if (member.memberType == BranchMemberType::chef) {
            branchId = member.branchId;
            break;
        }
    }
    const auto request = [section, branchId, isAdd] {
        return SectionProduct::requestAllProductsAddOrDelete(section, branchId, isAdd);
    };
    // The records change only after a successful answer; a failed request leaves every check mark
    // as it was.
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status) {
        co_return;
    }
    // Hidden rows too: the back office matched every product of the branch.
    if (QList<SectionProduct> *products = source.device ? chefSectionProducts(*source.device) : nullptr) {
        for (SectionProduct &product : *products) {
            product.isMatched = isAdd;
        }
    }
    // Only the redraw needs the widget; the records above are updated even when it is gone. The
    // chips stay, as matching changes no group or category name.
    if (self) {
        showProducts();
    }
}
