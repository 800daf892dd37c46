// The category and adding-type sheets on the demo business's live catalogue.

#include "galleryScene.h"
#include "sandbox.h"

#include "widgets/products/modals/productCategoriesModal.h"
#include "widgets/products/modals/productCategoryDetailModal.h"
#include "widgets/products/modals/productTypeDetailModal.h"
#include "widgets/products/modals/productTypesModal.h"

using namespace Qt::StringLiterals;

namespace {

// The list sheets and the sheet for a new adding type take this id as their master id.
QString businessOf(GalleryScene &scene)
{
    return scene.sandbox().world().business.id;
}

// Takes the first group without a check, so the entries that use it rely on the demo catalogue
// having at least one.
QString firstGroupOf(GalleryScene &scene)
{
    return scene.sandbox().world().catalogue.groups.at(0)[u"id"_s].toString();
}

// The detail sheets edit the record they are given: these keep it while the sheet is open.
QCoro::Task<void> openCategoryDetail(ProductCategory category, QString masterId)
{
    co_await productCategoryDetailModal(category, masterId);
}

QCoro::Task<void> openTypeDetail(AddingType type, QString masterId)
{
    co_await productTypeDetailModal(type, masterId);
}

}  // namespace

KELM_GALLERY_ENTRY("product-categories-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The empty string is the selected id, so the list opens with no category
                       // chosen beforehand.
                       scene.open(productCategoriesModal(businessOf(scene), firstGroupOf(scene), QString()));
                   })
KELM_GALLERY_ENTRY("product-categories-sheet-choose", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The last argument is hideSetting: the same group as in the entry above,
                       // but opened only for choosing.
                       scene.open(productCategoriesModal(businessOf(scene), firstGroupOf(scene), QString(), true));
                   })
// A group without categories: the taller header with its two-line hint, no "choose".
KELM_GALLERY_ENTRY("product-categories-sheet-empty", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The made-up group id is still a value, so the request is really sent; an
                       // absent group would end in an error before that.
                       scene.open(productCategoriesModal(businessOf(scene), u"gallery-no-group"_s, QString()));
                   })
KELM_GALLERY_ENTRY("product-category-detail-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The record is filled by hand and not loaded, so the sheet shows the same
                       // name and rank whatever the live catalogue holds. Its id is not empty,
                       // which makes it an existing category, so no master id is needed.
                       ProductCategory category;
                       category.id = u"gallery-category"_s;
                       category.name = u"Шөл"_s;
                       category.order = 1;
                       scene.open(openCategoryDetail(category, QString()));
                   })
KELM_GALLERY_ENTRY("product-types-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(productTypesModal(businessOf(scene), QString())); })
KELM_GALLERY_ENTRY("product-type-detail-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // Also filled by hand, with a minimum of one choice and several allowed, so
                       // these settings can be seen with values set.
                       AddingType type;
                       type.id = u"gallery-type"_s;
                       type.name = u"Сүмс"_s;
                       type.minSelect = 1;
                       type.isMultiple = true;
                       // A type with an id goes with an empty master id here; the entry for a new
                       // type turns both round, with a default record and the demo business's id.
                       scene.open(openTypeDetail(type, QString()));
                   })
KELM_GALLERY_ENTRY("product-type-detail-sheet-new", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(openTypeDetail(AddingType(), businessOf(scene))); })
