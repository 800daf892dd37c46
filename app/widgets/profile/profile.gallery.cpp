// The member's profile, as the settings page opens it, with its two sheets: the new password's
// and the deletion's.

#include "galleryScene.h"

#include "providers/dataProvider.h"
#include "widgets/common/ownerGallery.h"
#include "widgets/profile/modals/profilePasswordModal.h"
#include "widgets/profile/profile.h"

#include <QAbstractButton>

namespace {

// Builds the page before signing in, because signInMember() takes the page as an argument, and
// pushes it last. The page is returned so that an entry can go on to act on it.
Profile *openProfile(GalleryScene &scene)
{
    auto *profile = new Profile(*scene.provider());
    signInMember(scene, profile, false);
    scene.push(profile);
    return profile;
}

}  // namespace

KELM_GALLERY_ENTRY("profile", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { openProfile(scene); })
KELM_GALLERY_ENTRY("profile-password-sheet", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.open(profilePasswordModal()); })
KELM_GALLERY_ENTRY("profile-delete-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       Profile *profile = openProfile(scene);
                       // The deletion sheet is reached by pressing the page's own button, so the
                       // click has to wait until the scene calls back. The button is null outside
                       // the user mode, hence the check before the click.
                       scene.whenOpen([profile](QWidget *) {
                           if (QAbstractButton *remove = profile->deleteButton()) {
                               remove->click();
                           }
                       });
                   })
