#include "widgets/menuSettings/menuSettings.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/menuSettings/lookScreens.h"
#include "widgets/menuSettings/menuColors.h"
#include "widgets/restaurant/branch/modals/branchesModal.h"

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
    auto *live = new MyIconButton({.icon = Icons::eye, .onTap = [this] { open(u"live"_s); }});
    live->setObjectName(u"menuSettingsLive"_s);
    auto *bar = new PageAppBar({.actions = {live}});
    outer->addWidget(bar);

    struct Row {
        QString key;
        QChar icon;
    };
    const auto card = [this](const QString &title, const QList<Row> &rows) {
        QList<QWidget *> tiles;
        for (const Row &row : rows) {
            const QString key = row.key;
            auto *tile = new DefaultTile({.leadingType = LeadingType::icon,
                                          .icon = row.icon,
                                          .title = Lang::get(key),
                                          .onTap = [this, key] { open(key); },
                                          .showTrailingIcon = true});
            tile->setObjectName(key);
            tiles.append(tile);
        }
        return new DefaultTileGrouped({.title = title.isEmpty() ? QString() : Lang::get(title),
                                       .children = tiles,
                                       .margin = QMargins(16, 16, 16, 0)});
    };
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    column->addWidget(card(u"product_and_group_choose_sketches"_s,
                           {{u"product_sketches"_s, Icons::grid}, {u"category_sketches"_s, Icons::category}}));
    column->addWidget(card(QString(), {{u"color"_s, Icons::darkMode},
                                       {u"padding"_s, Icons::layers},
                                       {u"border_radius"_s, Icons::dashboard}}));
    column->addWidget(card(u"menu_products_view_sort"_s, {{u"sort"_s, Icons::sort}}));
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    screen::translated(this, [this, bar, live] {
        bar->setTitle(Lang::get(u"menu_settings"_s).toUpper());
        live->setAccessibleName(Lang::get(u"menu_settings"_s));
        for (const QString &key : {u"product_sketches"_s, u"category_sketches"_s, u"color"_s,
                                   u"padding"_s, u"border_radius"_s, u"sort"_s}) {
            if (DefaultTile *tile = row(key))
                tile->setTitle(Lang::get(key));
        }
    });
}

DefaultTile *MenuSettings::row(const QString &key) const
{
    return findChild<DefaultTile *>(key);
}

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
