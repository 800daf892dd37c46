// The owner's business records as the restaurant, device, product and stock screens make them
// in the demo world: a business and a copy of one, a social account, a branch and a floor, a
// device's role, a product's branch, an option link, a type limit, tomorrow's sale plan, and
// the stock documents of the coffee shop's branches.

#include "sandbox/creatingSample.h"

#include "demoId.h"

#include "models/addingType.h"
#include "models/branch.h"
#include "models/branchMember.h"
#include "models/branchProduct.h"
#include "models/master.h"
#include "models/masterSns.h"
#include "models/menu.h"
#include "models/simpleInventory.h"
#include "models/subProduct.h"
#include "support/fakeCatalogue.h"
#include "widgets/productPlan/productPlan.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;
using sandboxtest::addCreatingSample;

namespace {

// Registers a sample for each of a set of creating routes while the program's statics are
// initialised; the constants exist so that addCreatingSample runs then. A sample's make picks its
// ids from the demo world and returns a deferred request, so nothing is sent until that request is
// called. What the request needs is captured by value, because make's locals are gone by then.
// Samples that need a pair not yet recorded search the live data first and return an empty request
// when there is none.
QString demoBusiness(sandbox::Sandbox &sandbox)
{
    return sandbox.world().business.id;
}

// The branch that the floor, role and plan samples work on. A missing id would read as an empty
// string.
QString dineInBranch(sandbox::Sandbox &sandbox)
{
    return sandbox.world().business.dineIn[u"id"_s].toString();
}

// The coffee shop's branches, whose stock the owner keeps.
QString stockBranch(const QString &key)
{
    // The id is worked out from the kind and the key alone, which is why the stock samples can
    // call this inside the deferred request, without a sandbox.
    return sandbox::demoId(u"branch"_s, key);
}

// Picks by position in the catalogue, so the samples depend on its order and size: the count
// sample reads index 12 and therefore needs at least 13 products.
QString productAt(sandbox::Sandbox &sandbox, qsizetype index)
{
    return sandbox.world().catalogue.products.at(index)[u"id"_s].toString();
}

// The sandbox parameter stays unnamed because a new business refers to nothing that the demo world
// already holds.
const bool master = addCreatingSample({.route = u"master"_s, .make = [](sandbox::Sandbox &) -> ResultRequest {
    Master made;
    made.nameForCreate = u"Өндөр гэгээн ресторан"_s;
    made.bussinessType = BussinessType::restaurant();
    made.emergencyContact = u"99112233"_s;
    return [made] { return made.requestCreate(); };
}});

const bool masterCopy = addCreatingSample({.route = u"master/duplicate"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    Master copied;
    // Only the id is set: it names the business to copy, and no other field is filled in here.
    copied.id = demoBusiness(sandbox);
    return [copied] { return copied.requestDuplicate(); };
}});

const bool sns = addCreatingSample({.route = u"master/sns"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    MasterSns made;
    made.masterId = demoBusiness(sandbox);
    made.type = SnsType::instagram;
    made.url = u"https://instagram.com/khangai"_s;
    return [made] { return made.requestCreate(); };
}});

const bool branch = addCreatingSample({.route = u"branch"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // Starts from the values newBranch gives, and sets only the owner, the name and the place on
    // top of them.
    Branch made = Branch::newBranch();
    made.masterId = demoBusiness(sandbox);
    made.name = u"Хангай — Зайсан"_s;
    made.latitude = 47.8864;
    made.longitude = 106.9057;
    return [made] { return made.requestCreate(); };
}});

// The next floor of the dine-in branch, above its tables.
const bool floor = addCreatingSample({.route = u"branch/floor"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // The floors are read from the live owners' records when make runs, so a floor added earlier
    // in the same world is counted.
    const QJsonArray floors = sandbox.world().owners.branch(dineInBranch(sandbox))[u"floors"_s].toArray();
    // Starting from zero gives a branch without floors the number 1; with floors 1 and 2 the new
    // one is 3.
    int highest = 0;
    for (const QJsonValue &kept : floors) {
        highest = std::max(highest, kept[u"floorNo"_s].toInt());
    }
    // The id stays empty because the record does not exist yet. The table range is fixed, not
    // worked out from the tables of the floors below.
    const BranchFloor made{.id = {}, .branchId = dineInBranch(sandbox), .floorNo = highest + 1,
                           .startTableNo = 201, .endTableNo = 220};
    return [made] { return made.requestCreate(); };
}});

// The cashier's computer also waits at the tables.
const bool role = addCreatingSample({.route = u"branch/member"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // The record carries the single role of waiter and is tied to a device by a fixed id, not one
    // looked up in the world.
    BranchMember made = BranchMember::onlyType(BranchMemberType::waiter);
    made.branchId = dineInBranch(sandbox);
    made.deviceId = u"device-counter"_s;
    return [made] { return made.requestCreate(); };
}});

// A product that a branch does not sell yet.
const bool branchProduct = addCreatingSample({.route = u"branch/product"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // Goes through the branches in order and, within each, through the products, and takes the
    // first pair not on sale. If the first branch sells everything, the search moves on to the
    // second.
    const sandbox::DemoWorld &world = sandbox.world();
    for (const QJsonValue &branch : world.business.branches()) {
        for (const QJsonValue &product : world.catalogue.products) {
            const QString branchId = branch[u"id"_s].toString();
            const QString productId = product[u"id"_s].toString();
            // The live catalogue is asked, not the starting one, so a pair put on sale since then
            // is passed over.
            if (!world.liveCatalogue.isSold(branchId, productId)) {
                BranchProduct made;
                made.branchId = branchId;
                made.productId = productId;
                made.isActive = true;
                return [made] { return made.requestCreate(); };
            }
        }
    }
    // Reached only when every branch already sells every product: there is nothing left to create,
    // so the request is empty.
    return {};
}});

// The last product as an option of the first one, which it is not yet.
const bool link = addCreatingSample({.route = u"subproduct"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    SubProduct made;
    made.masterId = demoBusiness(sandbox);
    made.productId = productAt(sandbox, 0);
    // The last index is the size less one, so the catalogue must not be empty; it needs two
    // products for the link to join different ones.
    made.subProductId = productAt(sandbox, sandbox.world().catalogue.products.size() - 1);
    made.maxQty = 2;
    const QJsonArray links = sandbox.world().liveCatalogue.links(made.masterId);
    // Both ids must match in the same direction. A link from the last product to the first does
    // not count as this one.
    const bool linked = std::any_of(links.begin(), links.end(), [&made](const QJsonValue &kept) {
        return kept[u"productId"_s] == made.productId && kept[u"subProductId"_s] == made.subProductId;
    });
    // Both branches are spelled out as ResultRequest because a lambda and an empty request have no
    // common type for the conditional to settle on.
    return linked ? ResultRequest() : ResultRequest([made] { return made.requestCreate(); });
}});

// The first adding type's limit of a product it does not limit yet.
const bool typeLimit = addCreatingSample({.route = u"product/type/limit"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const sandbox::DemoWorld &world = sandbox.world();
    const QJsonArray types = world.liveCatalogue.records(kelmtest::FakeCatalogue::Kind::type, demoBusiness(sandbox));
    // Relies on the business having at least one adding type; with none the id would be empty.
    const QString typeId = types.first()[u"id"_s].toString();
    const QJsonArray limits = world.liveCatalogue.limits(typeId);
    for (const QJsonValue &product : world.catalogue.products) {
        const QString productId = product[u"id"_s].toString();
        // Compares against the limits of this type only, so a product limited by another type can
        // still be chosen. If the first two products are limited here, the third is taken.
        const bool limited = std::any_of(limits.begin(), limits.end(),
                                         [&productId](const QJsonValue &kept) { return kept[u"productId"_s] == productId; });
        if (!limited) {
            ProductAddingTypeLimit made;
            made.typeId = typeId;
            made.productId = productId;
            made.maxSelect = 3;
            return [made] { return made.requestCreate(); };
        }
    }
    // Every product already has a limit of this type, so no request is made.
    return {};
}});

// Today has its plan; tomorrow has none yet.
const bool plan = addCreatingSample({.verb = HttpRequestType::get, .route = u"branch/plan/create"_s,
                                     .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    const QString branchId = dineInBranch(sandbox);
    // Midnight at the start of tomorrow, by the local clock. The text is fixed when make runs, so
    // a request called after midnight still asks for the same day.
    const QString date = planDateText(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
    return [branchId, date] { return Menu::requestPlanCreate(branchId, date); };
}});

// Two lines shared by the purchase, loss and movement samples. They cover a whole number and a
// fraction, 6 and 2.5, and a zero in the last place. The values are given by position, so their
// order must follow the item's fields.
QList<SimpleInventoryCreateItem> stockLines(sandbox::Sandbox &sandbox)
{
    return {{productAt(sandbox, 0), 6, 1500}, {productAt(sandbox, 2), 2.5, 0}};
}

const bool purchase = addCreatingSample({.route = u"simpleInventory/purchase"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // The lines are built while the sandbox is at hand and kept in the closure; the branch id
    // needs no sandbox and is worked out on the call.
    return [lines = stockLines(sandbox)] {
        return SimpleInventoryHeader::requestPurchaseCreate(stockBranch(u"gobi-center"_s), lines);
    };
}});

const bool loss = addCreatingSample({.route = u"simpleInventory/loss"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    return [lines = stockLines(sandbox)] {
        return SimpleInventoryHeader::requestLossCreate(stockBranch(u"gobi-center"_s), lines);
    };
}});

const bool movement = addCreatingSample({.route = u"simpleInventory/movement"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    return [lines = stockLines(sandbox)] {
        // A movement takes two branches, and they must differ for stock to go anywhere.
        return SimpleInventoryHeader::requestMovementCreate(stockBranch(u"gobi-center"_s), stockBranch(u"gobi-airport"_s),
                                                            lines);
    };
}});

const bool count = addCreatingSample({.route = u"simpleInventory/count"_s, .make = [](sandbox::Sandbox &sandbox) -> ResultRequest {
    // A count is opened with product ids alone, without quantities, and for products other than
    // those in the stock lines.
    const QStringList products{productAt(sandbox, 11), productAt(sandbox, 12)};
    return [products] { return SimpleInventoryHeader::requestCountCreate(stockBranch(u"gobi-airport"_s), products); };
}});

}  // namespace
