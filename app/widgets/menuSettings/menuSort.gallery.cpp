// The menu ordering page on the sandbox owner's dine-in branch, without and with its tutorial.

#include "core/preferences.h"
#include "galleryEntry.h"
#include "galleryScene.h"
#include "sandbox.h"
#include "widgets/menuSettings/menuSortSettings.h"

using namespace Qt::StringLiterals;

namespace {

constexpr GallerySetup sortSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

// Writes the preference before the page is made and in both directions, so the outcome doesn't
// depend on which entry ran earlier.
MenuSortSettings *sortPage(GalleryScene &scene, bool tutorialSeen)
{
    Preferences::instance().setBool(u"menuSortTutorialSeen"_s, tutorialSeen);
    const sandbox::DemoWorld &world = scene.sandbox().world();
    // The branch id comes first and the business id second; both are strings, so the compiler
    // won't notice a swap.
    return new MenuSortSettings(world.business.dineIn[u"id"_s].toString(), world.business.id, *scene.provider());
}

}  // namespace

KELM_GALLERY_ENTRY("menu-sort", sortSetup, [](GalleryScene &scene) {
    scene.push(sortPage(scene, true));
})

KELM_GALLERY_ENTRY("menu-sort-tutorial", sortSetup, [](GalleryScene &scene) {
    MenuSortSettings *page = sortPage(scene, false);
    scene.push(page);
    // Called only after the push, when the page has been handed to the scene.
    page->openTutorial();
})
