/*
 * Gives the shared catalogue sheet what is special to product categories: its texts, header
 * height, behaviour switches and requests. CategorySheet holds the business id and the optional
 * group id, and openCatalogueSheet works through its methods. Loading goes through
 * requestCategories, while adding and editing go on to the category detail sheet.
 */
#include "widgets/products/modals/productCategoriesModal.h"

#include "localize/lang.h"
#include "widgets/products/modals/productCategoryDetailModal.h"

using namespace Qt::StringLiterals;

namespace {

// An empty list keeps a taller header for its two-line note, also after categories are added.
constexpr int emptyCategoriesHeaderHeight = 120;

QCoro::Task<MyResult> requestCategories(QString masterId, std::optional<QString> groupId)
{
    // Without a group nothing is sent: the error is made here and reaches the sheet in the same
    // form as a failed request.
    if (!groupId) {
        co_return MyResult::error(u"Group ID is required."_s);
    }
    co_return co_await ProductCategory::requestItems(masterId, *groupId);
}

struct CategorySheet {
    using Record = ProductCategory;

    QString masterId;
    std::optional<QString> groupId;

    QString title() const { return Lang::get(u"product_category"_s); }
    QString subTitle(bool empty) const
    {
        return empty ? Lang::get(u"no_category_registered"_s) + u"\n"_s
                           + Lang::get(u"click_add_categiory_button_create"_s)
                     : Lang::get(u"change_order_press_hold_drag_row"_s);
    }
    int headerHeight(bool empty) const { return empty ? emptyCategoriesHeaderHeight : catalogueHeaderHeight; }
    bool sendsChooseOnlyDrag() const { return true; }
    bool choosesOnlyWithRows() const { return true; }
    bool growsToLargest() const { return true; }
    ProductCategory newRecord() const
    {
        ProductCategory category;
        // A new category belongs to the group whose list is open; without a group its group id is
        // empty.
        category.groupId = groupId.value_or(QString());
        return category;
    }
    QCoro::Task<MyResult> requestItems() const { return requestCategories(masterId, groupId); }
    static Parsed<QList<ProductCategory>> parse(const MyResult &result) { return dataToProductCategories(result); }
    static QCoro::Task<MyResult> requestUpdate(const ProductCategory &category) { return category.requestUpdate(); }
    static void adopt(ProductCategory &row, const ProductCategory &saved)
    {
        // Only the name and the order are taken from the saved record, so the row keeps its other
        // fields, whatever the answer held for them.
        row.name = saved.name;
        row.order = saved.order;
    }
    QCoro::Task<DetailAnswer<ProductCategory>> openDetail(ProductCategory &category, bool isNew) const
    {
        // The business id goes along only for a new category, which is created for it. An existing
        // one gets an empty id.
        return productCategoryDetailModal(category, isNew ? masterId : QString());
    }
};

}  // namespace

QCoro::Task<CatalogueChoice<ProductCategory>> productCategoriesModal(QString masterId, std::optional<QString> groupId,
                                                                     QString selectedId, bool hideSetting)
{
    const CategorySheet kind{masterId, groupId};
    return openCatalogueSheet(kind, std::move(selectedId), hideSetting);
}
