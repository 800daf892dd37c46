// The inventory service's records as the module's screens make them for the demo business,
// signed in as its administrator (the owner), from what the sandbox's service holds.

#include "sandbox/creatingSample.h"

#include "demoInventory.h"
#include "core/utils.h"
#include "inventory/inventoryLogin.h"
#include "inventory/models/iBalance.h"
#include "inventory/models/iCategory.h"
#include "inventory/models/iGroup.h"
#include "inventory/models/iInvoice.h"
#include "inventory/models/iMaster.h"
#include "inventory/models/iMaterial.h"
#include "inventory/models/iMember.h"
#include "inventory/models/iProduct.h"
#include "inventory/models/iProductMaterial.h"
#include "inventory/productInvoice.h"

#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandboxtest::addCreatingSample;

namespace {

// Signs the owner in to the service, as the inventory page does; the demo business's id there.
QString inventorySignedIn(sandbox::Sandbox &sandbox)
{
    // The owner's phone and the sandbox's fixed administrator password are the credentials.
    // waitFor holds the sample until the sign-in has ended, so the reads and the create that
    // follow go out after it.
    const sandbox::Account &owner = sandbox.world().staff.owner();
    QCoro::waitFor(InventoryLogin::authenticate(owner.phone, QString::fromUtf8(sandbox::inventoryAdminPassword)));
    // Looked up by the business code in the sandbox's own service, because the service's id for
    // the business is a different one from world().business.id. An unknown code gives an empty
    // string.
    return sandbox.inventoryService().masterIdOf(sandbox.world().business.code).value_or(QString());
}

// What a read of the service answers.
QJsonValue inventoryRead(QCoro::Task<MyResult> request)
{
    // Blocks until the answer is there and passes on its data without looking at the status.
    // Callers turn the value into an array or object, which Qt makes empty when the value is of
    // another kind, so a read without data ends as "nothing found".
    return QCoro::waitFor(std::move(request)).dataValue();
}

// A field that is missing or not a string gives an empty string, and so does a record that is
// itself undefined. The callers rely on this when they test an id with isEmpty() or read from an
// element that is not there.
QString inventoryIdOf(const QJsonValue &record, const QString &field = u"oid"_s)
{
    return record[field].toString();
}

QString inventoryFirstBranch(const QString &masterId)
{
    // QJsonArray::at answers an undefined value when the index is out of range, so a business
    // without branches gives an empty id here.
    return inventoryIdOf(inventoryRead(IBranch::getBranches(masterId, false)).toArray().at(0));
}

// A material the business has taken (a shared one), and one of its own.
QJsonObject inventoryTakenMaterial(const QString &masterId, bool own)
{
    // The first match in the service's order wins. With `own` true the material must have isGlobal
    // false, with `own` false it must have it true; a record without isGlobal reads as false and
    // so counts as the business's own. Materials with an empty masterMaterialId are not linked to
    // the business and are passed over.
    for (const QJsonValue &material : inventoryRead(IMaterial::getMaterials(masterId)).toArray()) {
        if (!inventoryIdOf(material, u"masterMaterialId"_s).isEmpty() && material[u"isGlobal"_s].toBool() != own) {
            return material.toObject();
        }
    }
    // An empty object, from which inventoryIdOf reads empty ids.
    return {};
}

// The initialiser registers the sample while the program's statics are being set up; the bool
// exists only to give that call a place to run. Nothing touches a sandbox until `make` is called.
const bool masterSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"master"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         // Only the sign-in matters here. The id it answers belongs to the existing business,
         // while this sample creates another one.
         inventorySignedIn(sandbox);
         IMaster made;
         made.name = u"Зуслангийн гал тогоо"_s;
         made.code = u"DEMO-ZUSLAN"_s;
         // The branch carries the back office's business id, unlike branchesSample, which uses the
         // service's id. The empty oid marks a record that has not been saved.
         made.branches = {IBranch{.oid = {}, .name = u"Зуслан"_s, .code = u"DEMO-ZUSLAN-1"_s,
                                  .masterId = sandbox.world().business.id, .employees = {}}};
         // Captured by value, since the request runs after `make` has returned and its locals are
         // gone. Both sendings therefore carry exactly the same record, which is what lets the
         // second be recognised as a repeat of the first.
         return [made] { return IMaster::createMaster(made); };
     }});

// The route takes a list, so the one new branch travels as a list of one, with the service's
// business id inside the record and not beside it.
const bool branchesSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"branches"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         const QList<IBranch> made{
             IBranch{.oid = QString(), .name = u"Яармаг"_s, .code = u"DEMO-YARMAG"_s, .masterId = masterId, .employees = {}}};
         return [made] { return IBranch::createBranches(made); };
     }});

// A person of the business who does not work in the branch yet.
const bool branchPeopleSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"branch/employees"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         // Read once, before the loops, because the same people are compared with each branch. The
         // branches are read with true here, as their employees are needed.
         const QJsonArray people = inventoryRead(IEmployee::getEmployees(masterId)).toArray();
         for (const QJsonValue &branch : inventoryRead(IBranch::getBranches(masterId, true)).toArray()) {
             for (const QJsonValue &person : people) {
                 const QJsonArray there = branch[u"employees"_s].toArray();
                 // People are matched by oid. With people A (administrator) and B, a first branch
                 // holding both and a second holding only A, the first branch yields nothing and
                 // the second yields B.
                 const bool inBranch = std::any_of(there.begin(), there.end(), [&person](const QJsonValue &e) {
                     return inventoryIdOf(e) == inventoryIdOf(person);
                 });
                 // An administrator is passed over even where the branch does not list them.
                 if (!inBranch && person[u"permissionType"_s].toInt() != enumIndex(PermissionType::admin)) {
                     const QList<IEmployee> added{IEmployee::fromJson(person.toObject()).valueOr(IEmployee())};
                     const QString branchId = inventoryIdOf(branch);
                     return [masterId, branchId, added] { return IBranch::createBranchEmployees(masterId, branchId, added); };
                 }
             }
         }
         // An empty request tells the caller that no create could be prepared: each person who is
         // not an administrator already works in each branch.
         return {};
     }});

// The bulk route: the person goes as a list of one, with the business id beside it. The phone
// differs from the one in personSample, so the two samples do not create the same person.
const bool peopleSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"employees"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         IEmployee person;
         person.name = u"Дорж"_s;
         person.phone = u"88007788"_s;
         person.permissionType = PermissionType::editAndDelete;
         const QList<IEmployee> made{person};
         return [made, masterId] { return IEmployee::createEmployees(made, masterId); };
     }});

// The single-person route next to peopleSample's bulk one: the same fields are filled in, but the
// record is sent bare.
const bool personSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"employee"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         IEmployee made;
         made.name = u"Оюун"_s;
         made.phone = u"88007799"_s;
         made.permissionType = PermissionType::editAndDelete;
         return [made, masterId] { return IEmployee::createEmployee(made, masterId); };
     }});

// A shared group the business does not use yet.
const bool groupSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"masterGroup"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         // The groups in use are read first, then the shared ones are tried in order against them.
         // If the business uses G1 and the shared list is G1, G2, G3, the request adds G2.
         const QJsonArray used = inventoryRead(IGroup::getGroups(masterId)).toArray();
         for (const QJsonValue &shared : inventoryRead(IGroup::getAllGroups()).toArray()) {
             const bool taken = std::any_of(used.begin(), used.end(), [&shared](const QJsonValue &g) {
                 return inventoryIdOf(g) == inventoryIdOf(shared);
             });
             if (!taken) {
                 const QString groupId = inventoryIdOf(shared);
                 return [masterId, groupId] { return IGroup::addGroupToMaster(masterId, groupId); };
             }
         }
         // The business uses each shared group already, so there is nothing left to add.
         return {};
     }});

// A category of a group in use that the business does not use yet.
const bool categorySample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"category"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         // Two reads are needed: the shared groups list the categories that can be chosen, and the
         // business's groups tell which of them it holds and carry the link to add to.
         const QJsonArray shared = inventoryRead(IGroup::getAllGroups()).toArray();
         for (const QJsonValue &used : inventoryRead(IGroup::getGroups(masterId)).toArray()) {
             const QJsonArray held = used[u"categories"_s].toArray();
             for (const QJsonValue &group : shared) {
                 // Only the shared counterpart of the group in use is searched, so a category is
                 // never added under a group it does not belong to.
                 if (inventoryIdOf(group) != inventoryIdOf(used)) {
                     continue;
                 }
                 for (const QJsonValue &candidate : group[u"categories"_s].toArray()) {
                     // For a used group holding c1 whose shared counterpart lists c1 and c2, c1 is
                     // found among the held ones and c2 is chosen. A group with all its categories
                     // taken lets the outer loop go on to the next.
                     const bool taken = std::any_of(held.begin(), held.end(), [&candidate](const QJsonValue &c) {
                         return inventoryIdOf(c) == inventoryIdOf(candidate);
                     });
                     if (!taken) {
                         // The link between business and group, not the group's own oid:
                         // addCategoryToMaster is given the former.
                         const QString link = inventoryIdOf(used, u"masterGroupId"_s);
                         const QList<ICategory> chosen{ICategory::fromJson(candidate.toObject()).valueOr(ICategory())};
                         return [link, chosen] { return ICategory::addCategoryToMaster(link, chosen); };
                     }
                 }
             }
         }
         return {};
     }});

// One of the business's own, in a category it uses.
const bool materialSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"material"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         IMaterial made;
         // The first category of the first group in use. Each step of the chain yields an
         // undefined value or an empty array when something is missing, so the id ends up empty
         // instead of the chain failing.
         made.categoryId = inventoryIdOf(inventoryRead(IGroup::getGroups(masterId)).toArray().at(0)[u"categories"_s].toArray().at(0));
         made.name = u"Хар будааны гурил"_s;
         made.measure = IMeasureType::kilogram;
         made.items = QList<Imaterialitem>();
         return [masterId, made] { return IMaterial::addMaterial(masterId, made, true); };
     }});

// A variant of one of the business's own materials.
const bool variantSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"materialItem"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         // The sign-in has to come before the material is read; nesting the calls keeps that
         // order, as the argument is evaluated first.
         const QJsonObject own = inventoryTakenMaterial(inventorySignedIn(sandbox), true);
         Imaterialitem made;
         made.materialId = inventoryIdOf(own);
         made.name = u"Шуудай 10кг"_s;
         made.color = u"бор"_s;
         made.size = 10;
         // One material has two ids here: its oid goes into the variant as materialId, while
         // masterMaterialId, its link to the business, is passed beside the variant.
         const QString link = inventoryIdOf(own, u"masterMaterialId"_s);
         return [link, made] { return Imaterialitem::addMaterialItem(link, made); };
     }});

// A menu product the service does not know yet.
const bool productsSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"products"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         // The service's products and the catalogue's are compared by code, the value the new
         // record also carries over.
         const QJsonArray known = inventoryRead(IProduct::getProducts(masterId)).toArray();
         for (const QJsonValue &product : sandbox.world().catalogue.products) {
             const QString code = product[u"code"_s].toString();
             const bool registered = std::any_of(known.begin(), known.end(), [&code](const QJsonValue &p) {
                 return p[u"code"_s].toString() == code;
             });
             // A product without a code cannot be matched against the known ones, so it is passed
             // over even when nothing equals it.
             if (!registered && !code.isEmpty()) {
                 const QList<IProduct> made{IProduct{.oid = QString(), .name = product[u"name"_s].toString(),
                                                     .code = code, .masterId = masterId, .productMaterials = {}}};
                 return [made] { return IProduct::addProducts(made); };
             }
         }
         return {};
     }});

// A line of a material the product's recipe does not use yet.
const bool recipeSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"productMaterials"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         // The recipe extended is that of the first product the service lists. Without any product
         // the value is undefined and its recipe reads as empty.
         const QJsonValue product = inventoryRead(IProduct::getProducts(masterId)).toArray().at(0);
         const QJsonArray lines = product[u"productMaterials"_s].toArray();
         for (const QJsonValue &material : inventoryRead(IMaterial::getMaterials(masterId)).toArray()) {
             const bool used = std::any_of(lines.begin(), lines.end(), [&material](const QJsonValue &line) {
                 // A recipe line refers to a material by its oid, so that is what is compared, not
                 // masterMaterialId.
                 return line[u"materialId"_s].toString() == inventoryIdOf(material);
             });
             // A material must be both new to the recipe and linked to the business. The first
             // that passes is used, with its own name and measure copied into the line.
             if (used || inventoryIdOf(material, u"masterMaterialId"_s).isEmpty()) {
                 continue;
             }
             IProductMaterial line;
             line.materialId = inventoryIdOf(material);
             line.name = material[u"name"_s].toString();
             line.measure = enumFromIndex<IMeasureType>(material[u"measure"_s].toInt());
             line.size = 1.0;
             line.qty = 0.25;
             const QString productId = inventoryIdOf(product);
             const QList<IProductMaterial> added{line};
             return [productId, added] { return IProductMaterial::addProductMaterials(productId, added); };
         }
         return {};
     }});

// A purchase in the first branch.
const bool documentSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"invoice"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         const QString branchId = inventoryFirstBranch(masterId);
         // False asks for a shared material, in contrast to variantSample, which needs one of the
         // business's own.
         const QJsonObject material = inventoryTakenMaterial(masterId, false);
         IInvoiceItem line;
         line.materialId = inventoryIdOf(material);
         line.name = material[u"name"_s].toString();
         line.measure = enumFromIndex<IMeasureType>(material[u"measure"_s].toInt());
         line.size = 1.0;
         line.qty = 12;
         line.price = 2500;
         IInvoice made;
         made.masterId = masterId;
         made.branchId = branchId;
         made.type = InvoiceType::purchase;
         made.note = u"Өглөөний татан авалт"_s;
         made.items = QList<IInvoiceItem>{line};
         // Business and branch go twice, inside the invoice and as arguments, both from the same
         // locals so that they agree.
         return [made, masterId, branchId] { return IInvoice::createInvoice(made, masterId, branchId); };
     }});

// The first branch's balance, counted.
const bool countSample = addCreatingSample(
    {.api = RequestApi::inventory, .route = u"Inventory"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         const QString masterId = inventorySignedIn(sandbox);
         const QString branchId = inventoryFirstBranch(masterId);
         IInventory sheet = IInventory::fromJson(inventoryRead(IInventory::getInventory(masterId, branchId)).toObject())
                                .valueOr(IInventory());
         // `items` may be unset, in which case the sheet is counted with no lines. This is a copy,
         // so it has to be put back into the sheet after the loop.
         QList<IInventoryItem> counted = sheet.items.value_or(QList<IInventoryItem>());
         for (IInventoryItem &line : counted) {
             // Each count is one below the balance, so that the sheet shows a difference: a
             // balance of 12 is counted as 11. A line without a balance starts from 0 and gives
             // -1.
             line.qty = line.balance.value_or(0) - 1;
         }
         sheet.items = counted;
         sheet.note = u"Сарын эцсийн тооллого"_s;
         return [sheet, masterId, branchId] { return IInventory::createInventory(sheet, masterId, branchId); };
     }});

// The issue of stock from sales, at the main office with both tokens: nothing read can find
// what it made, so sent again after its lost answer it is held back.
const bool issueFromSalesSample = addCreatingSample(
    {.route = u"invoice/products"_s,
     .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
         // The returned id is not needed, but the sign-in is: the request below takes the
         // inventory service's access token as well as the back office's.
         inventorySignedIn(sandbox);
         const QString mainId = sandbox.world().business.id;
         // The tokens are fetched inside the lambda, at each sending, while the main office's id
         // is fixed when the sample is prepared.
         return [mainId] { return sendProductInvoice(Utils::token(), InventoryLogin::accessToken(), mainId); };
     },
     .lookedFor = false});

}  // namespace
