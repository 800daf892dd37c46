#include "demoMasters.h"
#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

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
    world.owners.install(office);
    // Devices and customers also open the branches of the published businesses.
    office.on("GET", u"branch"_s, [&world](const RecordedRequest &request) {
        const QJsonObject branch = findDemoBranch(world, formValue(request.query, u"id"_s));
        return branch.isEmpty() ? FakeResponse::error(u"Салбар олдсонгүй"_s) : FakeResponse::envelope(branch);
    });
}

}  // namespace sandbox
