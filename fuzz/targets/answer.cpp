// The back office's answer envelope and the typed readers of its data: the first byte picks
// the reader, the rest is the answer body.

#include "fuzzInput.h"

#include "components/lists/planRowsModel.h"
#include "core/myResult.h"
#include "models/addingType.h"
#include "models/appVersion.h"
#include "models/bank.h"
#include "models/banner.h"
#include "models/branch.h"
#include "models/branchFloor.h"
#include "models/branchMember.h"
#include "models/branchProduct.h"
#include "models/chefOrder.h"
#include "models/customNotification.h"
#include "models/defaultTime.h"
#include "models/device.h"
#include "models/digipay.h"
#include "models/discount.h"
#include "models/ebarimtRegiserCheck.h"
#include "models/employee.h"
#include "models/giftcard.h"
#include "models/help.h"
#include "models/hipay.h"
#include "models/kiosk.h"
#include "models/master.h"
#include "models/masterSns.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "models/myImage.h"
#include "models/paging.h"
#include "models/product.h"
#include "models/productGroup.h"
#include "models/productIngred.h"
#include "models/qpay.h"
#include "models/reportBranchSalePayment.h"
#include "models/reportBranchSaleProduct.h"
#include "models/reportHome.h"
#include "models/reportMemberSaleProduct.h"
#include "models/reportProduct.h"
#include "models/reportRevenue.h"
#include "models/section.h"
#include "models/simpleInventory.h"
#include "models/socialpay.h"
#include "models/subProduct.h"
#include "models/timebalance.h"
#include "models/toki.h"
#include "models/walletModel.h"
#include "models/printModels.h"

#include <iterator>
#include <functional>

namespace {

// A sale that reads is also turned into the local service's print request, as the till does.
void readSaleForPrinting(const MyResult &result)
{
    const Parsed<std::optional<MemberSale>> sale = dataToMemberSale(result);
    if (sale && *sale) {
        if (const Parsed<PrintData> print = PrintData::fromSale(**sale)) {
            (void)print->toJson();
        }
    }
}

// A day's sale plan, read as its page reads it: the selected category's rows and what is
// left of each.
void readPlan(const MyResult &result)
{
    Parsed<Menu> plan = dataToMenu(result);
    if (!plan) {
        return;
    }
    Menu menu = std::move(plan).value();
    for (const Product &product : menu.selectedCategoryItems()) {
        (void)planRemaining(product);
    }
}

// A new reader goes at the end, with a seed of its own (README, on scripts/fuzz): an input's
// first byte picks its reader by place, so the seeds in fuzz/corpus/answer keep theirs.
const std::function<void(const MyResult &)> answerReaders[] = {
    [](const MyResult &r) { (void)dataToAddingTypes(r); },
    [](const MyResult &r) { (void)dataToAddingType(r); },
    [](const MyResult &r) { (void)dataToProductAddingTypeLimits(r); },
    [](const MyResult &r) { (void)dataToAppVersions(r); },
    [](const MyResult &r) { (void)dataToBanks(r); },
    [](const MyResult &r) { (void)dataToBankIban(r); },
    [](const MyResult &r) { (void)dataToBankAccounts(r); },
    [](const MyResult &r) { (void)dataToAppBanners(r); },
    [](const MyResult &r) { (void)dataToBranches(r); },
    [](const MyResult &r) { (void)dataToBranch(r); },
    [](const MyResult &r) { (void)dataToBranchFloor(r); },
    [](const MyResult &r) { (void)dataToBranchMembers(r); },
    [](const MyResult &r) { (void)dataToBranchProducts(r); },
    [](const MyResult &r) { (void)dataToBranchProduct(r); },
    [](const MyResult &r) { (void)dataToChefOrders(r); },
    [](const MyResult &r) { (void)dataToCustomNotificationPaging(r); },
    [](const MyResult &r) { (void)dataToDefaultTimes(r); },
    [](const MyResult &r) { (void)dataToDevice(r); },
    [](const MyResult &r) { (void)dataToDevices(r); },
    [](const MyResult &r) { (void)dataToDigiPayInvoice(r); },
    [](const MyResult &r) { (void)dataToDiscounts(r); },
    [](const MyResult &r) { (void)dataToMerchantInfo(r); },
    [](const MyResult &r) { (void)dataToEmployees(r); },
    [](const MyResult &r) { (void)dataToPositions(r); },
    [](const MyResult &r) { (void)dataToAttendances(r); },
    [](const MyResult &r) { (void)dataToAttendanceItems(r); },
    [](const MyResult &r) { (void)dataToSubAttendanceItems(r); },
    [](const MyResult &r) { (void)dataToSubAttendanceItemss(r); },
    [](const MyResult &r) { (void)dataToGiftcardGroup(r); },
    [](const MyResult &r) { (void)dataToGiftCards(r); },
    [](const MyResult &r) { (void)dataToHelps(r); },
    [](const MyResult &r) { (void)dataToHipayInvoice(r); },
    [](const MyResult &r) { (void)dataToKiosk(r); },
    [](const MyResult &r) { (void)dataToMasters(r); },
    [](const MyResult &r) { (void)dataToMaster(r); },
    [](const MyResult &r) { (void)dataToMasterSnsList(r); },
    [](const MyResult &r) { (void)dataToMember(r); },
    readSaleForPrinting,
    [](const MyResult &r) { (void)dataToMemberSalesPaging(r); },
    [](const MyResult &r) { (void)dataToMenu(r, [] { return true; }); },
    [](const MyResult &r) { (void)dataToMenu(r, [] { return false; }); },
    [](const MyResult &r) { (void)dataToMyImages(r); },
    [](const MyResult &r) { (void)dataToMyImage(r); },
    [](const MyResult &r) { (void)dataToMasterPublicPaging(r); },
    [](const MyResult &r) { (void)dataToProducts(r); },
    [](const MyResult &r) { (void)dataToProduct(r); },
    [](const MyResult &r) { (void)dataToProductGroups(r); },
    [](const MyResult &r) { (void)dataToCategorys(r); },
    [](const MyResult &r) { (void)dataToProductGroup(r); },
    [](const MyResult &r) { (void)dataToProductCategories(r); },
    [](const MyResult &r) { (void)dataToProductCategory(r); },
    [](const MyResult &r) { (void)dataToProductIngredGroups(r); },
    [](const MyResult &r) { (void)dataToQpay(r); },
    [](const MyResult &r) { (void)dataToReportHome(r); },
    [](const MyResult &r) { (void)dataToReportSalePRoduct(r); },
    [](const MyResult &r) { (void)dataToReportProduct(r); },
    [](const MyResult &r) { (void)dataToReportRevenue(r); },
    [](const MyResult &r) { (void)dataToReportRevenueItems(r); },
    [](const MyResult &r) { (void)dataToSection(r); },
    [](const MyResult &r) { (void)dataToSocialPay(r); },
    [](const MyResult &r) { (void)dataToSubProducts(r); },
    [](const MyResult &r) { (void)dataToSubProduct(r); },
    [](const MyResult &r) { (void)dataToTimebalance(r); },
    [](const MyResult &r) { (void)dataToTokiInvoice(r); },
    [](const MyResult &r) { (void)dataToWallets(r); },
    [](const MyResult &r) { (void)dataReportBranchSalePayments(r); },
    [](const MyResult &r) { (void)dataReportBranchSaleProducts(r); },
    [](const MyResult &r) { (void)SimpleInventoryBalanceItem::listFromResult(r); },
    [](const MyResult &r) { (void)SimpleInventoryHeader::listFromResult(r); },
    [](const MyResult &r) { (void)SimpleInventoryMyPermission::fromResult(r); },
    [](const MyResult &r) { (void)SimpleInventoryPermissionMember::listFromResult(r); },
    [](const MyResult &r) { (void)SimpleInventoryHeader::countIdFromResult(r); },
    [](const MyResult &r) { readPlan(r); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const std::optional<MyResult> result = fuzz::answerAfterFirstByte(data, size)) {
        (void)result->messageWS();
        answerReaders[data[0] % std::size(answerReaders)](*result);
    }
    return 0;
}
