// A business that has just come to the inventory: no group taken, no document, no balance and
// no count. Each screen says so and, where it can, what to do; the question before a count
// that would store its uncounted lines as 0.

#include "galleryScene.h"

#include "demoInventory.h"
#include "sandbox.h"

#include "components/dialogs/showYesNoDialog.h"
#include "components/screenState.h"
#include "inventory/inventoryLogin.h"
#include "inventory/inventoryProvider.h"
#include "inventory/models/iMaster.h"
#include "widgets/inventory/screens/balancePage.h"
#include "widgets/inventory/screens/inventoriesPage.h"
#include "widgets/inventory/screens/invoicesPage.h"
#include "widgets/inventory/screens/materialsPage.h"

using namespace Qt::StringLiterals;

namespace {

// The owner role goes with openNewStockPage, which signs in with the phone of the demo staff's
// owner.
const GallerySetup newStockSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

// A business new to the inventory service, with one branch and nothing else.
IMaster newStockBusiness(GalleryScene &scene)
{
    kelmtest::FakeInventoryService &service = scene.sandbox().inventoryService();
    const QString code = u"GALLERY-NEW"_s;
    // Looking the code up first lets a later scene on the same service reuse the business. The
    // branch is added only together with a new business, so a second call doesn't give it another
    // one.
    QString masterId = service.masterIdOf(code).value_or(QString());
    if (masterId.isEmpty()) {
        masterId = service.addMaster(u"Шинэ бизнес"_s, code);
        service.addBranch(masterId, u"Төв салбар"_s, u"GALLERY-NEW-1"_s);
    }
    return IMaster{masterId, u"Шинэ бизнес"_s, code, {}};
}

// Signs in, makes sure the business exists, fills a provider with it and its branches, then pushes
// the page that `make` builds. `make` is taken by value because the coroutine can suspend at the
// sign-in and go on after the caller's lambda is gone. `scene` is a bare pointer, so the scene
// must live until the task ends.
QCoro::Task<void> openNewStockPage(GalleryScene *scene, std::function<QWidget *(const IMaster &, InventoryProvider &)> make)
{
    const QString phone = scene->sandbox().world().staff.owner().phone;
    co_await InventoryLogin::authenticate(phone, QString::fromUtf8(sandbox::inventoryAdminPassword));
    const IMaster master = newStockBusiness(*scene);
    // The window is the parent, so the provider outlives this coroutine and is still there for the
    // page pushed at the end.
    auto *inventory = new InventoryProvider(scene->window());
    inventory->setMaster(master);
    // If the branches can't be read, the provider gets an empty list and the page opens all the
    // same.
    inventory->setIBranches(IBranch::fromJsonList(scene->sandbox().inventoryService().branches(master.oid)).valueOr({}));
    inventory->setDefaultBranch();
    scene->push(make(master, *inventory));
}

bool newStockLoaded(GalleryScene &scene)
{
    QWidget *top = scene.navigator()->top();
    const ScreenState *state = top ? top->findChild<ScreenState *>() : nullptr;
    // False while nothing is on top or the top page holds no ScreenState, so a wait that starts
    // before the push doesn't end early. Any phase other than loading ends it, a failed load
    // included.
    return state && state->phase() != ScreenState::Phase::loading;
}

}  // namespace

KELM_GALLERY_ENTRY("inventory-materials-empty", newStockSetup, [](GalleryScene &scene) {
    scene.open(openNewStockPage(&scene, [](const IMaster &master, InventoryProvider &) -> QWidget * {
        return new MaterialsPage(master);
    }));
    // The page is pushed only after the sign-in, so the scene waits until that page has left its
    // loading phase.
    scene.waitFor([&scene] { return newStockLoaded(scene); });
})
KELM_GALLERY_ENTRY("inventory-invoices-empty", newStockSetup, [](GalleryScene &scene) {
    scene.open(openNewStockPage(&scene, [](const IMaster &master, InventoryProvider &inventory) -> QWidget * {
        return new InvoicesPage(master, InvoiceType::purchase, inventory);
    }));
    scene.waitFor([&scene] { return newStockLoaded(scene); });
})
KELM_GALLERY_ENTRY("inventory-balance-empty", newStockSetup, [](GalleryScene &scene) {
    scene.open(openNewStockPage(&scene, [](const IMaster &master, InventoryProvider &inventory) -> QWidget * {
        return new BalancePage(master, false, std::nullopt, inventory);
    }));
    scene.waitFor([&scene] { return newStockLoaded(scene); });
})
KELM_GALLERY_ENTRY("inventory-counts-empty", newStockSetup, [](GalleryScene &scene) {
    scene.open(openNewStockPage(&scene, [](const IMaster &master, InventoryProvider &inventory) -> QWidget * {
        return new InventoriesPage(master, inventory);
    }));
    scene.waitFor([&scene] { return newStockLoaded(scene); });
})
KELM_GALLERY_ENTRY("inventory-count-uncounted-question", newStockSetup, [](GalleryScene &scene) {
    // The question stands alone here, worded for a count of 2: it needs no sign-in, business or
    // page beneath it, and so no wait for a load.
    scene.open(showYesNoDialog(BalancePage::uncountedQuestion(2)));
})
