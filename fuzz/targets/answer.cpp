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
    // Two layers come back: Parsed tells whether the data could be read at all, and the optional
    // inside it whether a successful read held a sale.
    const Parsed<std::optional<MemberSale>> sale = dataToMemberSale(result);
    // The order matters: the Parsed is tested before it is dereferenced to reach the optional.
    // Only when both hold a value does the double dereference below give a MemberSale. An answer
    // without a sale ends here quietly, as does one that fails to read.
    if (sale && *sale) {
        // Building the print data can fail on a sale that read well, and that is an accepted
        // outcome, not a finding. When it succeeds, the JSON is still produced, so the writing
        // side meets fuzzed values too, and the text is then dropped.
        if (const Parsed<PrintData> print = PrintData::fromSale(**sale)) {
            (void)print->toJson();
        }
    }
}

// A day's sale plan, read as its page reads it: the selected category's rows and what is
// left of each.
void readPlan(const MyResult &result)
{
    // Leaves out the second argument, the yes-or-no callback that the Menu and MenuNotOwned rows
    // pass. It is not const, so that the menu can be moved out of it below.
    Parsed<Menu> plan = dataToMenu(result);
    // A refused plan is a normal result for fuzzed input. Returning here keeps value() from being
    // called on a failed read.
    if (!plan) {
        return;
    }
    // Moves the menu out instead of copying it, and gives it a name so that it outlives the loop
    // over its items. The Parsed must not be read after this.
    Menu menu = std::move(plan).value();
    // The numbers are discarded: what counts is that the calculation runs on every selected
    // product, with whatever quantities the input carried.
    for (const Product &product : menu.selectedCategoryItems()) {
        (void)planRemaining(product);
    }
}

// A reader and the name its seeds go by (fuzz/corpus/answer/<name> or <name>_<what>).
struct AnswerReader {
    // Must hold no underscore: the replay keeps only the part of a seed's file name before the
    // first one and compares that with this name. A seed called MemberSale_long is checked as
    // MemberSale, so a reader named Member_Sale could never match its own seeds. Each row points
    // at a string literal, which lasts as long as the program.
    const char *name;
    // Returns nothing, so rows whose typed readers give different types fit one table, with each
    // lambda discarding its own result. Every row must set it, since calling an empty
    // std::function throws.
    std::function<void(const MyResult &)> read;
};

// A new reader goes at the end, with a seed of its own (README, on scripts/fuzz): an input's
// first byte picks its reader by place, so the seeds in fuzz/corpus/answer keep theirs.
const AnswerReader answerReaders[] = {
    {"AddingTypes", [](const MyResult &r) { (void)dataToAddingTypes(r); }},
    {"AddingType", [](const MyResult &r) { (void)dataToAddingType(r); }},
    {"ProductAddingTypeLimits", [](const MyResult &r) { (void)dataToProductAddingTypeLimits(r); }},
    {"AppVersions", [](const MyResult &r) { (void)dataToAppVersions(r); }},
    {"Banks", [](const MyResult &r) { (void)dataToBanks(r); }},
    {"BankIban", [](const MyResult &r) { (void)dataToBankIban(r); }},
    {"BankAccounts", [](const MyResult &r) { (void)dataToBankAccounts(r); }},
    {"AppBanners", [](const MyResult &r) { (void)dataToAppBanners(r); }},
    {"Branches", [](const MyResult &r) { (void)dataToBranches(r); }},
    {"Branch", [](const MyResult &r) { (void)dataToBranch(r); }},
    {"BranchFloor", [](const MyResult &r) { (void)dataToBranchFloor(r); }},
    {"BranchMembers", [](const MyResult &r) { (void)dataToBranchMembers(r); }},
    {"BranchProducts", [](const MyResult &r) { (void)dataToBranchProducts(r); }},
    {"BranchProduct", [](const MyResult &r) { (void)dataToBranchProduct(r); }},
    {"ChefOrders", [](const MyResult &r) { (void)dataToChefOrders(r); }},
    {"CustomNotificationPaging", [](const MyResult &r) { (void)dataToCustomNotificationPaging(r); }},
    {"DefaultTimes", [](const MyResult &r) { (void)dataToDefaultTimes(r); }},
    {"Device", [](const MyResult &r) { (void)dataToDevice(r); }},
    {"Devices", [](const MyResult &r) { (void)dataToDevices(r); }},
    {"DigiPayInvoice", [](const MyResult &r) { (void)dataToDigiPayInvoice(r); }},
    {"Discounts", [](const MyResult &r) { (void)dataToDiscounts(r); }},
    {"MerchantInfo", [](const MyResult &r) { (void)dataToMerchantInfo(r); }},
    {"Employees", [](const MyResult &r) { (void)dataToEmployees(r); }},
    {"Positions", [](const MyResult &r) { (void)dataToPositions(r); }},
    {"Attendances", [](const MyResult &r) { (void)dataToAttendances(r); }},
    {"AttendanceItems", [](const MyResult &r) { (void)dataToAttendanceItems(r); }},
    {"SubAttendanceItems", [](const MyResult &r) { (void)dataToSubAttendanceItems(r); }},
    {"SubAttendanceItemss", [](const MyResult &r) { (void)dataToSubAttendanceItemss(r); }},
    {"GiftcardGroup", [](const MyResult &r) { (void)dataToGiftcardGroup(r); }},
    {"GiftCards", [](const MyResult &r) { (void)dataToGiftCards(r); }},
    {"Helps", [](const MyResult &r) { (void)dataToHelps(r); }},
    {"HipayInvoice", [](const MyResult &r) { (void)dataToHipayInvoice(r); }},
    {"Kiosk", [](const MyResult &r) { (void)dataToKiosk(r); }},
    {"Masters", [](const MyResult &r) { (void)dataToMasters(r); }},
    {"Master", [](const MyResult &r) { (void)dataToMaster(r); }},
    {"MasterSnsList", [](const MyResult &r) { (void)dataToMasterSnsList(r); }},
    {"Member", [](const MyResult &r) { (void)dataToMember(r); }},
    {"MemberSale", readSaleForPrinting},
    {"MemberSalesPaging", [](const MyResult &r) { (void)dataToMemberSalesPaging(r); }},
    {"Menu", [](const MyResult &r) { (void)dataToMenu(r, [] { return true; }); }},
    {"MenuNotOwned", [](const MyResult &r) { (void)dataToMenu(r, [] { return false; }); }},
    {"MyImages", [](const MyResult &r) { (void)dataToMyImages(r); }},
    {"MyImage", [](const MyResult &r) { (void)dataToMyImage(r); }},
    {"MasterPublicPaging", [](const MyResult &r) { (void)dataToMasterPublicPaging(r); }},
    {"Products", [](const MyResult &r) { (void)dataToProducts(r); }},
    {"Product", [](const MyResult &r) { (void)dataToProduct(r); }},
    {"ProductGroups", [](const MyResult &r) { (void)dataToProductGroups(r); }},
    {"Categorys", [](const MyResult &r) { (void)dataToCategorys(r); }},
    {"ProductGroup", [](const MyResult &r) { (void)dataToProductGroup(r); }},
    {"ProductCategories", [](const MyResult &r) { (void)dataToProductCategories(r); }},
    {"ProductCategory", [](const MyResult &r) { (void)dataToProductCategory(r); }},
    {"ProductIngredGroups", [](const MyResult &r) { (void)dataToProductIngredGroups(r); }},
    {"Qpay", [](const MyResult &r) { (void)dataToQpay(r); }},
    {"ReportHome", [](const MyResult &r) { (void)dataToReportHome(r); }},
    {"ReportSalePRoduct", [](const MyResult &r) { (void)dataToReportSalePRoduct(r); }},
    {"ReportProduct", [](const MyResult &r) { (void)dataToReportProduct(r); }},
    {"ReportRevenue", [](const MyResult &r) { (void)dataToReportRevenue(r); }},
    {"ReportRevenueItems", [](const MyResult &r) { (void)dataToReportRevenueItems(r); }},
    {"Section", [](const MyResult &r) { (void)dataToSection(r); }},
    {"SocialPay", [](const MyResult &r) { (void)dataToSocialPay(r); }},
    {"SubProducts", [](const MyResult &r) { (void)dataToSubProducts(r); }},
    {"SubProduct", [](const MyResult &r) { (void)dataToSubProduct(r); }},
    {"Timebalance", [](const MyResult &r) { (void)dataToTimebalance(r); }},
    {"TokiInvoice", [](const MyResult &r) { (void)dataToTokiInvoice(r); }},
    {"Wallets", [](const MyResult &r) { (void)dataToWallets(r); }},
    {"ReportBranchSalePayments", [](const MyResult &r) { (void)dataReportBranchSalePayments(r); }},
    {"ReportBranchSaleProducts", [](const MyResult &r) { (void)dataReportBranchSaleProducts(r); }},
    {"SimpleInventoryBalanceItems", [](const MyResult &r) { (void)SimpleInventoryBalanceItem::listFromResult(r); }},
    {"SimpleInventoryHeaders", [](const MyResult &r) { (void)SimpleInventoryHeader::listFromResult(r); }},
    {"SimpleInventoryMyPermission", [](const MyResult &r) { (void)SimpleInventoryMyPermission::fromResult(r); }},
    {"SimpleInventoryPermissionMembers", [](const MyResult &r) { (void)SimpleInventoryPermissionMember::listFromResult(r); }},
    {"SimpleInventoryCountId", [](const MyResult &r) { (void)SimpleInventoryHeader::countIdFromResult(r); }},
    {"Plan", readPlan},
};

// Walks the table itself instead of keeping a second list, so a name's index is the same as its
// reader's place. The replay depends on that match when it compares a seed's first byte with its
// file name.
QStringList answerReaderNames()
{
    QStringList names;
    for (const AnswerReader &reader : answerReaders) {
        // Copies the name into a QString. Latin-1 is enough while the names stay plain ASCII.
        names.append(QString::fromLatin1(reader.name));
    }
    return names;
}

// The bool exists only so that its initialiser runs before main, handing the names over in time
// for the replay. It has to stay below answerReaders: objects in one source file are initialised
// in order of definition, and the table holds std::function objects that must be built before they
// are walked.
[[maybe_unused]] const bool answerReadersNamed = fuzz::nameReaders(answerReaderNames());

}  // namespace

// Called once per input, by the fuzzing engine or by the replay's main. It keeps nothing between
// calls, so an input that crashes can be run again alone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An empty input, a body that is not JSON or an envelope that does not read gives none, and no
    // reader runs. A value here also proves that size is at least 1, which is what makes data[0]
    // below valid.
    if (const std::optional<MyResult> result = fuzz::answerAfterFirstByte(data, size)) {
        (void)result->messageWS();
        // The remainder keeps any byte inside the table. With its 73 rows, byte 37 picks
        // MemberSale, and so does 110, as 110 - 73 = 37. The replay is stricter and reports a seed
        // whose byte is 73 or more. Appending a row changes the pick only for bytes at or above
        // the old count, so valid seeds keep their readers, while inserting or removing one shifts
        // every later place.
        answerReaders[data[0] % std::size(answerReaders)].read(*result);
    }
    // Zero is returned for refused input as well, so the engine may keep it in its corpus if it
    // reached new code. A finding shows as a crash or a sanitizer report, never through this
    // value.
    return 0;
}
