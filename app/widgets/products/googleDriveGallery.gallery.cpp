// The drive picture gallery, signed out and signed in (the gallery plays the browser against
// the sandbox's drive), a folder, and the full view.

#include "galleryScene.h"
#include "sandbox.h"

#include "components/screenState.h"
#include "core/config.h"
#include "core/navigator.h"
#include "services/driveAuth.h"
#include "support/fakeDrive.h"
#include "widgets/products/driveGrid.h"
#include "widgets/products/driveTile.h"
#include "widgets/products/fullImageScreen.h"
#include "widgets/products/googleDriveGallery.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {

// Null when the top page is missing or of another class, so a check that runs during a page change
// has to test the result.
GoogleDriveGallery *galleryOf(QWidget *top)
{
    return qobject_cast<GoogleDriveGallery *>(top);
}

// Signed in through the played browser, then `folder` opened (none: the root).
void signedInDrive(GalleryScene &scene, const QString &folder)
{
    // The opener below keeps this raw pointer beyond the call, so the sandbox's world has to
    // outlive the sign-in it plays.
    kelmtest::FakeDrive *drive = &scene.sandbox().world().drive;
    DriveAuth::setBrowserOpener([drive](const QUrl &url) { drive->playBrowser(url); });
    scene.open(GoogleDriveGallery::open(GoogleDriveGallery::rootFolderId()));
    // The check below runs repeatedly and its by-value captures are read-only, so the flag lives
    // on the heap, where one run can leave its mark for the next.
    auto clicked = std::make_shared<bool>(false);
    // Taps the sign-in button once, as the owner would, then waits for the listing.
    scene.waitFor([&scene, folder, clicked] {
        GoogleDriveGallery *gallery = galleryOf(scene.navigator()->top());
        if (gallery && !gallery->auth()->isSignedIn() && !*clicked) {
            if (auto *button = gallery->findChild<QAbstractButton *>(u"drive-sign-in"_s)) {
                *clicked = true;
                button->click();
            }
            return false;
        }
        // Being signed in is not enough: the tiles are read only once the listing has reached its
        // content phase.
        if (!gallery || !gallery->auth()->isSignedIn() || gallery->state()->phase() != ScreenState::Phase::content) {
            return false;
        }
        // A path of one entry is the root. For `Хоол` the first ready pass clicks the matching
        // tile and reports unfinished; a later pass finds a longer path and goes on to the
        // thumbnails.
        if (!folder.isEmpty() && gallery->path().size() == 1) {
            for (DriveTile *tile : gallery->grid()->tiles()) {
                if (tile->text() == folder) {
                    tile->click();
                }
            }
            return false;
        }
        // One unsettled thumbnail holds the scene back; a grid without tiles passes at once.
        for (DriveTile *tile : gallery->grid()->tiles()) {
            if (!tile->thumbnailSettled()) {
                return false;
            }
        }
        return true;
    });
}

}  // namespace

// Opens the page without tapping sign-in and without waiting for a listing, since none comes while
// signed out.
KELM_GALLERY_ENTRY("drive-gallery-signed-out", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       scene.open(GoogleDriveGallery::open(GoogleDriveGallery::rootFolderId()));
                   })
KELM_GALLERY_ENTRY("drive-gallery", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { signedInDrive(scene, QString()); })
KELM_GALLERY_ENTRY("drive-gallery-folder", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { signedInDrive(scene, u"Хоол"_s); })
KELM_GALLERY_ENTRY("drive-full-image", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       const QString preview = Config::current().driveWebBase + u"uc?id=drive-dish-0"_s;
                       auto *screen = new FullImageScreen(preview, u"Бууз.png"_s, u"drive-dish-0"_s, nullptr, false);
                       scene.push(screen);
                       // The check holds a raw pointer, so the screen has to stay alive until its
                       // preview settles.
                       scene.waitFor([screen] { return screen->previewSettled(); });
                   })
