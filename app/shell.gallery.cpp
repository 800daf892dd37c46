// The shell's screens: the root with its pages (a customer's device with the bottom bar, also
// on its notifications, whose last lines must scroll clear of the bar), the
// splash, the no-internet screen, the stand-ins of the pages that have not landed (the
// manager's stand-in with the screens it opens), the service screens the settings open,
// the amount dialogs of the card-terminal test, the business switcher sheet and the branches
// sheet of a business.

#include "galleryScene.h"
#include "sandbox.h"
#include "widgets/common/ownerGallery.h"

#include "models/branch.h"
#include "models/member.h"
#include "my_app.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"
#include "shell/pageFactory.h"
#include "widgets/androidPrinter/androidPrinter.h"
#include "widgets/noInternet/noInternet.h"
#include "widgets/settings/dtbAndroidEx.h"
#include "widgets/splash/splashWidget.h"

#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"
#include "components/buttons/button.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

// The splash's pauses before it hands over are for people; the shell's picture is of the pages.
KELM_GALLERY_ENTRY("shell", {.mode = AppMode::user, .role = sandbox::DemoRole::owner}, [](GalleryScene &scene) {
    SplashWidget::setFinishPause(std::chrono::milliseconds(0));
    auto *shell = new MyApp(scene.deviceHub(), scene.provider(), SplashProvider::current());
    scene.push(shell);
    scene.waitFor([shell] { return shell->showing() == MyApp::Showing::pages; });
})
// The owner signed in, on the notifications page: the bar floats over its foot.
KELM_GALLERY_ENTRY("shell-notifications", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       SplashWidget::setFinishPause(std::chrono::milliseconds(0));
                       signInOwner(scene);
                       Member owner;
                       owner.id = u"m-gallery-owner"_s;
                       owner.name = u"Данзан Батболд"_s;
                       owner.hasMaster = true;
                       scene.provider()->setMember(owner);
                       auto *shell = new MyApp(scene.deviceHub(), scene.provider(), SplashProvider::current());
                       scene.push(shell);
                       const auto notificationsIndex = [shell] {
                           return int(shell->pageKinds().indexOf(PageKind::notifications));
                       };
                       // The owner's five pages once the member is read, then the tap on its bar.
                       scene.waitFor([shell] {
                           return shell->showing() == MyApp::Showing::pages
                                  && shell->pageKinds().contains(PageKind::restaurantWidget);
                       });
                       scene.whenOpen([shell, notificationsIndex](QWidget *) {
                           const int index = notificationsIndex();
                           if (index >= 0 && index < shell->bottomBar()->items().size()) {
                               shell->bottomBar()->items().at(index)->tap();
                           }
                       });
                   })
// The splash as it waits: it does not hand over while the picture is taken.
KELM_GALLERY_ENTRY("splash", {.mode = AppMode::kiosk}, [](GalleryScene &scene) {
    SplashWidget::setFinishPause(std::chrono::minutes(1));
    scene.push(new SplashWidget(SplashProvider::required(), *scene.deviceHub()));
})
KELM_GALLERY_ENTRY("no-internet", {},
                   [](GalleryScene &scene) { scene.push(new NoInternet(*scene.deviceHub())); })
KELM_GALLERY_ENTRY("page-manager", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager, .members = true},
                   [](GalleryScene &scene) { scene.push(createPage(PageKind::managerWidget)); })
KELM_GALLERY_ENTRY("printer-test", {.mode = AppMode::manager}, [](GalleryScene &scene) { scene.push(new AndroidPrinter); })
KELM_GALLERY_ENTRY("terminal-test", {.mode = AppMode::manager}, [](GalleryScene &scene) { scene.push(new DTBAndroidEx); })

namespace {

// The terminal test with the dialog its button `title` opens.
void openTerminalDialog(GalleryScene &scene, const QString &title)
{
    scene.push(new DTBAndroidEx);
    scene.whenOpen([title](QWidget *top) {
        for (Button *button : top->findChildren<Button *>()) {
            if (button->text() == title) {
                button->click();
                return;
            }
        }
    });
}

}  // namespace

KELM_GALLERY_ENTRY("terminal-test-amount", {.mode = AppMode::manager},
                   [](GalleryScene &scene) { openTerminalDialog(scene, u"Sale"_s); })
KELM_GALLERY_ENTRY("terminal-test-token", {.mode = AppMode::manager},
                   [](GalleryScene &scene) { openTerminalDialog(scene, u"Pass Cpm Sale"_s); })
KELM_GALLERY_ENTRY("business-switcher-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       signInOwner(scene);
                       scene.open(scene.navigator()->pushSheet(createPage(PageKind::restaurantsModel)));
                   })
