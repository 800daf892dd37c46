#include "demoMasters.h"
#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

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
    world.owners.install(office);
    // Devices and customers also open the branches of the published businesses.
    office.on("GET", u"branch"_s, [&world](const RecordedRequest &request) {
        const QJsonObject branch = findDemoBranch(world, formValue(request.query, u"id"_s));
        return branch.isEmpty() ? FakeResponse::error(u"Салбар олдсонгүй"_s) : FakeResponse::envelope(branch);
    });
}

}  // namespace sandbox
