#include "demoId.h"
#include "demoMasters.h"
#include "demoWorld.h"
#include "routes.h"

#include "support/fakeBackOffice.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

QString deviceId(const QString &code)
{
    return demoId(u"device"_s, code);
}

// The name the device's owner goes by: the computer that waits to be paired is the cashier's
// (and stays hers once paired); the demo's role devices go by their role.
QString deviceOwner(const DemoWorld &world, const QString &code)
{
    return code == DemoWorld::deviceCode(DemoRole::unpaired) ? u"Номин"_s : roleName(world.roleOf(code));
}

// The device's branch members that are still bound to it: an unlink's PUT "branch/member"
// leaves the owner store's copy of a member without its device.
QJsonArray boundMembers(const DemoWorld &world, const QString &code)
{
    QJsonArray bound;
    for (const QJsonValue member : world.staff.members(world.roleOf(code), deviceId(code), world.business)) {
        const QJsonObject stored = world.owners.member(member[u"id"_s].toString());
        if (stored.isEmpty() || !stored[u"deviceId"_s].toString().isEmpty()) {
            bound.append(member);
        }
    }
    return bound;
}

// The device as the back office keeps it, with its branch members.
QJsonObject deviceJson(const DemoWorld &world, const QString &code)
{
    const QJsonArray members = boundMembers(world, code);
    const QJsonObject branch = members.isEmpty() ? QJsonObject() : world.owners.branch(
                                                       members.first()[u"branchId"_s].toString());
    return {
        {u"id"_s, deviceId(code)},
        {u"name"_s, world.deviceNames.value(code, u"Kelm"_s)},
        {u"userName"_s, deviceOwner(world, code)},
        {u"branchName"_s, branch.value(u"name"_s).toString()},
        // The pairing code the owner types on the phone; a demo device shows a fixed one.
        {u"auth"_s, demoPairingCode()},
        {u"code"_s, code},
        {u"version"_s, u"1.4.8"_s},
        {u"platform"_s, 3},
        {u"hasSpeaker"_s, false},
        {u"useSearch"_s, true},
        // The demo kitchen chimes for new orders.
        {u"newOrderSpeaker"_s, world.roleOf(code) == DemoRole::chef},
        {u"branchMembers"_s, members},
    };
}

// The code of the device a lookup names: by id ("device/detail", "device") or by QR text.
QString codeOf(const DemoWorld &world, const RecordedRequest &request)
{
    const QString qr = formValue(request.query, u"qr"_s);
    if (!qr.isEmpty()) {
        const QString read = QString::fromUtf8(QByteArray::fromBase64(qr.toLatin1()));
        // A typed pairing code names the device showing it (the one still unpaired, when the
        // restaurant has one); another short code names none.
        if (read.size() <= demoPairingCode().size()) {
            if (read != demoPairingCode() || world.deviceNames.isEmpty()) {
                return {};
            }
            for (auto device = world.deviceNames.cbegin(); device != world.deviceNames.cend(); ++device) {
                if (world.roleOf(device.key()) == DemoRole::unpaired) {
                    return device.key();
                }
            }
            return world.deviceNames.cbegin().key();
        }
        return read;
    }
    const QString id = formValue(request.query, u"id"_s);
    for (auto device = world.deviceNames.cbegin(); device != world.deviceNames.cend(); ++device) {
        if (deviceId(device.key()) == id) {
            return device.key();
        }
    }
    return {};
}

}  // namespace

kelmtest::FakeHandler demoDeviceLookup(DemoWorld &world)
{
    return [&world](const RecordedRequest &request) {
        // The pairing screen's failures: also when the owner store asks here for a device it
        // does not keep (the program's own one).
        if (world.pairingFailures > 0 && !formValue(request.query, u"qr"_s).isEmpty()) {
            --world.pairingFailures;
            return FakeResponse::raw(503, "Service Unavailable");
        }
        const QString code = codeOf(world, request);
        return code.isEmpty() ? FakeResponse::error(u"Төхөөрөмж олдсонгүй"_s)
                              : FakeResponse::envelope(deviceJson(world, code));
    };
}

QString demoPairingCode()
{
    return QStringLiteral("482913");
}

QString spareDeviceCode()
{
    return u"sandbox-spare-computer"_s;
}

QString spareDeviceAuth()
{
    return u"730514"_s;
}

void installDeviceRoutes(FakeBackOffice &office, DemoWorld &world)
{
    office.on("POST", u"device"_s, [&world](const RecordedRequest &request) {
        const QJsonObject device = request.json().toObject();
        const QString code = device.value(u"code"_s).toString();
        if (code.isEmpty()) {
            return FakeResponse::error(u"The device has no code"_s);
        }
        world.deviceNames.insert(code, device.value(u"name"_s).toString());
        return FakeResponse::envelope(deviceJson(world, code));
    });
    const kelmtest::FakeHandler lookup = demoDeviceLookup(world);
    office.on("GET", u"device"_s, lookup);
    office.on("GET", u"device/detail"_s, lookup);
    office.on("POST", u"device/members"_s, [&world](const RecordedRequest &request) {
        const QString code = request.json()[u"code"_s].toString();
        return FakeResponse::envelope(boundMembers(world, code));
    });
    office.on("POST", u"log"_s, FakeResponse::envelope());
}

}  // namespace sandbox
