#pragma once
// The devices' world: business "m-1" with branches b-1, b-2 and b-3 in the owner store, its
// devices, and this computer's device hub (its code marks the current device).

#include "kit/kitTestSupport.h"
#include "ownerWorld.h"
#include "providers/deviceHub.h"
#include "widgets/common/scanDevice.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

namespace restauranttest {

// A device of "m-1" as the owner store keeps it (pairing code "auth-<id>"); an empty branch
// id: in no branch yet.
inline QJsonObject storedDevice(const QString &id, const QString &name, const QString &code, const QString &branchId,
                                const QString &userName = QStringLiteral("Бат"), int platform = 3)
{
    using namespace Qt::StringLiterals;
    return {{u"id"_s, id},         {u"name"_s, name},
            {u"userName"_s, userName},
            {u"branchName"_s, branchId.isEmpty() ? QString() : u"Салбар "_s + branchId},
            {u"code"_s, code},     {u"auth"_s, u"auth-"_s + id},
            {u"platform"_s, platform}, {u"masterId"_s, u"m-1"_s},
            {u"branchId"_s, branchId}, {u"hasSpeaker"_s, false},
            {u"useSearch"_s, false},   {u"newOrderSpeaker"_s, false}};
}

// A role bound to a device, as the back office sends it.
inline QJsonObject storedMember(const QString &id, const QString &branchId, int memberType)
{
    using namespace Qt::StringLiterals;
    return {{u"id"_s, id},         {u"branchId"_s, branchId}, {u"memberId"_s, u"account-"_s + id},
            {u"deviceId"_s, QString()}, {u"memberType"_s, memberType}, {u"lang"_s, u"mn"_s},
            {u"pin"_s, u"0000"_s},  {u"hasPin"_s, false}};
}

inline QJsonArray threeBranches()
{
    using namespace Qt::StringLiterals;
    return {storedBranch(u"b-1"_s, u"Төв"_s), storedBranch(u"b-2"_s, u"Зүүн"_s), storedBranch(u"b-3"_s, u"Баруун"_s)};
}

class DevicesWorld : public OwnerWorld {
public:
    explicit DevicesWorld(const QJsonArray &devices, const QJsonArray &branches = threeBranches())
        : OwnerWorld(branches)
    {
        owners.setDevices(devices);
        hub = new DeviceHub(window.get());
        DeviceHub::setCurrent(hub);
        code = QCoro::waitFor(hub->setDevice()).code;
        setPauseAfterScan(std::chrono::milliseconds(0));
    }
    ~DevicesWorld()
    {
        DeviceHub::setCurrent(nullptr);
        setScanDeviceOpener({});
        setPauseAfterScan(pauseBefore);
    }

    QList<kelmtest::RecordedRequest> sent(const QByteArray &method, const QString &path) const
    {
        return office.requests(method, path);
    }
    // The value of `key` in the query of the last request to `path`.
    QString lastQuery(const QByteArray &method, const QString &path, const QString &key) const
    {
        const QList<kelmtest::RecordedRequest> all = office.requests(method, path);
        return all.isEmpty() ? QString()
                             : QUrlQuery(QString::fromUtf8(all.last().query)).queryItemValue(key, QUrl::FullyDecoded);
    }

    DeviceHub *hub = nullptr;
    QString code;
    const std::chrono::milliseconds pauseBefore = pauseAfterScanLength();
};

}  // namespace restauranttest
