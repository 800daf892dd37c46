// The material catalogue on the demo business's inventory: the screen with a category chosen,
// its side panel, the search mode, the pick dialog and its lines, the material sheet of an
// own and of a shared material, the variant dialog and the variant chooser.

#include "galleryScene.h"

#include "demoInventory.h"
#include "sandbox.h"

#include "components/screenState.h"
#include "components/widgets/filterChip.h"
#include "inventory/inventoryLogin.h"
#include "inventory/models/iMaster.h"
#include "widgets/inventory/screens/materialsPage.h"
#include "widgets/inventory/widgets/materialBottomModal.h"
#include "widgets/inventory/widgets/materialItemDialog.h"
#include "widgets/inventory/widgets/materialItemsModal.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

const GallerySetup materialsSetup{.mode = AppMode::user, .role = sandbox::DemoRole::owner};

// The service's id is looked up by the demo business's code. A code it does not know gives an
// empty id rather than a failure, and the catalogue look-ups below then run with that empty id.
IMaster demoInventoryMaster(GalleryScene &scene)
{
    kelmtest::FakeInventoryService &service = scene.sandbox().inventoryService();
    const QString code = scene.sandbox().world().business.code;
    return IMaster{service.masterIdOf(code).value_or(QString()), scene.sandbox().world().business.name, code, {}};
}

// The openers below await this before they build anything, so a screen and its requests start
// after the sign-in has ended.
QCoro::Task<void> signInToInventory(GalleryScene *scene)
{
    const QString phone = scene->sandbox().world().staff.owner().phone;
    co_await InventoryLogin::authenticate(phone, QString::fromUtf8(sandbox::inventoryAdminPassword));
}

// Reads the fake service's catalogue directly instead of sending a request, so it needs no sign-in
// first. A list that does not parse becomes an empty one.
QList<IMaterial> demoInventoryMaterials(GalleryScene &scene)
{
    const IMaster master = demoInventoryMaster(scene);
    return IMaterial::fromListJson(scene.sandbox().inventoryService().catalogue().materialsOf(master.oid))
        .valueOr({});
}

// The same direct read for the groups; a parse failure again gives an empty list.
QList<IGroup> demoInventoryGroups(GalleryScene &scene)
{
    const IMaster master = demoInventoryMaster(scene);
    return IGroup::fromListJson(scene.sandbox().inventoryService().catalogue().groupsOf(master.oid)).valueOr({});
}

// Taps the first group's chip, then its first category's.
void chooseFirstMaterialCategory(QWidget *top)
{
    // `top` may be the page itself or a widget that holds it, so both are tried. It must not be
    // null, since findChild is called on it.
    auto *page = qobject_cast<MaterialsPage *>(top);
    if (!page) {
        page = top->findChild<MaterialsPage *>();
    }
    if (!page) {
        return;
    }
    if (const QList<FilterChip *> groups = page->groupChips()->findChildren<FilterChip *>(); !groups.isEmpty()) {
        groups.first()->click();
    }
    // Searched for after the group's click, so that the chips found are the ones standing once a
    // group is chosen.
    if (const QList<FilterChip *> categories = page->categoryChips()->findChildren<FilterChip *>(); !categories.isEmpty()) {
        categories.first()->click();
    }
}

// `options` is taken by value because it is used after the await, when the caller's object may be
// gone.
QCoro::Task<void> openMaterialsPage(GalleryScene *scene, MaterialsPageOptions options)
{
    co_await signInToInventory(scene);
    scene->push(new MaterialsPage(demoInventoryMaster(*scene), options));
}

// A phase other than loading counts as loaded, an error included, so a failed load does not keep
// the scene waiting.
bool materialsLoaded(GalleryScene &scene)
{
    auto *page = qobject_cast<MaterialsPage *>(scene.navigator()->top());
    return page && page->state()->phase() != ScreenState::Phase::loading;
}

// Hands out a copy of the first match, so an entry may change it without touching the catalogue.
// With no match it is a blank material and never null, which is why callers dereference it
// unchecked.
std::shared_ptr<IMaterial> firstMaterialWhere(GalleryScene &scene, const std::function<bool(const IMaterial &)> &wanted)
{
    for (const IMaterial &material : demoInventoryMaterials(scene)) {
        if (wanted(material)) {
            return std::make_shared<IMaterial>(material);
        }
    }
    return std::make_shared<IMaterial>();
}

QCoro::Task<void> openMaterialSheet(GalleryScene *scene, std::shared_ptr<IMaterial> material)
{
    co_await signInToInventory(scene);
    const IMaster master = demoInventoryMaster(*scene);
    const MaterialSheetHandlers noHandlers;  // built before the await (GCC 12)
    co_await MaterialBottomModal::createCustomBottomSheet(master.oid, std::move(material), noHandlers);
}

// Fills the pick dialog in one of two ways: with a recipe it carries a product whose lines are
// built from the catalogue, without one it is marked as an invoice. Groups and materials go along
// in both cases.
QCoro::Task<void> openMaterialsPick(GalleryScene *scene, bool withRecipe)
{
    co_await signInToInventory(scene);
    MaterialsPageOptions options;
    options.groups = demoInventoryGroups(*scene);
    options.materials = demoInventoryMaterials(*scene);
    if (withRecipe) {
        auto product = std::make_shared<IProduct>();
        product->oid = u"demo-product"_s;
        product->name = u"Бууз"_s;
        // mid() stops at the end of the list, so a catalogue of two materials gives two lines. The
        // line id is the material's id with a prefix, so material `m7` gives `line-m7`.
        for (const IMaterial &material : options.materials.mid(0, 3)) {
            IProductMaterial line;
            line.oid = u"line-"_s + material.id();
            line.materialId = material.oid;
            line.name = material.name;
            line.measure = material.measure;
            line.size = 1;
            line.qty = 0.25;
            product->productMaterials << line;
        }
        options.product = product;
    } else {
        options.isInvoice = true;
    }
    co_await MaterialsPage::pick(demoInventoryMaster(*scene), options);
}

}  // namespace

KELM_GALLERY_ENTRY("inventory-materials", materialsSetup, [](GalleryScene &scene) {
    scene.open(openMaterialsPage(&scene, {}));
    scene.waitFor([&scene] { return materialsLoaded(scene); });
    scene.whenOpen(chooseFirstMaterialCategory);
})
KELM_GALLERY_ENTRY("inventory-materials-drawer", materialsSetup, [](GalleryScene &scene) {
    scene.open(openMaterialsPage(&scene, {}));
    scene.waitFor([&scene] { return materialsLoaded(scene); });
    scene.whenOpen([](QWidget *top) {
        if (auto *page = qobject_cast<MaterialsPage *>(top)) {
            page->openDrawer();
        }
    });
})
KELM_GALLERY_ENTRY("inventory-materials-search", materialsSetup, [](GalleryScene &scene) {
    MaterialsPageOptions options;
    options.isSearch = true;
    scene.open(openMaterialsPage(&scene, options));
    scene.waitFor([&scene] { return materialsLoaded(scene); });
    scene.whenOpen(chooseFirstMaterialCategory);
})
KELM_GALLERY_ENTRY("inventory-materials-pick", materialsSetup, [](GalleryScene &scene) {
    // No wait on materialsLoaded here: the groups and materials are already in the options when
    // the dialog is built.
    scene.open(openMaterialsPick(&scene, false));
    scene.whenOpen(chooseFirstMaterialCategory);
})
KELM_GALLERY_ENTRY("inventory-materials-recipe-lines", materialsSetup,
                   [](GalleryScene &scene) { scene.open(openMaterialsPick(&scene, true)); })
KELM_GALLERY_ENTRY("inventory-material-sheet", materialsSetup, [](GalleryScene &scene) {
    auto material = firstMaterialWhere(scene, [](const IMaterial &m) { return !m.shared(); });
    Imaterialitem variant;
    variant.oid = u"demo-variant"_s;
    variant.name = u"Жижиг савлагаа"_s;
    variant.size = 1;
    // Replaces the variants of this copy by a single one, so the sheet shows the same variant
    // whatever the catalogue holds.
    material->items = QList<Imaterialitem>{variant};
    scene.open(openMaterialSheet(&scene, material));
})
KELM_GALLERY_ENTRY("inventory-material-sheet-shared", materialsSetup, [](GalleryScene &scene) {
    // If the catalogue has no shared material with at least two variants, the sheet opens on a
    // blank one.
    scene.open(openMaterialSheet(&scene, firstMaterialWhere(scene, [](const IMaterial &m) { return m.shared() && m.variants().size() > 1; })));
})
KELM_GALLERY_ENTRY("inventory-material-item-dialog", materialsSetup, [](GalleryScene &scene) {
    // Copied out of the pointer, which is gone at the end of this statement.
    IMaterial material = *firstMaterialWhere(scene, [](const IMaterial &m) { return !m.shared(); });
    scene.open(MaterialItemDialog::open(std::nullopt, material));
})
KELM_GALLERY_ENTRY("inventory-material-items", materialsSetup, [](GalleryScene &scene) {
    IMaterial material = *firstMaterialWhere(scene, [](const IMaterial &m) { return m.measure == IMeasureType::unit && m.isTaken(); });
    const std::optional<QString> done = u"Болсон"_s;
    scene.open(materialItems::showMaterialItemsModal(material, done));
})
