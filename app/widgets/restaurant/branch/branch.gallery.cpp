// The branch page, its location picker and its sheets, on the sandbox owner's demo business.

#include "galleryEntry.h"
#include "galleryScene.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "sandbox.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/restaurant/branch/branchWidget.h"
#include "widgets/restaurant/branch/mapPickerScreen.h"
#include "widgets/restaurant/branch/modals/branchMoreModal.h"
#include "widgets/restaurant/branch/modals/branchesModal.h"
#include "widgets/restaurant/branch/modals/floorDetailModal.h"
#include "widgets/restaurant/branch/modals/floorsModal.h"
#include "widgets/restaurant/branch/modals/tableNoRangeModal.h"

using namespace Qt::StringLiterals;

namespace {

// The owner's setup shared by the entries below.
constexpr GallerySetup ownerSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

QString dineInId(GalleryScene &scene)
{
    return scene.sandbox().world().business.dineIn[u"id"_s].toString();
}

// Returns the shared record itself, not a copy, so an editor built on it works on the branch the
// business list holds.
std::shared_ptr<Branch> heldDineIn(GalleryScene &scene)
{
    // This has to run first: the default business is dereferenced on the next line.
    holdOwnerMasters(scene);
    for (const std::shared_ptr<Branch> &branch : scene.provider()->defaultMaster()->branches) {
        if (branch->id == dineInId(scene)) {
            return branch;
        }
    }
    // A blank branch stands in when the id is not found, so callers can dereference the result
    // without a null check.
    return std::make_shared<Branch>();
}

}  // namespace

KELM_GALLERY_ENTRY("branches-sheet", ownerSetup, [](GalleryScene &scene) {
    // Sets the sheet's options by hand, while the owner entry below takes the defaults.
    BranchesModalOptions options;
    options.isShowMenu = true;
    options.isShowCreateButton = false;
    options.isShowTimes = true;
    options.subTitle = scene.sandbox().world().business.name;
    scene.open(branchesModal(scene.sandbox().world().business.id, options, *scene.provider()));
})

KELM_GALLERY_ENTRY("branches-sheet-owner", ownerSetup, [](GalleryScene &scene) {
    holdOwnerMasters(scene);
    scene.open(branchesModal(scene.sandbox().world().business.id, BranchesModalOptions(), *scene.provider()));
})

KELM_GALLERY_ENTRY("branch-page", ownerSetup, [](GalleryScene &scene) {
    // The page looks its branch up in the provider's businesses when it is constructed, so they
    // are held before that.
    holdOwnerMasters(scene);
    scene.push(new BranchWidget(dineInId(scene), QString(), false, *scene.provider()));
})

KELM_GALLERY_ENTRY("branch-page-new", ownerSetup, [](GalleryScene &scene) {
    // A new branch has no id yet; the page needs the business id to know where it belongs.
    scene.push(new BranchWidget(QString(), scene.sandbox().world().business.id, true, *scene.provider()));
})

KELM_GALLERY_ENTRY("branch-floors-sheet", ownerSetup, [](GalleryScene &scene) {
    // The provider is the editor's parent, so the editor is not tied to the lifetime of the sheet
    // that uses it.
    auto *editor = new RecordEditor<Branch>(heldDineIn(scene), scene.provider());
    scene.open(floorsModal(editor));
})

KELM_GALLERY_ENTRY("branch-floor-sheet", ownerSetup, [](GalleryScene &scene) {
    const std::shared_ptr<Branch> branch = heldDineIn(scene);
    scene.open(floorDetailModal(branch->floor(), {}));
})

KELM_GALLERY_ENTRY("table-range-sheet", ownerSetup,
                   [](GalleryScene &scene) { scene.open(tableNoRangeModal(u"Ширээний дугаар"_s, u"1"_s, u"24"_s)); })

KELM_GALLERY_ENTRY("branch-more-sheet", ownerSetup, [](GalleryScene &scene) {
    scene.open(branchMoreModal(*heldDineIn(scene), *scene.provider()));
})

KELM_GALLERY_ENTRY("map-picker", ownerSetup, [](GalleryScene &scene) {
    // A start point is given here; the branch page passes none for a branch without a location.
    scene.open(openMapPicker(GeoPoint{47.918873, 106.917570}));
})
