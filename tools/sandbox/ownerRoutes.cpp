/*
 * Fills the demo owner's store with businesses, banks, accounts and computers, then has it install
 * its routes on the fake back office. The computers are built in two steps: demoDevices makes them
 * for the first business, and withRoleSettings gives the kitchen one its section and adds a kiosk.
 * The world's business, staff and catalogue must be filled before installOwnerRoutes is called,
 * because they are read during installation. The caller check and the branch route keep a
 * reference to the world and consult it on later requests, so it must outlive them.
 */
#include "demoGiftcards.h"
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
    // With no businesses this is an empty object, and the computers get empty business and branch
    // ids.
    const QJsonObject master = masters.isEmpty() ? QJsonObject() : masters.first().toObject();
    const QJsonArray branches = master[u"branches"_s].toArray();
    const auto branchAt = [&branches](int index) {
        // The index is clamped to the last branch: with a single branch, branchAt(1) gives branch
        // 0, so the waiter's tablet shares the counter's branch. With no branches the result is an
        // empty object.
        return branches.isEmpty() ? QJsonObject() : branches.at(qMin(index, int(branches.size()) - 1)).toObject();
    };
    const auto device = [&master](const QString &id, const QString &name, const QString &userName,
                                  const QJsonObject &branch, int platform) {
        // The pairing code follows from the id, so "device-counter" gets "sandbox-device-counter".
        // An empty branch leaves branchName and branchId as empty strings, not missing keys.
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
    // The helper has already filled in a derived code, an empty auth and the first business's id.
    // These inserts replace them; without the last one the spare computer would belong to that
    // business.
    spare.insert(u"code"_s, spareDeviceCode());
    spare.insert(u"auth"_s, spareDeviceAuth());
    spare.insert(u"masterId"_s, QString());
    // Each paired computer works in one role of its branch (chef 0, manager 1, waiter 3).
    const auto withRole = [](QJsonObject device, int memberType) {
        // The ids build on each other: "device-kitchen" gives the role "device-kitchen-role" and
        // the member "account-device-kitchen-role". withRoleSettings derives the section's id from
        // the role's.
        const QString id = device[u"id"_s].toString() + u"-role"_s;
        // The role carries the default PIN with hasPin false, whereas the kiosk added later has a
        // PIN of its own and hasPin true.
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
    // The waiter's user name is two spaces, not an empty string, so code that tests just for
    // emptiness will take it for a name. The spare computer skips withRole and so has no
    // branchMembers key.
    return {withRole(device(u"device-counter"_s, u"Касс 1"_s, u"Сараа"_s, branchAt(0), 3), 1),
            withRole(device(u"device-kitchen"_s, u"Гал тогоо"_s, u"Батаа"_s, branchAt(0), 0), 0),
            withRole(device(u"device-waiter"_s, u"Зөөгчийн таблет"_s, u"  "_s, branchAt(1), 1), 3),
            spare};
}

// The kitchen computer's section prepares the demo menu's products (the first half at the start),
// and a kiosk of the first branch offers six payment methods, so the owner sets both roles.
QJsonArray withRoleSettings(QJsonArray devices, const DemoCatalogue &catalogue)
{
    // Works on its own copy of the list and stops at the kitchen computer. If that id is absent,
    // the list comes back unchanged and no kiosk is added, so the id here must match the one in
    // demoDevices.
    for (qsizetype i = 0; i < devices.size(); ++i) {
        QJsonObject device = devices.at(i).toObject();
        if (device[u"id"_s].toString() != u"device-kitchen") {
            continue;
        }
        QJsonArray members = device[u"branchMembers"_s].toArray();
        // Taking the first member relies on withRole having given the kitchen computer exactly
        // one.
        QJsonObject chef = members.first().toObject();
        const QString sectionId = u"section-"_s + chef[u"id"_s].toString();
        QJsonArray products;
        for (const QJsonValue value : catalogue.products) {
            const QJsonObject product = value.toObject();
            // The product's fields are copied, so a price changed later in the catalogue does not
            // reach this section. The array's size before the append is the product's index: with
            // 7 products, 7 / 2 is 3, and indexes 0, 1 and 2 are matched.
            products.append(QJsonObject{{u"sectionId"_s, sectionId},
                                        {u"productId"_s, product[u"id"_s].toString()},
                                        {u"name"_s, product[u"name"_s].toString()},
                                        {u"imageUrl"_s, product[u"imageUrl"_s].toString()},
                                        {u"categoryName"_s, product[u"categoryName"_s].toString()},
                                        {u"groupName"_s, product[u"groupName"_s].toString()},
                                        {u"price"_s, product[u"price"_s].toDouble()},
                                        {u"isMatched"_s, products.size() < catalogue.products.size() / 2}});
        }
        chef.insert(u"isNotified"_s, true);
        // The section points back to the chef's role through branchMemberId and shares its branch,
        // so these ids have to change together.
        chef.insert(u"section"_s, QJsonObject{{u"id"_s, sectionId},
                                              {u"branchId"_s, chef[u"branchId"_s].toString()},
                                              {u"branchMemberId"_s, chef[u"id"_s].toString()},
                                              {u"floorNo"_s, 1},
                                              {u"name"_s, u"Гал тогоо"_s},
                                              {u"hint"_s, QString()},
                                              {u"isPrint"_s, true},
                                              {u"printerName"_s, u"127.0.0.1"_s},
                                              {u"tableNo"_s, QString()},
                                              {u"products"_s, products}});
        // Qt's JSON objects and arrays are values, so the edited chef is a copy. It goes back from
        // the inside out: chef into members, members into the computer, the computer into the
        // list. Leaving out one step would lose the section.
        members.replace(0, chef);
        device.insert(u"branchMembers"_s, members);
        devices.replace(i, device);
        // The kiosk stands beside it, in the same branch.
        QJsonObject kiosk = device;
        // The copy keeps the kitchen's business, branch and remaining flags. What identifies the
        // computer is overwritten here, and the chef's role copied along with it is replaced
        // further down.
        const QString kioskId = u"device-kiosk"_s;
        kiosk.insert(u"id"_s, kioskId);
        kiosk.insert(u"name"_s, u"Киоск 1"_s);
        kiosk.insert(u"userName"_s, u"Лобби"_s);
        kiosk.insert(u"code"_s, u"sandbox-"_s + kioskId);
        kiosk.insert(u"platform"_s, 3);
        const QString roleId = kioskId + u"-role"_s;
        // This becomes "kiosk-device-kiosk-role". The payment methods refer to it as kioskId, so
        // it has to be known before they are built.
        const QString settingsId = u"kiosk-"_s + roleId;
        QJsonArray methods;
        // The sequence of this table matters: it sets both the order numbers and which methods
        // start out matched, whatever their payment type numbers are.
        const std::pair<int, QString> types[] = {{9, u"Карт"_s},        {12, u"QPay"_s}, {10, u"Бэлэн мөнгө"_s},
                                                 {13, u"SocialPay"_s}, {14, u"Данс"_s}, {15, u"4G пос"_s}};
        int order = 0;
        for (const auto &[paymentType, name] : types) {
            // Braced initializers are evaluated left to right, so isMatched sees the order before
            // it is incremented. The third entry compares 2 < 3 and is matched with order 3; the
            // fourth compares 3 < 3 and is unmatched with order 4. Moving the order field above
            // isMatched would leave just two matched.
            methods.append(QJsonObject{{u"id"_s, u"method-"_s + QString::number(paymentType)},
                                       {u"kioskId"_s, settingsId},
                                       {u"name"_s, name},
                                       {u"isMatched"_s, order < 3},
                                       {u"paymentType"_s, paymentType},
                                       {u"order"_s, ++order},
                                       {u"imgUrl"_s, QJsonValue::Null},
                                       {u"note"_s, QJsonValue::Null}});
        }
        // The settings name the role they belong to, and the role below embeds them, so both must
        // use the same roleId. Unset connection fields are sent as null, so their keys are still
        // present.
        const QJsonObject settings{{u"id"_s, settingsId},
                                   {u"branchId"_s, chef[u"branchId"_s].toString()},
                                   {u"branchMemberId"_s, roleId},
                                   {u"floorNo"_s, 1},
                                   {u"terminalId"_s, QString()},
                                   {u"devport"_s, QJsonValue::Null},
                                   {u"host"_s, QJsonValue::Null},
                                   {u"port"_s, QJsonValue::Null},
                                   {u"isPrint"_s, true},
                                   {u"isNoVat"_s, false},
                                   {u"isKass"_s, false},
                                   {u"printerName"_s, u"Pos80"_s},
                                   {u"paymentMethods"_s, methods}};
        // Replaces the whole array, which removes the chef's role and its section from the kiosk's
        // copy.
        kiosk.insert(u"branchMembers"_s, QJsonArray{QJsonObject{{u"id"_s, roleId},
                                                                {u"branchId"_s, chef[u"branchId"_s].toString()},
                                                                {u"memberId"_s, u"account-"_s + roleId},
                                                                {u"deviceId"_s, kioskId},
                                                                {u"memberType"_s, 2},
                                                                {u"lang"_s, u"mn"_s},
                                                                {u"pin"_s, u"2580"_s},
                                                                {u"hasPin"_s, true},
                                                                {u"kiosk"_s, settings}}});
        // Appending puts the kiosk last, after the spare computer. The loop ends right afterwards,
        // so the grown list is not walked again.
        devices.append(kiosk);
        break;
    }
    return devices;
}

}  // namespace

void installOwnerRoutes(FakeBackOffice &office, DemoWorld &world)
{
    // The businesses come first because the computers set up below are built from
    // world.owners.masters().
    world.owners.setMasters(demoMasters(world.business));
    // A business is deleted with the owner's own password, as the back office asks it.
    world.owners.setPassword(world.staff.owner().password);
    // The answer has three states: no value when the request belongs to no account, true for the
    // owner and false for another signed-in account. It is worked out per request by comparing
    // phone numbers.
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
    // The first argument repeats a bank code from the list above. In these samples the IBAN ends
    // in the bank's first two code digits padded to four, then the account number padded to
    // twelve: 050000 and 5012345678 give 0005 and 005012345678. Keep the parts in step when
    // changing an account.
    world.owners.addBankAccount(u"050000"_s, u"5012345678"_s, u"Хангай ресторан ХХК"_s, u"MN120005005012345678"_s);
    world.owners.addBankAccount(u"150000"_s, u"1105001234"_s, u"Хангай ресторан ХХК"_s, u"MN340015001105001234"_s);
    world.owners.addBankAccount(u"040000"_s, u"499001122"_s, u"Бат-Эрдэнэ Дорж"_s, u"MN560004000499001122"_s);
    world.owners.addBankAccount(u"320000"_s, u"5000123456"_s, u"Сарантуяа Ганбат"_s, u"MN780032005000123456"_s);
    // The numbers in this log line are typed out by hand, so it must be edited together with the
    // accounts above.
    qInfo().noquote() << "sandbox: bank accounts to look up: 5012345678 (Хаан), 1105001234 (Голомт),"
                      << "499001122 (ХХБ), 5000123456 (Хас); VAT register numbers 1234567, УБ12345678";
    // Reads the businesses back from the store and the products from the catalogue as they are
    // now; later changes to either do not rebuild the computers.
    world.owners.setDevices(withRoleSettings(demoDevices(world.owners.masters()), world.catalogue));
    // The program's own device is the demo world's.
    world.owners.setDeviceFallback(demoDeviceLookup(world));
    world.owners.install(office);
    seedLoyalty(world);
    seedGiftcards(world);
    // Devices and customers also open the branches of the published businesses.
    office.on("GET", u"branch"_s, [&world](const RecordedRequest &request) {
        // An empty object stands for a branch that was not found and is turned into an error
        // response.
        const QJsonObject branch = findDemoBranch(world, formValue(request.query, u"id"_s));
        return branch.isEmpty() ? FakeResponse::error(u"Салбар олдсонгүй"_s) : FakeResponse::envelope(branch);
    });
}

}  // namespace sandbox
