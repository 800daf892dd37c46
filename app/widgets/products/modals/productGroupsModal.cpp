/*
 * Gives the shared catalogue sheet what is special to product groups: the texts, the requests and
 * the way to the detail sheet. GroupSheet holds just the business id, which is used to load the
 * list and to create a group.
 */
#include "widgets/products/modals/productGroupsModal.h"

#include "localize/lang.h"
#include "widgets/products/modals/productGroupDetailModal.h"

using namespace Qt::StringLiterals;

namespace {

struct GroupSheet {
    using Record = ProductGroup;

    QString masterId;

    QString title() const { return Lang::get(u"menu_category"_s); }
    QString subTitle(bool empty) const
    {
        return empty ? Lang::get(u"no_menu_registered"_s) + u"\n"_s + Lang::get(u"click_add_menu_button_create"_s)
                     : Lang::get(u"change_order_press_hold_drag_row"_s);
    }
    // The height is the same with and without groups, so the argument is ignored; the category
    // sheet has a taller header when empty.
    int headerHeight(bool) const { return catalogueHeaderHeight; }
    bool sendsChooseOnlyDrag() const { return false; }
    ProductGroup newRecord() const { return {}; }
    QCoro::Task<MyResult> requestItems() const { return ProductGroup::requestItems(masterId); }
    static Parsed<QList<ProductGroup>> parse(const MyResult &result) { return dataToProductGroups(result); }
    static QCoro::Task<MyResult> requestUpdate(const ProductGroup &group) { return group.requestUpdate(); }
    QCoro::Task<DetailAnswer<ProductGroup>> openDetail(ProductGroup &group, bool isNew) const
    {
        // Only a new group is given the business id, as newRecord leaves the record blank.
        return productGroupDetailModal(group, isNew ? masterId : QString());
    }
};

}  // namespace

QCoro::Task<CatalogueChoice<ProductGroup>> productGroupsModal(QString masterId, QString selectedId,
                                                              bool hideSetting)
{
    const GroupSheet kind{masterId};
    return openCatalogueSheet(kind, std::move(selectedId), hideSetting);
}
