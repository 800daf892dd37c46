// The settings page as each kind of device shows it (an owner's computer, a customer's signed
// out, and a kiosk's, opened from its ordering screen with the way back), and the member's
// profile it opens with the profile's two sheets: the new password's and the deletion's.

#include "galleryScene.h"

#include "core/utils.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "providers/themeChanger.h"
#include "widgets/profile/modals/profilePasswordModal.h"
#include "widgets/profile/profile.h"
#include "widgets/settings/settings.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {

// Signed in while `page` shows; the next entry starts signed out.
void signIn(GalleryScene &scene, QWidget *page, bool hasMaster)
{
    Utils::setToken(u"gallery-token"_s);
    Member member;
    member.id = u"m-gallery"_s;
    member.name = u"Данзан Батболд"_s;
    member.phone = u"99001122"_s;
    member.phoneConfirmed = true;
    member.mail = u"danzan@khangai.mn"_s;
    member.hasMaster = hasMaster;
    scene.provider()->setMember(member);
    QObject::connect(page, &QObject::destroyed, [] { Utils::setToken(QString()); });
}

void openSettings(GalleryScene &scene, bool signedIn, bool showBack)
{
    auto *page = new Settings(showBack, showBack ? scene.branchId() : QString(), *scene.provider(),
                              scene.deviceHub(), ThemeChanger::required());
    if (signedIn) {
        signIn(scene, page, true);
    }
    scene.push(page);
}

Profile *openProfile(GalleryScene &scene)
{
    auto *profile = new Profile(*scene.provider());
    signIn(scene, profile, false);
    scene.push(profile);
    return profile;
}

}  // namespace

KELM_GALLERY_ENTRY("settings-owner", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { openSettings(scene, true, false); })
KELM_GALLERY_ENTRY("settings-signed-out", {.mode = AppMode::user},
                   [](GalleryScene &scene) { openSettings(scene, false, false); })
KELM_GALLERY_ENTRY("settings-kiosk", {.mode = AppMode::kiosk, .members = true},
                   [](GalleryScene &scene) { openSettings(scene, true, true); })
KELM_GALLERY_ENTRY("profile", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { openProfile(scene); })
KELM_GALLERY_ENTRY("profile-password-sheet", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.open(profilePasswordModal()); })
KELM_GALLERY_ENTRY("profile-delete-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       Profile *profile = openProfile(scene);
                       scene.whenOpen([profile](QWidget *) {
                           if (QAbstractButton *remove = profile->deleteButton()) {
                               remove->click();
                           }
                       });
                   })
