// The member's profile and its two sheets: the new password's, and the deletion's password.

#include "galleryScene.h"

#include "core/utils.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "widgets/profile/modals/profilePasswordModal.h"
#include "widgets/profile/profile.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {

Profile *openProfile(GalleryScene &scene)
{
    Utils::setToken(u"gallery-token"_s);
    Member member;
    member.id = u"m-gallery"_s;
    member.name = u"Данзан Батболд"_s;
    member.phone = u"99001122"_s;
    member.phoneConfirmed = true;
    member.mail = u"danzan@khangai.mn"_s;
    scene.provider()->setMember(member);
    auto *profile = new Profile(*scene.provider());
    QObject::connect(profile, &QObject::destroyed, [] { Utils::setToken(QString()); });
    scene.push(profile);
    return profile;
}

}  // namespace

KELM_GALLERY_ENTRY("profile", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { openProfile(scene); })
KELM_GALLERY_ENTRY("profile-password-sheet", {.mode = AppMode::user}, [](GalleryScene &scene) {
    scene.open(profilePasswordModal());
})
KELM_GALLERY_ENTRY("profile-delete-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       Profile *profile = openProfile(scene);
                       scene.whenOpen([profile](QWidget *) {
                           if (QAbstractButton *remove = profile->deleteButton()) {
                               remove->click();
                           }
                       });
                   })
