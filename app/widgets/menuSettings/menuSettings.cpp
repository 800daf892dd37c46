/*
 * Builds a scrolling page of tappable rows below a bar and turns each tap into a pushed page or a
 * branch chooser. The constructor makes three groups through section(), which also records them in
 * m_sections; the translation callback and row() then work from that list. One string key follows
 * an entry all the way: it is the row's id, the translation looked up for its title and the value
 * open() compares. A key changed in one place must therefore change in the others too.
 */
#include "widgets/menuSettings/menuSettings.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/lists/iconRowsModel.h"
#include "components/screen.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/menuSettings/lookScreens.h"
#include "widgets/menuSettings/menuColors.h"
#include "widgets/restaurant/restaurantOpeners.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MenuSettings::MenuSettings(std::shared_ptr<Master> master, DataProvider &provider, QWidget *parent)
    : QWidget(parent), _master(std::move(master)), m_provider(provider)
{
    setObjectName(u"menuSettings"_s);
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The eye button goes through open() like the rows do, with a key that no row carries.
    auto *live = new MyIconButton({.icon = Icons::eye, .onTap = [this] { open(u"live"_s); }});
    live->setObjectName(u"menuSettingsLive"_s);
    // The bar starts without a title; the translation callback below sets it.
    auto *bar = new PageAppBar({.actions = {live}});
    outer->addWidget(bar);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    column->addWidget(section(u"product_and_group_choose_sketches"_s,
                              {{u"product_sketches"_s, Icons::grid}, {u"category_sketches"_s, Icons::category}}));
    // With an empty title key the group gets an empty title, and the callback below leaves a group
    // without a caption alone.
    column->addWidget(section(QString(), {{u"color"_s, Icons::darkMode},
                                          {u"padding"_s, Icons::layers},
                                          {u"border_radius"_s, Icons::dashboard}}));
    column->addWidget(section(u"menu_products_view_sort"_s, {{u"sort"_s, Icons::sort}}));
    // Takes the spare height, so the groups stay at the top of a tall window.
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    // Registered after the sections are built, so that the callback finds all three in m_sections
    // whenever it runs.
    screen::translated(this, [this, bar, live] {
        bar->setTitle(Lang::get(u"menu_settings"_s).toUpper());
        live->setAccessibleName(Lang::get(u"menu_settings"_s));
        for (Section &section : m_sections) {
            if (MyText *caption = section.group->caption()) {
                caption->setText(Lang::get(section.titleKey));
            }
            // Row titles are stored as finished text, so a change of language needs the rows built
            // again; their ids stay the same.
            section.view->rowsModel()->assign(rowsOf(section.entries));
        }
    });
}

QList<IconRow> MenuSettings::rowsOf(const QList<Entry> &entries)
{
    QList<IconRow> rows;
    for (const Entry &entry : entries) {
        rows.append({.id = entry.key, .title = Lang::get(entry.key), .leading = entry.icon, .trailing = Icons::chevronRight});
    }
    return rows;
}

// `entries` must not be empty, because the first key names the list: the group starting with
// "color" becomes "colorRows". The returned group has no place on the page until the caller adds
// it to a layout.
QWidget *MenuSettings::section(const QString &titleKey, const QList<Entry> &entries)
{
    auto *view = new IconRowsView(rowHeight, true);
    view->setObjectName(entries.first().key + u"Rows"_s);
    view->rowsModel()->assign(rowsOf(entries));
    // The id is read from the model at the moment of the tap, so the connection stays right after
    // the rows are assigned again.
    connect(view->cards(), &CardDelegate::tapped, this,
            [this, view](const QModelIndex &card) { open(view->rowsModel()->record(card.row()).id); });
    auto *group = new DefaultTileGrouped({.title = titleKey.isEmpty() ? QString() : Lang::get(titleKey),
                                          .children = {view},
                                          .margin = QMargins(16, 16, 16, 0)});
    m_sections.append({titleKey, entries, group, view});
    return group;
}

// Searches the sections in order and gives nothing for a key without a row, such as "live". The
// index belongs to the list's model, so use it at once and don't keep it past a reassignment of
// the rows.
std::optional<std::pair<IconRowsView *, QModelIndex>> MenuSettings::row(const QString &key) const
{
    for (const Section &section : m_sections) {
        const int at = section.view->rowsModel()->rowOf(key);
        if (at >= 0) {
            return std::pair{section.view, section.view->rowsModel()->index(at, 0)};
        }
    }
    return std::nullopt;
}

// Returns before a page is made when there is no root navigator, so no widget is left without an
// owner. An unknown key falls through and does nothing.
void MenuSettings::open(const QString &key)
{
    Navigator *navigator = Navigator::root();
    if (!navigator)
        return;
    QWidget *page = nullptr;
    if (key == u"product_sketches") {
        page = new ProductSketches(_master, ProductGroup());
    } else if (key == u"category_sketches") {
        page = new CategorySketches(_master);
    } else if (key == u"color") {
        page = new MenuColorSettings(_master);
    } else if (key == u"padding") {
        page = new MenuPaddingSettings(_master);
    } else if (key == u"border_radius") {
        page = new MenuRadiusSettings(_master);
    } else if (key == u"sort") {
        // Sorting belongs to one branch, so the branch chooser opens here and `page` stays null;
        // "live" works the same way with other options.
        BranchesModalOptions options;
        options.isMaster = true;
        options.isShowCreateButton = false;
        detached(branchesModal(_master->id, options, m_provider), this);
    } else if (key == u"live") {
        BranchesModalOptions options;
        options.isShowMenu = true;
        detached(branchesModal(_master->id, options, m_provider), this);
    }
    if (page)
        detached(navigator->push(page), this);
}
