/*
 * Builds a window that shows list rows, filter chips and a row slid open to its delete action,
 * with the language sheet over them. The window gets a navigator of its own, which is made the
 * root one; the rows sit on a page that replaces whatever the navigator holds, and the sheet is
 * opened last. The callbacks given to the chips and rows do nothing, as the page is there to be
 * looked at.
 */
#include "sheets.h"

#include "components/icons/icons.h"
#include "components/modals/dropDownFilterButton.h"
#include "components/modals/languageModal.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/radioIcon.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One row for each of four leading forms: icon, svg, check box and loading. The gap between rows
// comes from each row's own bottom margin of 8. No parent is passed to the widgets, so whoever
// takes the list has to place them in one.
QList<QWidget *> galleryTiles()
{
    const utils::CornerRadii round{8, 8, 8, 8};
    return {
        new DefaultTile({.leadingType = LeadingType::icon,
                         .icon = Icons::store,
                         .title = u"Хангай ресторан"_s,
                         .subTitle = u"Төв салбар · 3 төхөөрөмж"_s,
                         .borderRadius = round,
                         .onTap = [] {},
                         .showTrailingIcon = true,
                         .margin = QMargins(0, 0, 0, 8)}),
        new DefaultTile({.leadingType = LeadingType::svg,
                         .svg = u"flag-mn"_s,
                         .title = u"Монгол хэл"_s,
                         .trailing = new RadioIcon(true),
                         .trailingWidth = RadioIcon::iconSize,
                         .borderRadius = round,
                         .margin = QMargins(0, 0, 0, 8)}),
        new DefaultTile({.leadingType = LeadingType::checkBox,
                         .title = u"Хүйтэн ундаа"_s,
                         .hint = u"12 бүтээгдэхүүн"_s,
                         .trailing = new TileTrailingText(u"4,500 ₮"_s),
                         .trailingWidth = 90,
                         .borderRadius = round,
                         .margin = QMargins(0, 0, 0, 8),
                         .ticked = true}),
        new DefaultTile({.leadingType = LeadingType::loading,
                         .title = u"Ачаалж байна"_s,
                         .borderRadius = round,
                         .margin = QMargins(0, 0, 0, 8),
                         .borderStyle = BorderStyle::solid}),
    };
}

}  // namespace

// The window has no parent and is not shown here; the caller shows it and is responsible for
// deleting it.
QWidget *sheetsPage()
{
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    window->resize(960, 1400);
    utils::setRootWindow(window);
    auto *navigator = new Navigator(window);
    // A scale of zero takes the running time out of the navigator's transitions, so the page does
    // not depend on when it is looked at.
    navigator->setDurationScale(0);
    Navigator::setRoot(navigator);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    auto *chips = new QHBoxLayout;
    chips->addWidget(new DropDownFilterButton(Icons::calendar, [] {}, u"Сүүлийн 7 хоног"_s));
    chips->addWidget(new DropDownFilterButton(Icons::filter, [] {}, u"Бүх төлөв"_s));
    // The stretch takes up the spare width and keeps the chips together on the left.
    chips->addStretch();
    column->addLayout(chips);
    column->addWidget(new DefaultTileGrouped({.title = u"Жагсаалтын мөрүүд"_s,
                                              .children = galleryTiles(),
                                              .margin = QMargins(0, 16, 0, 0)}));
    auto *slid = new SlidableDeleteTile(
        new DefaultTile({.leadingType = LeadingType::icon, .icon = Icons::cart, .title = u"Латте"_s}),
        [] {});
    // The height is pinned, so the column's layout cannot stretch or squeeze this row.
    slid->setFixedHeight(64);
    column->addWidget(slid);
    // Takes up the spare height, so the rows stay at the top of the page.
    column->addStretch();
    navigator->replaceAll(page);
    // The row is opened from code, since nobody drags it here; that brings its delete side into
    // view.
    slid->setOpen(true);
    // The sheet's outcome is not used: the call is detached and the window is returned without
    // waiting for a language to be picked.
    detached(languageModal(), navigator);
    return window;
}
