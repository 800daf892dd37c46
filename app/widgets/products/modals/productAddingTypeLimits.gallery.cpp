// The adding types' choice limits: the list, one type's product limits and its two sheets, on
// the demo business's types and limits.

#include "galleryScene.h"
#include "sandbox.h"

#include "providers/dataProvider.h"
#include "widgets/products/modals/productAddingTypeLimitDetail.h"
#include "widgets/products/modals/productAddingTypeLimitsModal.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString limitsBusiness(GalleryScene &scene)
{
    return scene.sandbox().world().business.id;
}

// The demo type that has product limits (the sauce), as the list loads it.
QCoro::Task<std::shared_ptr<AddingType>> limitedType(GalleryScene &scene)
{
    // The request's outcome is not checked here: the parse below decides, and a result that cannot
    // be read as types ends in a null pointer.
    const MyResult result = co_await AddingType::requestItems(limitsBusiness(scene));
    Parsed<QList<AddingType>> read = dataToAddingTypes(result);
    std::shared_ptr<AddingType> found;
    if (!read) {
        co_return found;
    }
    // The match is copied into its own shared pointer, because the parsed list lives only as long
    // as this coroutine.
    for (const AddingType &type : read.value()) {
        if (type.name == u"Соус"_s) {
            co_return std::make_shared<AddingType>(type);
        }
    }
    // When no type has that name, the first one stands in, so the scene still has something to
    // open. An empty list leaves the pointer null, which callers have to check before using it.
    if (!read.value().isEmpty()) {
        found = std::make_shared<AddingType>(read.value().first());
    }
    co_return found;
}

QCoro::Task<void> typeDetail(GalleryScene &scene)
{
    const std::shared_ptr<AddingType> type = co_await limitedType(scene);
    if (type) {
        co_await openProductAddingTypeLimitDetail(limitsBusiness(scene), type);
    }
}

QCoro::Task<void> limitSheet(GalleryScene &scene)
{
    const std::shared_ptr<AddingType> type = co_await limitedType(scene);
    if (!type) {
        co_return;
    }
    // The limits are asked by the type's id, so the type has to be loaded first.
    const MyResult result = co_await ProductAddingTypeLimit::requestItemsByType(type->id);
    Parsed<QList<ProductAddingTypeLimit>> read = dataToProductAddingTypeLimits(result);
    if (read && !read.value().isEmpty()) {
        // The sheet takes the limit by reference and edits it in place across suspensions. The
        // pointer is held in this coroutine's frame until the awaited sheet completes, which keeps
        // that reference valid.
        auto limit = std::make_shared<ProductAddingTypeLimit>(read.value().first());
        co_await productAddingTypeLimitDetailModal(*limit);
    }
}

QCoro::Task<void> valuesSheet(GalleryScene &scene)
{
    const std::shared_ptr<AddingType> type = co_await limitedType(scene);
    if (type) {
        // The type is passed by value, so the sheet works on its own copy, and its answer is
        // dropped here.
        co_await bulkValuesModal(*type);
    }
}

}  // namespace

// Each entry runs in manager mode as the demo owner and hands its started task to the scene. This
// one opens the list page straight from the business id, while the others first load a type.
KELM_GALLERY_ENTRY("type-limits", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(openProductAddingTypeLimits(limitsBusiness(scene))); })
KELM_GALLERY_ENTRY("type-limit-detail", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(typeDetail(scene)); })
KELM_GALLERY_ENTRY("type-limit-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(limitSheet(scene)); })
KELM_GALLERY_ENTRY("type-limit-values-sheet", {.mode = AppMode::manager, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(valuesSheet(scene)); })
