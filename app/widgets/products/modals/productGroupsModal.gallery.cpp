// The product group sheets on the demo business's live catalogue.

#include "galleryScene.h"
#include "sandbox.h"

#include "widgets/products/modals/productGroupDetailModal.h"
#include "widgets/products/modals/productGroupsModal.h"

using namespace Qt::StringLiterals;

namespace {

QString demoBusinessId(GalleryScene &scene)
{
    return scene.sandbox().world().business.id;
}

// The detail sheet edits the group it is given: this keeps it while the sheet is open.
QCoro::Task<void> openGroupDetail(ProductGroup group, QString masterId)
{
    co_await productGroupDetailModal(group, masterId);
}

}  // namespace

// The first group selected, so the header shows its edit button.
KELM_GALLERY_ENTRY("product-groups-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       const QString first = scene.sandbox().world().catalogue.groups.at(0)[u"id"_s].toString();
                       scene.open(productGroupsModal(demoBusinessId(scene), first));
                   })
KELM_GALLERY_ENTRY("product-groups-sheet-choose", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(productGroupsModal(demoBusinessId(scene), QString(), true)); })
KELM_GALLERY_ENTRY("product-group-detail-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ProductGroup group;
                       group.id = u"gallery-group"_s;
                       group.name = u"Үндсэн хоол"_s;
                       group.order = 2;
                       scene.open(openGroupDetail(group, QString()));
                   })
KELM_GALLERY_ENTRY("product-group-detail-sheet-new", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(openGroupDetail(ProductGroup(), demoBusinessId(scene))); })
// A business without groups: the two-line hint under the title and the empty note.
KELM_GALLERY_ENTRY("product-groups-sheet-empty", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(productGroupsModal(u"gallery-no-groups"_s, QString())); })
