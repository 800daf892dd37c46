// The kit's bottom sheets as the screens open them, on the demo business.

#include "galleryScene.h"
#include "sandbox.h"

#include "components/modals/chooseStartEndDate.h"
#include "components/modals/deviceMembersModal.h"
#include "components/modals/filterModals.h"
#include "components/modals/groupCategoryFilterModal.h"
#include "components/modals/imageActionSheet.h"
#include "components/modals/languageModal.h"
#include "components/modals/masterModal.h"
#include "components/modals/returnItemDetail.h"
#include "components/modals/saleNoChange.h"
#include "components/modals/shareSheet.h"
#include "components/modals/textFieldModal.h"
#include "localize/lang.h"
#include "models/master.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// Registers named gallery scenes, each opening one modal with fixed sample arguments under the app
// mode it names. An entry's callback builds the modal's task and passes it to the scene, which
// opens it; the two helpers supply a sample return and the demo business. Return dates are counted
// back from the current time, so a positive `daysAgo` lies in the past, and the total is stored as
// given, not computed from the quantity.
MemberSaleItem galleryReturn(const QString &name, int daysAgo, double qty, double total)
{
    MemberSaleItem item;
    item.itemName = name;
    item.date = QDateTime::currentDateTime().addDays(-daysAgo);
    item.qty = qty;
    item.priceTotal = total;
    return item;
}

Master demoMaster(GalleryScene &scene)
{
    // Goes through the same JSON parsing as a real business would; if that fails, the scene still
    // opens, with a default Master.
    Parsed<Master> master = Master::fromJson(scene.sandbox().world().business.master());
    return master ? std::move(master).value() : Master();
}

}  // namespace

KELM_GALLERY_ENTRY("language-sheet", {.mode = AppMode::kiosk}, [](GalleryScene &scene) { scene.open(languageModal()); })
KELM_GALLERY_ENTRY("device-roles-sheet", {.members = true}, [](GalleryScene &scene) {
    // The hub is passed on dereferenced, so deviceHub() must not be null here; this is the one
    // entry that sets `members`.
    scene.open(deviceMembersModal(*scene.deviceHub()));
})
KELM_GALLERY_ENTRY("business-sheet", {.mode = AppMode::user}, [](GalleryScene &scene) {
    const Master current = demoMaster(scene);
    // A copy of the current business with another id and name, so the list has two entries and the
    // current one can be told apart by its id.
    Master other = current;
    other.id = u"gallery-other"_s;
    other.name = u"Хангай кофе шоп"_s;
    scene.open(masterModal(current, {current, other}));
})
KELM_GALLERY_ENTRY("date-filter-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) { scene.open(dateFilterModal(3)); })
KELM_GALLERY_ENTRY("status-filter-sheet", {.mode = AppMode::manager},
                   [](GalleryScene &scene) { scene.open(orderStatusFilterModal(1)); })
KELM_GALLERY_ENTRY("type-filter-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) { scene.open(orderTypeFilterModal(0)); })
KELM_GALLERY_ENTRY("product-filter-sheet", {.mode = AppMode::manager},
                   [](GalleryScene &scene) { scene.open(productFilterModal(1)); })
KELM_GALLERY_ENTRY("sale-filter-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) { scene.open(saleFilterModal(2)); })
KELM_GALLERY_ENTRY("text-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    // Opens with text already in the field, while the next scene shows the same sheet with nothing
    // typed.
    scene.open(textFieldModal(Lang::get(u"name"_s), Lang::get(u"name"_s), {.text = u"Бат-Эрдэнэ"_s}));
})
KELM_GALLERY_ENTRY("text-sheet-empty", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    // No initial text is given, so the hint is visible; this scene also fills the subtitle under
    // the title.
    scene.open(textFieldModal(u"Жишээ нь: 1234"_s, Lang::get(u"pin_code"_s), {.subTitle = Lang::get(u"enter_secret_code"_s)}));
})
KELM_GALLERY_ENTRY("email-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    // Although the address is already filled in, save starts inactive in this sheet until the text
    // is edited.
    scene.open(textFieldEmailModal(Lang::get(u"your_email"_s), u"info@khangai.mn"_s, Lang::get(u"user_email"_s)));
})
KELM_GALLERY_ENTRY("group-category-filter-sheet", {.mode = AppMode::manager, .menu = true}, [](GalleryScene &scene) {
    // Preselects the group of the first product. The emptiness test comes first because first()
    // must not be called on an empty list; without products no group is chosen.
    const QList<Product> &products = scene.menu().products;
    scene.open(showGroupCategoryFilterModal(scene.window(), std::nullopt,
                                            products.isEmpty() ? std::nullopt : std::optional(products.first().groupName),
                                            products));
})
KELM_GALLERY_ENTRY("image-source-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) { scene.open(ImageActionSheet::open()); })
KELM_GALLERY_ENTRY("document-share-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) { scene.open(ShareSheet::open()); })
KELM_GALLERY_ENTRY("return-history-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    // Listed newest first (1, 3 and 4 days ago), the reverse of the order the sheet shows, so the
    // scene also exercises its sorting: the 4-day-old return should come out on top. That one also
    // has the longest name and the largest amount, which tests how a row fits.
    scene.open(returnItemDetail({galleryReturn(u"Бууз"_s, 1, 2, 5000), galleryReturn(u"Сүүтэй цай"_s, 3, 1, 1500),
                                 galleryReturn(u"Хонины махан хуушуур, ногоотой"_s, 4, 12, 96000)}));
})
KELM_GALLERY_ENTRY("table-number-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    // With the default options this is the storing mode: save starts inactive, and after an edit
    // it sends a request for the sale id given here.
    scene.open(saleNoChange(u"12"_s, u"gallery-sale"_s));
})
KELM_GALLERY_ENTRY("sales-period-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) { scene.open(chooseStartEndDate()); })
