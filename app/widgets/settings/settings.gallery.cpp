// The settings page as each kind of device shows it: an owner's computer, a customer's signed
// out, and a kiosk's (opened from its ordering screen, with the way back).

#include "galleryScene.h"

#include "core/utils.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "providers/themeChanger.h"
#include "widgets/settings/settings.h"

using namespace Qt::StringLiterals;

namespace {

// Signed in while the page shows; the next entry starts signed out.
void signIn(GalleryScene &scene, QWidget *page, bool hasMaster)
{
    Utils::setToken(u"gallery-token"_s);
    Member member;
    member.id = u"m-gallery"_s;
    member.name = u"Данзан Батболд"_s;
    member.phone = u"99001122"_s;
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

}  // namespace

KELM_GALLERY_ENTRY("settings-owner", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { openSettings(scene, true, false); })
KELM_GALLERY_ENTRY("settings-signed-out", {.mode = AppMode::user},
                   [](GalleryScene &scene) { openSettings(scene, false, false); })
KELM_GALLERY_ENTRY("settings-kiosk", {.mode = AppMode::kiosk, .members = true},
                   [](GalleryScene &scene) { openSettings(scene, true, true); })
