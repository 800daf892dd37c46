// The manager's two day summaries on the demo branch's sales of today, one with a category
// chosen, and the category sheet.

#include "galleryScene.h"

#include "widgets/manager/managerSalePayments.h"
#include "widgets/manager/managerSaleProducts.h"

#include <QTimer>

using namespace Qt::StringLiterals;

// Both summaries open on the scene's own branch and load their day themselves.
KELM_GALLERY_ENTRY("manager-sale-payments", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) { scene.push(new ManagerSalePayments(scene.branchId())); })
KELM_GALLERY_ENTRY("manager-sale-products", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) { scene.push(new ManagerSaleProducts(scene.branchId())); })
KELM_GALLERY_ENTRY("manager-sale-products-filtered", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       auto *page = new ManagerSaleProducts(scene.branchId());
                       scene.push(page);
                       // The products arrive only after the page's request has been answered, and
                       // first(1) below needs a list with at least one category.
                       scene.waitFor([page] { return !page->products().isEmpty(); });
                       scene.whenOpen([page](QWidget *) {
                           // Chooses the first category alone, so the list is shown filtered.
                           page->setSelectedCategories(saleProducts::allCategories(page->products()).first(1));
                       });
                   })
KELM_GALLERY_ENTRY("manager-sale-category-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       // The sheet is opened directly with four fixed names, the second of them
                       // already chosen. It needs no page and no loaded sales, so the picture does
                       // not depend on the demo data.
                       scene.open(saleCategoryFilterSheet({u"Хоол"_s, u"Ундаа"_s, u"Амттан"_s, u"-"_s}, {u"Ундаа"_s}));
                   })
