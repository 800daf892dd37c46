// The stock screens on the demo business's inventory: a kind's documents, a stored document,
// a new one (also with the warning a save without quantities gives), the balance, a count
// being taken, the count history and a material's movements.

#include "galleryScene.h"

#include "demoInventory.h"
#include "sandbox.h"

#include "components/screenState.h"
#include "core/navigator.h"
#include "inventory/inventoryLogin.h"
#include "inventory/inventoryProvider.h"
#include "inventory/models/iMaster.h"
#include "widgets/inventory/screens/balancePage.h"
#include "widgets/inventory/screens/inventoriesPage.h"
#include "widgets/inventory/screens/invoicePage.h"
#include "widgets/inventory/screens/invoicesPage.h"
#include "widgets/inventory/shared/toast.h"
#include "widgets/inventory/widgets/invoiceItemDetailDialog.h"
#include "widgets/inventory/widgets/stockLines.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// Shared by all the entries below; the owner role goes with the sign-in helpers, which log in with
// the owner's phone.
const GallerySetup stockSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

// Builds the business record from two sources: the id comes from the fake service, looked up by
// the business code, while name and code come from the sandbox world. A code the service does not
// know gives an empty id, not a failure.
IMaster stockMaster(GalleryScene &scene)
{
    kelmtest::FakeInventoryService &service = scene.sandbox().inventoryService();
    const QString code = scene.sandbox().world().business.code;
    return IMaster{service.masterIdOf(code).value_or(QString()), scene.sandbox().world().business.name, code, {}};
}

// The module's holder as the home leaves it: the business, its branches, the first chosen.
InventoryProvider &stockInventory(GalleryScene &scene)
{
    // Nothing here deletes the provider. It is created with the scene's window and handed back by
    // reference, so a page can go on using it after this function returns.
    auto *inventory = new InventoryProvider(scene.window());
    const IMaster master = stockMaster(scene);
    inventory->setMaster(master);
    // The branches go in before setDefaultBranch(), which has nothing to choose from until then. A
    // list that cannot be read becomes an empty one.
    inventory->setIBranches(
        IBranch::fromJsonList(scene.sandbox().inventoryService().branches(master.oid)).valueOr({}));
    inventory->setDefaultBranch();
    return *inventory;
}

// Signs in, then builds the provider and the page and pushes it. `make` is taken by value so that
// the coroutine still holds it after the wait; the scene is a bare pointer and must outlive the
// whole run.
QCoro::Task<void> openStockPage(GalleryScene *scene, std::function<QWidget *(InventoryProvider &)> make)
{
    const QString phone = scene->sandbox().world().staff.owner().phone;
    // The sign-in is awaited before `make` is called, so whatever a page requests while it is
    // being built comes after the login.
    co_await InventoryLogin::authenticate(phone, QString::fromUtf8(sandbox::inventoryAdminPassword));
    scene->push(make(stockInventory(*scene)));
}

// Reads the document at index 0 of the fake stock. One that cannot be parsed gives a
// default-constructed IInvoice, so the page still gets a value.
IInvoice firstStoredInvoice(GalleryScene &scene)
{
    const QJsonObject stored = scene.sandbox().inventoryService().stock().invoice(0);
    return IInvoice::fromJson(stored).valueOr(IInvoice());
}

// Wait condition for the document list and the count history. Until the sign-in ends and the page
// is pushed, the cast gives null and the answer is false. After that, any phase but loading ends
// the wait, whatever the load brought.
bool stockListLoaded(GalleryScene &scene)
{
    auto *page = qobject_cast<StockListPage *>(scene.navigator()->top());
    return page && page->state()->phase() != ScreenState::Phase::loading;
}

// The same condition for BalancePage, which serves the balance and both count entries.
bool balanceLoaded(GalleryScene &scene)
{
    auto *page = qobject_cast<BalancePage *>(scene.navigator()->top());
    return page && page->state()->phase() != ScreenState::Phase::loading;
}

// Signs in like openStockPage(), but pushes no page itself: materialMovements::open() takes the
// material and the provider and does the opening.
QCoro::Task<void> openMovements(GalleryScene *scene)
{
    const QString phone = scene->sandbox().world().staff.owner().phone;
    co_await InventoryLogin::authenticate(phone, QString::fromUtf8(sandbox::inventoryAdminPassword));
    const IMaster master = stockMaster(*scene);
    const QList<IMaterial> materials =
        IMaterial::fromListJson(scene->sandbox().inventoryService().catalogue().materialsOf(master.oid)).valueOr({});
    IMaterial followed;
    // The first material for which isTaken() holds is followed: with answers no, yes, yes it is
    // the second. When none is taken, `followed` stays default-constructed.
    for (const IMaterial &material : materials) {
        if (material.isTaken()) {
            followed = material;
            break;
        }
    }
    co_await materialMovements::open(followed, std::nullopt, stockInventory(*scene));
}

}  // namespace

KELM_GALLERY_ENTRY("inventory-invoices", stockSetup, [](GalleryScene &scene) {
    // The inner lambda runs only after the sign-in, long after this entry's function may have
    // returned. It therefore captures the scene itself, which lives on, and no local variable.
    scene.open(openStockPage(&scene, [&scene](InventoryProvider &inventory) -> QWidget * {
        return new InvoicesPage(stockMaster(scene), InvoiceType::purchase, inventory);
    }));
    // The condition is registered after the opening has been started; the page need not be on the
    // navigator yet, since the condition answers false until it is.
    scene.waitFor([&scene] { return stockListLoaded(scene); });
})
KELM_GALLERY_ENTRY("inventory-invoice", stockSetup, [](GalleryScene &scene) {
    scene.open(openStockPage(&scene, [&scene](InventoryProvider &inventory) -> QWidget * {
        // The stored document is read when the page is built and is passed in whole. This entry
        // sets no wait condition.
        return new InvoicePage(InvoiceType::purchase, stockMaster(scene), {}, firstStoredInvoice(scene), inventory);
    }));
})
KELM_GALLERY_ENTRY("inventory-invoice-new", stockSetup, [](GalleryScene &scene) {
    scene.open(openStockPage(&scene, [&scene](InventoryProvider &inventory) -> QWidget * {
        // std::nullopt in the place of a stored document is what makes this a new one; compare the
        // entry above, which passes firstStoredInvoice().
        return new InvoicePage(InvoiceType::sale, stockMaster(scene), {}, std::nullopt, inventory);
    }));
    // The null check covers the time before the page is pushed, when the top of the navigator is
    // something else or nothing of this type.
    scene.waitFor([&scene] {
        auto *page = qobject_cast<InvoicePage *>(scene.navigator()->top());
        return page && page->isLoaded();
    });
})
// The module's short warning over a new document, held while the picture is taken.
KELM_GALLERY_ENTRY("inventory-toast", stockSetup, [](GalleryScene &scene) {
    scene.open(openStockPage(&scene, [&scene](InventoryProvider &inventory) -> QWidget * {
        return new InvoicePage(InvoiceType::sale, stockMaster(scene), {}, std::nullopt, inventory);
    }));
    scene.waitFor([&scene] {
        auto *page = qobject_cast<InvoicePage *>(scene.navigator()->top());
        return page && page->isLoaded();
    });
    scene.whenOpen([](QWidget *top) {
        // The toast duration is one setting outside this scene, so the usual value is kept here to
        // be put back later.
        const std::chrono::milliseconds usual = toast::duration();
        // Has to come before showToast(), so that the long duration is already in force when the
        // message appears.
        toast::setDuration(std::chrono::minutes(1));
        // Restores the duration when the page goes away; without it, scenes opened later in the
        // same process would keep the one-minute toast. `usual` is captured by value because this
        // callback has long ended by then.
        QObject::connect(top, &QObject::destroyed, [usual] { toast::setDuration(usual); });
        toast::showToast(u"Материалын тоо болон хэмжээг шалгана уу."_s, top);
    });
})
KELM_GALLERY_ENTRY("inventory-balance", stockSetup, [](GalleryScene &scene) {
    scene.open(openStockPage(&scene, [&scene](InventoryProvider &inventory) -> QWidget * {
        // The second argument separates the two uses of BalancePage: false shows the balance, true
        // in the entries below takes a count.
        return new BalancePage(stockMaster(scene), false, std::nullopt, inventory);
    }));
    scene.waitFor([&scene] { return balanceLoaded(scene); });
})
KELM_GALLERY_ENTRY("inventory-count", stockSetup, [](GalleryScene &scene) {
    scene.open(openStockPage(&scene, [&scene](InventoryProvider &inventory) -> QWidget * {
        return new BalancePage(stockMaster(scene), true, std::nullopt, inventory);
    }));
    scene.waitFor([&scene] { return balanceLoaded(scene); });
})
// A quantity being typed: the one field over its painted row.
KELM_GALLERY_ENTRY("inventory-count-typing", stockSetup, [](GalleryScene &scene) {
    scene.open(openStockPage(&scene, [&scene](InventoryProvider &inventory) -> QWidget * {
        return new BalancePage(stockMaster(scene), true, std::nullopt, inventory);
    }));
    scene.waitFor([&scene] { return balanceLoaded(scene); });
    scene.whenOpen([](QWidget *top) {
        auto *page = qobject_cast<BalancePage *>(top);
        // Row 0 exists only when the balance has lines. With an empty one no field is opened and
        // the page is shown as it is.
        if (page && page->linesModel()->rowCount() > 0) {
            // Activates the quantity part of the first line, which puts the editing field over
            // that row.
            page->linesView()->activate(0, StockLinesView::Part::qty);
        }
    });
})
KELM_GALLERY_ENTRY("inventory-counts", stockSetup, [](GalleryScene &scene) {
    scene.open(openStockPage(&scene, [&scene](InventoryProvider &inventory) -> QWidget * {
        return new InventoriesPage(stockMaster(scene), inventory);
    }));
    scene.waitFor([&scene] { return stockListLoaded(scene); });
})
KELM_GALLERY_ENTRY("inventory-movements", stockSetup, [](GalleryScene &scene) { scene.open(openMovements(&scene)); })
