#include "demoLoyalty.h"
#include "demoMasters.h"
#include "demoWorld.h"
#include "routes.h"

#include "models/branchMember.h"
#include "support/fakeBackOffice.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// Three computers of the default business, and the spare one that no business has yet.
QJsonArray demoDevices(const QJsonArray &masters)
{
    const QJsonObject master = masters.isEmpty() ? QJsonObject() : masters.first().toObject();
    const QJsonArray branches = master[u"branches"_s].toArray();
    const auto branchAt = [&branches](int index) {
        return branches.isEmpty() ? QJsonObject() : branches.at(qMin(index, int(branches.size()) - 1)).toObject();
    };
    const auto device = [&master](const QString &id, const QString &name, const QString &userName,
                                  const QJsonObject &branch, int platform) {
        return QJsonObject{{u"id"_s, id},
                           {u"name"_s, name},
                           {u"userName"_s, userName},
                           {u"branchName"_s, branch[u"name"_s].toString()},
                           {u"auth"_s, QString()},
                           {u"code"_s, u"sandbox-"_s + id},
                           {u"platform"_s, platform},
                           {u"hasSpeaker"_s, false},
                           {u"useSearch"_s, false},
                           {u"newOrderSpeaker"_s, false},
                           {u"masterId"_s, master[u"id"_s].toString()},
                           {u"branchId"_s, branch[u"id"_s].toString()}};
    };
    QJsonObject spare = device(u"device-spare"_s, u"DESKTOP-7QK2M"_s, QString(), QJsonObject(), 3);
    spare.insert(u"code"_s, spareDeviceCode());
    spare.insert(u"auth"_s, spareDeviceAuth());
    spare.insert(u"masterId"_s, QString());
    // Each paired computer works in one role of its branch (chef 0, manager 1, waiter 3).
    const auto withRole = [](QJsonObject device, int memberType) {
        const QString id = device[u"id"_s].toString() + u"-role"_s;
        device.insert(u"branchMembers"_s,
                      QJsonArray{QJsonObject{{u"id"_s, id},
                                             {u"branchId"_s, device[u"branchId"_s].toString()},
                                             {u"memberId"_s, u"account-"_s + id},
                                             {u"deviceId"_s, device[u"id"_s].toString()},
                                             {u"memberType"_s, memberType},
                                             {u"lang"_s, u"mn"_s},
                                             {u"pin"_s, BranchMember::defaultPin()},
                                             {u"hasPin"_s, false}}});
        return device;
    };
    return {withRole(device(u"device-counter"_s, u"Касс 1"_s, u"Сараа"_s, branchAt(0), 3), 1),
            withRole(device(u"device-kitchen"_s, u"Гал тогоо"_s, u"Батаа"_s, branchAt(0), 0), 0),
            withRole(device(u"device-waiter"_s, u"Зөөгчийн таблет"_s, u"  "_s, branchAt(1), 1), 3),
            spare};
}

}  // namespace

void installOwnerRoutes(FakeBackOffice &office, DemoWorld &world)
{
    world.owners.setMasters(demoMasters(world.business));
    // A business is deleted with the owner's own password, as the back office asks it.
    world.owners.setPassword(world.staff.owner().password);
    world.owners.setCaller([&world](const RecordedRequest &request) -> std::optional<bool> {
        const std::optional<Account> account = world.signIns.accountOf(request);
        if (!account) {
            return std::nullopt;
        }
        return account->phone == world.staff.owner().phone;
    });
    // Four banks; the first stores accounts as typed, the others by the IBAN their lookup gives.
    world.owners.setBanks(QJsonArray{
        QJsonObject{{u"id"_s, u"bank-khan"_s}, {u"name"_s, u"Хаан банк"_s}, {u"code"_s, u"050000"_s}, {u"bankType"_s, 0}},
        QJsonObject{{u"id"_s, u"bank-golomt"_s}, {u"name"_s, u"Голомт банк"_s}, {u"code"_s, u"150000"_s}, {u"bankType"_s, 0}},
        QJsonObject{{u"id"_s, u"bank-tdb"_s}, {u"name"_s, u"Худалдаа хөгжлийн банк"_s}, {u"code"_s, u"040000"_s}, {u"bankType"_s, 0}},
        QJsonObject{{u"id"_s, u"bank-xac"_s}, {u"name"_s, u"Хас банк"_s}, {u"code"_s, u"320000"_s}, {u"bankType"_s, 0}}});
    world.owners.addBankAccount(u"050000"_s, u"5012345678"_s, u"Хангай ресторан ХХК"_s, u"MN120005005012345678"_s);
    world.owners.addBankAccount(u"150000"_s, u"1105001234"_s, u"Хангай ресторан ХХК"_s, u"MN340015001105001234"_s);
    world.owners.addBankAccount(u"040000"_s, u"499001122"_s, u"Бат-Эрдэнэ Дорж"_s, u"MN560004000499001122"_s);
    world.owners.addBankAccount(u"320000"_s, u"5000123456"_s, u"Сарантуяа Ганбат"_s, u"MN780032005000123456"_s);
    qInfo().noquote() << "sandbox: bank accounts to look up: 5012345678 (Хаан), 1105001234 (Голомт),"
                      << "499001122 (ХХБ), 5000123456 (Хас); VAT register numbers 1234567, УБ12345678";
    world.owners.setDevices(demoDevices(world.owners.masters()));
    // The program's own device is the demo world's.
    world.owners.setDeviceFallback(demoDeviceLookup(world));
    world.owners.install(office);
    seedLoyalty(world);
    // Devices and customers also open the branches of the published businesses.
    office.on("GET", u"branch"_s, [&world](const RecordedRequest &request) {
        const QJsonObject branch = findDemoBranch(world, formValue(request.query, u"id"_s));
        return branch.isEmpty() ? FakeResponse::error(u"Салбар олдсонгүй"_s) : FakeResponse::envelope(branch);
    });
}

}  // namespace sandbox
