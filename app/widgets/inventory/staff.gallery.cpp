// The inventory's administration on the demo business: the branches (one card open, and the
// unregistered page), the people (both pages), the people picker of a branch, the employee
// sheet, and the recipe cards (a card open, and the unregistered menu products).

#include "galleryScene.h"

#include "demoInventory.h"
#include "sandbox.h"

#include "components/screenState.h"
#include "components/tiles/defaultTileGrouped.h"
#include "inventory/inventoryLogin.h"
#include "inventory/inventoryProvider.h"
#include "inventory/models/iMaster.h"
#include "models/master.h"
#include "widgets/inventory/screens/branchPage.h"
#include "widgets/inventory/screens/employeesPage.h"
#include "widgets/inventory/screens/productsPage.h"
#include "widgets/inventory/shared/pageControllerItem.h"
#include "widgets/inventory/widgets/iEmployeeModal.h"
#include "widgets/inventory/widgets/inventoryRows.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// Shared by the entries below; the owner's role goes with the coroutines here, which log in to the
// inventory with the owner's phone.
const GallerySetup staffGallerySetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

// Describes the demo business as the inventory knows it: the id is looked up in the fake service
// by the business code, while name and code come from the sandbox's world. A code the service does
// not know gives an empty id.
IMaster staffGalleryMaster(GalleryScene &scene)
{
    kelmtest::FakeInventoryService &service = scene.sandbox().inventoryService();
    const QString code = scene.sandbox().world().business.code;
    return IMaster{service.masterIdOf(code).value_or(QString()), scene.sandbox().world().business.name, code, {}};
}

// The same business as the main app knows it, with the world's own id instead of the inventory
// service's. Only id, code and name are set; the rest of Master keeps its defaults.
std::shared_ptr<Master> staffGalleryMain(GalleryScene &scene)
{
    auto main = std::make_shared<Master>();
    main->id = scene.sandbox().world().business.id;
    main->code = scene.sandbox().world().business.code;
    main->name = scene.sandbox().world().business.name;
    return main;
}

// Logs in to the inventory, then makes the page and pushes it. `make` is a factory and not a
// finished widget, so the page's constructor runs only after authenticate has come back.
QCoro::Task<void> openStaffGalleryPage(GalleryScene *scene, std::function<QWidget *()> make)
{
    const QString phone = scene->sandbox().world().staff.owner().phone;
    co_await InventoryLogin::authenticate(phone, QString::fromUtf8(sandbox::inventoryAdminPassword));
    scene->push(make());
}

// The condition the entries wait on: the top page is a `Page` and has left its loading phase. Any
// other phase counts as loaded.
template <typename Page>
bool staffGalleryLoaded(GalleryScene &scene)
{
    // Until the page is pushed, the top is another widget or none; the cast gives null for both,
    // and the answer is false.
    auto *page = qobject_cast<Page *>(scene.navigator()->top());
    return page && page->state()->phase() != ScreenState::Phase::loading;
}

// Opens the first card of a list of cards.
void openFirstCard(InventoryCardsView *cards)
{
    // record(0) needs a row, so an empty list is left as it is; the card is checked too, in case
    // the view has none for that id.
    if (cards->cardsModel()->rowCount() > 0) {
        if (DefaultTileGrouped *card = cards->card(cards->cardsModel()->record(0).id)) {
            card->setExpanded(true);
        }
    }
}

// Shows the employee sheet for the last person the fake service lists. It logs in like
// openStaffGalleryPage, but pushes no page: the modal opens itself.
QCoro::Task<void> openStaffGallerySheet(GalleryScene *scene)
{
    const QString phone = scene->sandbox().world().staff.owner().phone;
    co_await InventoryLogin::authenticate(phone, QString::fromUtf8(sandbox::inventoryAdminPassword));
    const IMaster master = staffGalleryMaster(*scene);
    const QJsonArray people = scene->sandbox().inventoryService().employees(master.oid);
    // A record that does not parse becomes a default IEmployee, so the sheet still opens, with
    // nothing filled in from the service.
    const IEmployee employee = IEmployee::fromJson(people.last().toObject()).valueOr(IEmployee());
    co_await IEmployeeModal::show(employee, master.oid);
}

// Opens the people picker on the service's employees. The list is parsed as a whole, and one that
// does not read becomes an empty list.
QCoro::Task<void> openStaffGalleryPicker(GalleryScene *scene)
{
    const QString phone = scene->sandbox().world().staff.owner().phone;
    co_await InventoryLogin::authenticate(phone, QString::fromUtf8(sandbox::inventoryAdminPassword));
    const IMaster master = staffGalleryMaster(*scene);
    const QList<IEmployee> people =
        IEmployee::fromJsonList(scene->sandbox().inventoryService().employees(master.oid)).valueOr({});
    co_await EmployeesPage::pick(master, people);
}

}  // namespace

// The page is made only after a login, so it may not exist yet while this lambda runs. What
// depends on it is therefore handed over as callbacks: waitFor gets the test for a loaded page,
// whenOpen the last change to it.
KELM_GALLERY_ENTRY("inventory-branches", staffGallerySetup, [](GalleryScene &scene) {
    // On the heap because the page factory may run after this lambda has returned, when a local
    // provider would be gone.
    auto *inventory = new InventoryProvider(scene.window());
    const IMaster master = staffGalleryMaster(scene);
    const std::shared_ptr<Master> main = staffGalleryMain(scene);
    // The factory captures by copy for the same reason; its copy of `main` also keeps the shared
    // Master alive until the page is made.
    scene.open(openStaffGalleryPage(&scene, [master, main, inventory] { return new BranchPage(master, main, *inventory); }));
    // The type here must be the class made above: with another one the cast in staffGalleryLoaded
    // fails and the condition stays false.
    scene.waitFor([&scene] { return staffGalleryLoaded<BranchPage>(scene); });
    scene.whenOpen([](QWidget *top) {
        // The callback gets a plain QWidget, and the cast gives access to the page's views; a top
        // widget of another class is left alone.
        if (auto *page = qobject_cast<BranchPage *>(top)) {
            openFirstCard(page->registeredView());
        }
    });
})
KELM_GALLERY_ENTRY("inventory-branches-unregistered", staffGallerySetup, [](GalleryScene &scene) {
    auto *inventory = new InventoryProvider(scene.window());
    const IMaster master = staffGalleryMaster(scene);
    const std::shared_ptr<Master> main = staffGalleryMain(scene);
    scene.open(openStaffGalleryPage(&scene, [master, main, inventory] { return new BranchPage(master, main, *inventory); }));
    scene.waitFor([&scene] { return staffGalleryLoaded<BranchPage>(scene); });
    scene.whenOpen([](QWidget *top) {
        if (auto *page = qobject_cast<BranchPage *>(top)) {
            // Page 1 is the unregistered list. A TwoPages starts on page 0, so without this step
            // the entry would show the registered branches.
            page->pages()->setCurrent(1);
        }
    });
})
KELM_GALLERY_ENTRY("inventory-employees", staffGallerySetup, [](GalleryScene &scene) {
    const IMaster master = staffGalleryMaster(scene);
    const std::shared_ptr<Master> main = staffGalleryMain(scene);
    scene.open(openStaffGalleryPage(&scene, [master, main] { return new EmployeesPage(master, false, {}, main); }));
    // No whenOpen step follows, so the people stay on the page that is in front after loading.
    scene.waitFor([&scene] { return staffGalleryLoaded<EmployeesPage>(scene); });
})
KELM_GALLERY_ENTRY("inventory-employees-unregistered", staffGallerySetup, [](GalleryScene &scene) {
    const IMaster master = staffGalleryMaster(scene);
    const std::shared_ptr<Master> main = staffGalleryMain(scene);
    scene.open(openStaffGalleryPage(&scene, [master, main] { return new EmployeesPage(master, false, {}, main); }));
    scene.waitFor([&scene] { return staffGalleryLoaded<EmployeesPage>(scene); });
    scene.whenOpen([](QWidget *top) {
        if (auto *page = qobject_cast<EmployeesPage *>(top)) {
            // This step is all that sets the entry apart from the one before it, which makes the
            // same page with the same arguments.
            page->pages()->setCurrent(1);
        }
    });
})
KELM_GALLERY_ENTRY("inventory-employees-picker", staffGallerySetup,
                   [](GalleryScene &scene) { scene.open(openStaffGalleryPicker(&scene)); })
KELM_GALLERY_ENTRY("inventory-employee-sheet", staffGallerySetup,
                   [](GalleryScene &scene) { scene.open(openStaffGallerySheet(&scene)); })
KELM_GALLERY_ENTRY("inventory-recipes", staffGallerySetup, [](GalleryScene &scene) {
    const IMaster master = staffGalleryMaster(scene);
    const std::shared_ptr<Master> main = staffGalleryMain(scene);
    // The parent argument is left out, so the page has none when it is handed to push.
    scene.open(openStaffGalleryPage(&scene, [master, main] { return new ProductsPage(master, main); }));
    scene.waitFor([&scene] { return staffGalleryLoaded<ProductsPage>(scene); });
    scene.whenOpen([](QWidget *top) {
        if (auto *page = qobject_cast<ProductsPage *>(top)) {
            // The registered view holds the inventory's own products; the first in its model is
            // the one whose card opens.
            openFirstCard(page->registeredView());
        }
    });
})
KELM_GALLERY_ENTRY("inventory-recipes-unregistered", staffGallerySetup, [](GalleryScene &scene) {
    const IMaster master = staffGalleryMaster(scene);
    const std::shared_ptr<Master> main = staffGalleryMain(scene);
    scene.open(openStaffGalleryPage(&scene, [master, main] { return new ProductsPage(master, main); }));
    scene.waitFor([&scene] { return staffGalleryLoaded<ProductsPage>(scene); });
    scene.whenOpen([](QWidget *top) {
        if (auto *page = qobject_cast<ProductsPage *>(top)) {
            // The same call a tap on the second title makes, so the title row and the stack change
            // together.
            page->pages()->setCurrent(1);
        }
    });
})
