/*
 * Gives the shared detail sheet its group parts: tiles for name, rank and icon, and the requests
 * that store or delete the group. Name and rank use the sheet's ready-made edits, while the icon
 * runs askIcon, which opens the icon picker. The edits go into the caller's group, so it must
 * outlive the sheet.
 */
#include "widgets/products/modals/productGroupDetailModal.h"

#include "components/icons/icons.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/svgIcons.h"

using namespace Qt::StringLiterals;

namespace {

// Changes nothing itself: it returns the change as a function for the detail sheet to run. A
// picker closed without a choice gives an empty function. The group is held by pointer and must
// still exist when the function runs, whereas the image is copied into it.
QCoro::Task<DetailEdits::Write> askIcon(ProductGroup *group)
{
    const std::optional<MyImage> icon = co_await showSvgIcons();
    if (!icon) {
        co_return {};
    }
    co_return [group, image = *icon] {
        // Name and address are set together, because the tile decides by the name whether there is
        // an icon and then draws it from the address.
        group->svgName = image.name;
        group->svgUrl = image.url;
    };
}

struct GroupDetail {
    using Record = ProductGroup;

    static inline const QString newTitleKey = u"add_new_menu"_s;
    static inline const QString deleteNoteKey = u"any_delete_menu"_s;

    QList<DetailTile> tiles(ProductGroup &group, const DetailEdits &edits) const
    {
        // A missing name and an empty one both count as no icon. The address is then ignored, even
        // if one is stored, and the tile shows the general image symbol.
        const bool hasIcon = !group.svgName.value_or(QString()).isEmpty();
        const QString svg = hasIcon ? group.svgUrl : QString();
        // The tile's builder holds copies of the flag and the address, so it draws the state from
        // when the tiles were listed. Only the tap reaches the group itself, through a pointer.
        const DetailTile icon{u"icon"_s, hasIcon ? u"svg:"_s + svg : QString(),
                              [hasIcon, svg, onTap = edits.run([group = &group] { return askIcon(group); })] {
                                  return new DefaultTile(
                                      {.leadingType = hasIcon ? LeadingType::svgNetwork : LeadingType::icon,
                                       .svg = svg,
                                       .icon = Icons::image,
                                       .title = Lang::get(u"icon"_s),
                                       .onTap = onTap});
                              }};
        return {detailTile(Icons::pencil, Lang::get(u"name"_s), group.name, edits.text(group.name, u"menu_name"_s)),
                detailTile(Icons::sort, Lang::get(u"rank"_s), QString::number(group.order),
                           edits.whole(group.order, u"rank"_s)),
                icon};
    }
    static Parsed<ProductGroup> parse(const MyResult &result) { return dataToProductGroup(result); }
    static QCoro::Task<MyResult> requestCreate(const ProductGroup &group, const QString &masterId)
    {
        return group.requestCreate(masterId);
    }
    static QCoro::Task<MyResult> requestUpdate(const ProductGroup &group) { return group.requestUpdate(); }
    static QCoro::Task<MyResult> requestDelete(const ProductGroup &group) { return group.requestDelete(); }
};

}  // namespace

QCoro::Task<DetailAnswer<ProductGroup>> productGroupDetailModal(ProductGroup &group, QString masterId)
{
    return openCatalogueDetail(GroupDetail(), group, std::move(masterId));
}
