// The sales screens on the demo branch: the manager's sales list, a customer's purchases, the
// table board with two sales chosen, and the detail of an open table sale and of a delivery.

#include "galleryScene.h"

#include "demoId.h"

#include "components/lists/memberSalesModel.h"
#include "components/widgets/pullToRefresh.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/managerMemberSales.h"
#include "widgets/manager/sales/managerVipSales.h"
#include "widgets/manager/sales/memberSaleItemReturnDialog.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the detail of a demo sale and hands it back after waiting for the sale, so callers push a
// page that is already filled. The page has no parent at this point; each caller passes it on to
// the scene.
ManagerMemberSaleDetail *openSaleDetail(GalleryScene &scene, const QString &no)
{
    auto *page = new ManagerMemberSaleDetail(sandbox::demoId(u"sale"_s, no), false, QString(), *scene.provider(),
                                             scene.deviceHub());
    // A sale with an empty id marks a page that is still loading.
    scene.waitFor([page] { return !page->sale().id.isEmpty(); });
    return page;
}

}  // namespace

KELM_GALLERY_ENTRY("manager-member-sales", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       auto *page = new ManagerMemberSales(scene.branchId(), false, *scene.provider(), scene.deviceHub());
                       scene.push(page);
                       // Waits for a result to be there, not for rows: has_value does not look at
                       // what came back.
                       scene.waitFor([page] { return page->pages()->result().has_value(); });
                   })
KELM_GALLERY_ENTRY("member-purchases", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The same screen as the manager's list, here without a branch id, in user
                       // mode and with the owner's role.
                       auto *page = new ManagerMemberSales(QString(), false, *scene.provider(), scene.deviceHub());
                       scene.push(page);
                       scene.waitFor([page] { return page->pages()->result().has_value(); });
                   })
KELM_GALLERY_ENTRY("manager-vip-sales", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       auto *page = new ManagerVipSales(scene.branchId(), *scene.provider(), scene.deviceHub());
                       scene.push(page);
                       // Rows 1 and 0 are pressed below, so both must exist: the wait asks for
                       // more than one row as well as for the branch.
                       scene.waitFor([page] { return page->branch().has_value() && page->pages()->model()->rowCount() > 1; });
                       // Two open sales chosen, by long presses: the join's label and the badges.
                       scene.whenOpen([page](QWidget *) {
                           // The second row is pressed before the first. Emitting the cards' own
                           // signal reaches whatever listens for a long press, without a pointer
                           // being held down.
                           for (int row : {1, 0}) {
                               Q_EMIT page->pages()->list()->cards()->longPressed(page->pages()->model()->index(row));
                           }
                       });
                   })
KELM_GALLERY_ENTRY("manager-sale-detail-table", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) { scene.push(openSaleDetail(scene, u"202"_s)); })
KELM_GALLERY_ENTRY("manager-sale-detail-delivery", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) { scene.push(openSaleDetail(scene, u"207"_s)); })

namespace {

// A line made by hand for the bulk dialog, which so needs no loaded sale; fields not set here keep
// their defaults. returnedQty is given as zero or a negative number, since saleReturns adds it to
// qty.
MemberSaleItem galleryLine(const QString &id, const QString &name, double qty, double returnedQty)
{
    MemberSaleItem line;
    line.id = id;
    line.itemName = name;
    line.qty = qty;
    line.returnedQty = returnedQty;
    // canReturn turns down lines with the status returned; paid ones pass that test.
    line.orderStatus = OrderStatus::paid;
    return line;
}

}  // namespace

KELM_GALLERY_ENTRY("manager-sale-detail-selection", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) {
                       // The sale is waited for before the push, since selecting all needs its
                       // lines to be there.
                       ManagerMemberSaleDetail *page = openSaleDetail(scene, u"206"_s);
                       scene.push(page);
                       scene.whenOpen([page](QWidget *) { page->selectAllReturnable(); });
                   })
KELM_GALLERY_ENTRY("member-sale-item-return-dialog", {.mode = AppMode::manager, .role = sandbox::DemoRole::manager},
                   [](GalleryScene &scene) { scene.open(showItemReturnDialog(u"Бууз"_s, 2, QString())); })
KELM_GALLERY_ENTRY("member-sale-items-bulk-return-dialog",
                   {.mode = AppMode::manager, .role = sandbox::DemoRole::manager}, [](GalleryScene &scene) {
                       // Three cases in one dialog: 4 sold with 1 taken back, which leaves 3, an
                       // untouched line of 2, and a single unit under a long name.
                       scene.open(showBulkReturnDialog({galleryLine(u"l1"_s, u"Бууз"_s, 4, -1),
                                                        galleryLine(u"l2"_s, u"Сүүтэй цай"_s, 2, 0),
                                                        galleryLine(u"l3"_s, u"Хонины шөл, том аяга"_s, 1, 0)},
                                                       QString()));
                   })
