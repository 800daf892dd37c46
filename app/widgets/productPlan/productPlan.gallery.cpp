// The demo branch's sale plan of today, and the sheet that changes one product's planned
// quantity, as a manager station opens them.

#include "galleryScene.h"

#include "components/buttons/nextButton.h"
#include "components/textfields/myTextField.h"

#include "widgets/productPlan/planUpdateModal.h"
#include "widgets/productPlan/productPlan.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("product-plan", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       auto *plan = new ProductPlan(scene.branchId());
                       scene.push(plan);
                       scene.waitFor([plan] { return !plan->isLoading(); });
                   })

namespace {

Product plannedProduct()
{
    Product product;
    product.id = u"gallery-product"_s;
    product.name = u"Цуйван"_s;
    product.planItemId = u"gallery-plan-item"_s;
    product.saleQty = 20;
    product.soldQty = 12;
    return product;
}

}  // namespace

KELM_GALLERY_ENTRY("plan-update-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) { scene.open(planUpdateModal(plannedProduct())); })

// A quantity of 0 saved: the field says why and the sheet stays.
KELM_GALLERY_ENTRY("plan-update-sheet-refused", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       scene.open(planUpdateModal(plannedProduct()));
                       scene.whenOpen([](QWidget *top) {
                           if (auto *field = top->findChild<MyTextField *>(u"calculatorEntry"_s)) {
                               field->setText(u"0"_s);
                           }
                           if (auto *save = top->findChild<NextButton *>(u"planSave"_s)) {
                               save->click();
                           }
                       });
                   })
