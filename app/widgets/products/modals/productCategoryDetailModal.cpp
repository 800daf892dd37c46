/*
 * Gives the shared detail sheet its category parts: the texts, the tiles for name and rank, and
 * the create, update and delete requests. CategoryDetail has no state of its own, so what is
 * edited lives in the caller's category, which must exist until the sheet has finished.
 */
#include "widgets/products/modals/productCategoryDetailModal.h"

#include "components/icons/icons.h"

using namespace Qt::StringLiterals;

namespace {

struct CategoryDetail {
    using Record = ProductCategory;

    static inline const QString newTitleKey = u"add_new_category"_s;
    static inline const QString deleteNoteKey = u"any_delete_category"_s;

    QList<DetailTile> tiles(ProductCategory &category, const DetailEdits &edits) const
    {
        // The tiles are built from the category's present values, with the rank turned into text,
        // so 2 is shown as "2".
        return {detailTile(Icons::pencil, Lang::get(u"name"_s), category.name,
                           edits.text(category.name, u"category_name"_s)),
                detailTile(Icons::sort, Lang::get(u"rank"_s), QString::number(category.order),
                           edits.whole(category.order, u"rank"_s))};
    }
    static Parsed<ProductCategory> parse(const MyResult &result) { return dataToProductCategory(result); }
    static QCoro::Task<MyResult> requestCreate(const ProductCategory &category, const QString &masterId)
    {
        // Only creating needs the business id; updating and deleting work from the category alone.
        return category.requestCreate(masterId);
    }
    static QCoro::Task<MyResult> requestUpdate(const ProductCategory &category) { return category.requestUpdate(); }
    static QCoro::Task<MyResult> requestDelete(const ProductCategory &category) { return category.requestDelete(); }
};

}  // namespace

QCoro::Task<DetailAnswer<ProductCategory>> productCategoryDetailModal(ProductCategory &category, QString masterId)
{
    return openCatalogueDetail(CategoryDetail(), category, std::move(masterId));
}
