/*
 * Seeds a fake inventory service with accounts, a week of stock movements, staff and recipes, and
 * adds a back office route that checks the service's token. seedInventory creates a master with
 * its branches and people; the other seeders take the id of a master and read its branches or
 * materials back from the service. Stock and recipes use only materials with a masterMaterialId
 * and add nothing when there are none, so the materials must be in the service beforehand.
 * Quantities and prices are worked out from indices, so the same materials give the same figures
 * on each run.
 */
#include "demoInventory.h"

#include "business.h"

#include <QDateTime>
#include <QJsonArray>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace sandbox {

void seedInventory(kelmtest::FakeInventoryService &service, const Business &business, const QString &ownerPhone)
{
    const QString master = service.addMaster(business.name, business.code);
    const QJsonArray branches = business.branches();
    QStringList registered;
    // Branches after the second stay unregistered, and a business with fewer is handled as well.
    for (qsizetype i = 0; i < std::min<qsizetype>(branches.size(), 2); ++i) {
        const QJsonObject branch = branches.at(i).toObject();
        registered << service.addBranch(master, branch[u"name"_s].toString(), branch[u"code"_s].toString());
    }
    const QString admin = service.addEmployee(u"Батбаяр Ганбат"_s, ownerPhone, QString::fromUtf8(inventoryAdminPassword));
    // The rights are given at the master; the administrator is attached to no branch, unlike the
    // two employees below.
    service.employ(master, admin, PermissionType::admin);
    const QString writer = service.addEmployee(u"Сараа"_s, u"88001122"_s, QString::fromUtf8(inventoryStaffPassword));
    service.employ(master, writer, PermissionType::write);
    const QString reader = service.addEmployee(u"Тулга"_s, u"88001133"_s, QString::fromUtf8(inventoryStaffPassword));
    service.employ(master, reader, PermissionType::read);
    // With one branch, first and last are the same and both employees land there. Without the
    // check, first would be called on an empty list.
    if (!registered.isEmpty()) {
        service.attach(registered.first(), writer);
        service.attach(registered.last(), reader);
    }
    qInfo().noquote() << "sandbox: inventory accounts" << ownerPhone << "(admin)," << "88001122 and 88001133;"
                      << "their passwords are in tools/sandbox/demoInventory.h";
}

// Makes one template line per material, then copies the templates for each branch and day and
// fills in the quantity and price.
void seedInventoryStock(kelmtest::FakeInventoryService &service, const QString &masterId)
{
    const QJsonArray branches = service.branches(masterId);
    const QJsonArray materials = service.catalogue().materialsOf(masterId);
    // A line of each of the first taken materials, in a variant it has (a size for pieces).
    QList<QJsonObject> lines;
    for (const QJsonValue &value : materials) {
        const QJsonObject material = value.toObject();
        const QJsonArray variants = material[u"items"_s].toArray();
        // A blank masterMaterialId means the material is not one the business has taken. Once
        // eight lines exist, the rest are passed over.
        if (material[u"masterMaterialId"_s].toString().isEmpty() || lines.size() >= 8) {
            continue;
        }
        // Only piece materials take their size from the first variant; the others get 1.0. A blank
        // colour becomes null, not an empty string.
        const bool pieces = material[u"measure"_s].toInt() == int(IMeasureType::unit);
        const QJsonObject variant = variants.isEmpty() ? QJsonObject() : variants.first().toObject();
        lines << QJsonObject{{u"materialId"_s, material[u"oid"_s]},
                             {u"materialName"_s, material[u"name"_s]},
                             {u"measure"_s, material[u"measure"_s]},
                             {u"qty"_s, 0.0},
                             {u"price"_s, 0.0},
                             {u"size"_s, pieces ? variant[u"size"_s] : QJsonValue(1.0)},
                             {u"color"_s, variant[u"color"_s].toString().isEmpty() ? QJsonValue() : variant[u"color"_s]}};
    }
    // The loss invoice below takes the first line, so the list must not be empty from here on.
    if (lines.isEmpty()) {
        return;
    }
    const QDateTime today(QDate::currentDate(), QTime(9, 0));
    kelmtest::FakeInventoryStock &stock = service.stock();
    const QStringList people{u"Батбаяр Ганбат"_s, u"Сараа"_s};
    for (qsizetype b = 0; b < std::min<qsizetype>(branches.size(), 2); ++b) {
        const QString branchId = branches.at(b).toObject()[u"oid"_s].toString();
        // Counts down from six days ago to today, which makes seven days of invoices.
        for (int day = 6; day >= 0; --day) {
            QJsonArray bought;
            QJsonArray sold;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                QJsonObject line = lines.at(i);
                if ((i + day) % 3 != 0) {
                    line[u"qty"_s] = double(10 + (i * 7 + day * 3) % 20);
                    line[u"price"_s] = double(1500 + i * 250);
                    bought.append(line);
                }
                line[u"qty"_s] = double(2 + (i + day) % 5);
                line[u"price"_s] = 0.0;
                sold.append(line);
            }
            const QDateTime when = today.addDays(-day);
            // Adding the branch index makes the two branches have different people on the same
            // day.
            const QString who = people.at((day + b) % 2);
            stock.addInvoice(masterId, branchId, InvoiceType::purchase, bought, when,
                             day % 2 == 0 ? u"Нийлүүлэгчээс"_s : QString(), who);
            // Six hours after the purchase, so a day's sales are dated 15:00, later than its 09:00
            // delivery.
            stock.addInvoice(masterId, branchId, InvoiceType::sale, sold, when.addSecs(6 * 3600), QString(), who);
        }
        QJsonObject spoilt = lines.first();
        spoilt[u"qty"_s] = 1.0;
        stock.addInvoice(masterId, branchId, InvoiceType::loss, {spoilt}, today.addSecs(2 * 3600), u"Хугацаа дууссан"_s,
                         people.first());
    }
    const QString firstBranch = branches.at(0).toObject()[u"oid"_s].toString();
    stock.addCount(masterId, firstBranch, {40, 12.5, 30}, today.addDays(-3), u"Сарын эцсийн тооллого"_s, true);
    stock.addCount(masterId, firstBranch, {38, 10, 27, 5}, today.addSecs(3600), QString(), false);
}

void seedInventoryStaff(kelmtest::FakeInventoryService &service, const QString &masterId, const QStringList &phones)
{
    const QStringList names{u"Ану"_s, u"Номин"_s, u"Тэмүүлэн"_s};
    for (qsizetype i = 0; i < phones.size(); ++i) {
        // Phones beyond the three names get the general name given as the fallback, so the list of
        // phones may be longer.
        const QString person = service.addEmployee(names.value(i, u"Ажилтан"_s), phones.at(i),
                                                   QString::fromUtf8(inventoryStaffPassword));
        service.employ(masterId, person, PermissionType::read);
    }
}

void seedInventoryProducts(kelmtest::FakeInventoryService &service, const QString &masterId, const QJsonArray &menu)
{
    kelmtest::FakeInventoryCatalogue &catalogue = service.catalogue();
    QList<QJsonObject> materials;
    for (const QJsonValue &value : catalogue.materialsOf(masterId)) {
        const QJsonObject material = value.toObject();
        if (!material[u"masterMaterialId"_s].toString().isEmpty() && materials.size() < 12) {
            materials << material;
        }
    }
    // The recipes pick materials modulo the size of this list, so an empty one would divide by
    // zero.
    if (materials.isEmpty()) {
        return;
    }
    // Prices rise by 350 from 800, so a twelfth material costs 4650.
    for (qsizetype i = 0; i < materials.size(); ++i) {
        catalogue.setMaterialPrice(materials.at(i)[u"oid"_s].toString(), double(800 + 350 * i));
    }
    // Counts the products added, not those looked at: a product without a code is skipped and does
    // not use up one of the ten places. The count also varies the recipes.
    int registered = 0;
    for (const QJsonValue &value : menu) {
        const QJsonObject product = value.toObject();
        if (registered == 10 || product[u"code"_s].toString().isEmpty()) {
            continue;
        }
        const QString productId =
            catalogue.addProduct(masterId, product[u"name"_s].toString(), product[u"code"_s].toString());
        // Two or three lines; the first product's lines are not priced yet (the cost adjustment
        // prices them).
        for (int line = 0; line < 2 + registered % 2; ++line) {
            // Each product starts three materials further on and wraps round. With twelve
            // materials, product 0 uses 0 and 1, product 1 uses 3, 4 and 5, and product 4 starts
            // at 0 again.
            const QJsonObject material = materials.at((registered * 3 + line) % materials.size());
            const bool pieces = material[u"measure"_s].toInt() == int(IMeasureType::unit);
            const QJsonArray variants = material[u"items"_s].toArray();
            const QJsonObject variant = variants.isEmpty() ? QJsonObject() : variants.first().toObject();
            // The same formula and index as the material prices set above; change both together or
            // the recipes will disagree with the materials.
            const double price = 800 + 350 * ((registered * 3 + line) % materials.size());
            // Pieces go in as one whole unit, other measures as 0.1, 0.2 and 0.3 by line. A null
            // price marks a line still to be priced.
            catalogue.addRecipeLine(productId,
                                    QJsonObject{{u"materialId"_s, material[u"oid"_s]},
                                                {u"name"_s, material[u"name"_s]},
                                                {u"measure"_s, material[u"measure"_s]},
                                                {u"size"_s, pieces ? variant[u"size"_s] : QJsonValue(1.0)},
                                                {u"qty"_s, pieces ? 1.0 : 0.1 * (line + 1)},
                                                {u"price"_s, registered == 0 ? QJsonValue() : QJsonValue(price)},
                                                {u"color"_s, QJsonValue()}});
        }
        ++registered;
    }
}

void installIssueFromSales(kelmtest::FakeBackOffice &office, const kelmtest::FakeInventoryService &service)
{
    // The service is captured by reference, so it must live as long as the office can call this
    // handler. It is const here: the route checks and replies but adds no invoice.
    office.on("POST", u"invoice/products"_s, [&service](const kelmtest::RecordedRequest &request) {
        const QString second = QString::fromUtf8(request.header("X-Second-Api-Token"));
        // The token is checked before the master, so a request lacking both gets the login error.
        if (!service.accepts(second)) {
            return kelmtest::FakeResponse::error(u"Агуулахын нэвтрэлт хүчингүй байна"_s);
        }
        if (request.queryValue(u"masterId"_s).isEmpty()) {
            return kelmtest::FakeResponse::error(u"Мастер олдсонгүй"_s);
        }
        return kelmtest::FakeResponse::envelope(QJsonValue(), true, u"Борлуулалтаар зарлага хийгдлээ"_s);
    });
}

}  // namespace sandbox
