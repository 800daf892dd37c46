// The option links page, its links sheet, the link editor and the link sheets, on the demo
// business's links.

#include "galleryScene.h"
#include "sandbox.h"

#include "core/metrics.h"
#include "core/navigator.h"
#include "models/subProduct.h"
#include "providers/dataProvider.h"
#include "widgets/products/subProducts/modals/subProductBulkMoreModal.h"
#include "widgets/products/subProducts/modals/subProductDetailMoreModal.h"
#include "widgets/products/subProducts/subProductDetail.h"
#include "widgets/products/subProducts/subProducts.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The loaders and openers below take their business id from here, so the links and the products of
// a scene belong to the same business.
QString linksBusiness(GalleryScene &scene)
{
    return scene.sandbox().world().business.id;
}

// The demo links, loaded as the page loads them (with the products the pickers offer).
QCoro::Task<LinkHandles> demoLinks(GalleryScene &scene)
{
    const std::optional<QString> wholeCatalogue;
    // The products are awaited before the links are asked for, so this request has finished by the
    // time a caller opens its editor or sheet. Its reply isn't looked at here.
    co_await scene.provider()->reqProducts(linksBusiness(scene), wholeCatalogue);
    const MyResult result = co_await SubProduct::requestAll(linksBusiness(scene));
    LinkHandles links;
    // A reply that can't be read leaves the list empty instead of raising an error, so callers
    // that need a first link have to test for one.
    if (Parsed<QList<SubProduct>> read = dataToSubProducts(result)) {
        for (SubProduct &link : read.value()) {
            // Handles are shared pointers because the page, sheets and editors change the same
            // record. Moving out of `read` is fine, as it isn't used after the loop.
            links.append(std::make_shared<SubProduct>(std::move(link)));
        }
    }
    co_return links;
}

// With `stored` false the editor gets a blank record, otherwise the first demo link, and nothing
// opens if there is none. The links are loaded in both cases because that same call requests the
// products for the pickers.
QCoro::Task<void> editLink(GalleryScene &scene, bool stored)
{
    const LinkHandles links = co_await demoLinks(scene);
    if (!stored) {
        co_await openSubProductDetail(linksBusiness(scene), std::make_shared<SubProduct>());
    } else if (!links.isEmpty()) {
        co_await openSubProductDetail(linksBusiness(scene), links.first());
    }
}

QCoro::Task<void> linkMore(GalleryScene &scene)
{
    const LinkHandles links = co_await demoLinks(scene);
    // `first()` must not be called on an empty list, so without demo links the scene opens
    // nothing.
    if (!links.isEmpty()) {
        co_await subProductDetailMoreModal(links.first());
    }
}

QCoro::Task<void> linkBulk(GalleryScene &scene)
{
    const LinkHandles links = co_await demoLinks(scene);
    // `mid` takes up to three links and copes with fewer: two links give two, none gives an empty
    // list, and the sheet is opened either way.
    co_await subProductBulkMoreModal(links.mid(0, 3));
}

// The options of the first parent, chosen for a change of them all.
QCoro::Task<void> linkConnections(GalleryScene &scene, bool selecting)
{
    const LinkHandles links = co_await demoLinks(scene);
    // `true` groups by parent product and the empty optional leaves the adding type unfiltered.
    // The same `true` goes to the sheet below, and the two have to agree for the rows to fit their
    // group.
    const QList<LinkGroup> groups = groupLinks(links, true, std::nullopt);
    if (groups.isEmpty()) {
        co_return;
    }
    auto *sheet = new LinkConnectionsSheet(groups.first().links, true);
    if (selecting) {
        // Choosing has to be on before the tap, since a tapped link is otherwise answered as one
        // to edit. Row 0 exists because a group is made from its links.
        sheet->setSelecting(true);
        sheet->tap(0);
    }
    // The share is asked for last, once the rows and the choosing mode are in their final state.
    const std::optional<SheetSize> size = SheetSize{sheet->share(utils::safeAreaHeight()), 0.3, 0.95};
    co_await ListSheet::open(sheet, size);
}

}  // namespace

// The entries run in manager mode as the demo owner and hand their coroutine to `scene.open`.
// Where two entries share a function, its flag alone tells them apart: a blank or stored link, and
// a plain or choosing sheet.
KELM_GALLERY_ENTRY("sub-products", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(openSubProducts(linksBusiness(scene))); })
KELM_GALLERY_ENTRY("sub-product-detail-new", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(editLink(scene, false)); })
KELM_GALLERY_ENTRY("sub-product-detail", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(editLink(scene, true)); })
KELM_GALLERY_ENTRY("sub-product-more-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(linkMore(scene)); })
KELM_GALLERY_ENTRY("sub-product-bulk-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(linkBulk(scene)); })
KELM_GALLERY_ENTRY("sub-product-connections-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(linkConnections(scene, false)); })
KELM_GALLERY_ENTRY("sub-product-connections-selecting", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(linkConnections(scene, true)); })
