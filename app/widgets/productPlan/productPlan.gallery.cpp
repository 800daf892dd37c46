// The demo branch's sale plan of today, and the sheet that changes one product's planned
// quantity, as a manager station opens them.

#include "galleryScene.h"

#include "widgets/productPlan/planUpdateModal.h"
#include "widgets/productPlan/productPlan.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("product-plan", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       auto *plan = new ProductPlan(scene.branchId());
                       scene.push(plan);
                       scene.waitFor([plan] { return !plan->isLoading(); });
                   })

KELM_GALLERY_ENTRY("plan-update-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       Product product;
                       product.id = u"gallery-product"_s;
                       product.name = u"Цуйван"_s;
                       product.planItemId = u"gallery-plan-item"_s;
                       product.saleQty = 20;
                       product.soldQty = 12;
                       scene.open(planUpdateModal(product));
                   })
