/*
 * Describes this machine, reads device records from the back office and sends the requests about
 * devices and their roles. A new installation starts at getInfo, whose record becomes the body of
 * register_; requestUpdate sends the same set of fields. The request methods hand back the plain
 * answer, and dataToDevice or dataToDevices turns it into records. The role getters share one
 * lookup, which may add to the record's own list.
 */
#include "models/device.h"

#include "core/config.h"
#include "core/json.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <QSysInfo>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

Parsed<Device> Device::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Device device;
    device.id = r.required<QString>("id");
    device.name = r.required<QString>("name");
    device.userName = r.required<QString>("userName");
    device.branchName = r.required<QString>("branchName");
    device.auth = r.required<QString>("auth");
    device.code = r.required<QString>("code");
    device.platform = r.required<DevicePlatform>("platform");
    device.hasSpeaker = r.required<bool>("hasSpeaker");
    device.useSearch = r.required<bool>("useSearch");
    device.newOrderSpeaker = r.required<bool>("newOrderSpeaker");
    // The roles may be missing from an answer, which gives an empty list; the fields above are
    // asked for as required.
    device.branchMembers = r.defaulted<QList<BranchMember>>("branchMembers", {});
    return r.finish(std::move(device));
}

Parsed<QList<BranchMember>> Device::branchMembersMapToJson(const QJsonValue &value)
{
    return json::readOptionalList<BranchMember>(value);
}

// A record read by fromJson has an empty version, so that is what goes out unless the caller fills
// it in.
OrderedJson Device::toMap() const
{
    return OrderedJson::object({{u"id"_s, id},
                                {u"name"_s, name},
                                {u"userName"_s, userName},
                                {u"code"_s, code},
                                {u"version"_s, version},
                                {u"platform"_s, enumIndex(platform)},
                                {u"hasSpeaker"_s, hasSpeaker},
                                {u"useSearch"_s, useSearch},
                                {u"newOrderSpeaker"_s, newOrderSpeaker}});
}

Parsed<Device> dataToDevice(const MyResult &result)
{
    return result.dataToObject<Device>();
}

Parsed<QList<Device>> dataToDevices(const MyResult &result)
{
    return result.dataToList<Device>();
}

QCoro::Task<Device> Device::getInfo()
{
    Device device;
    device.name = QSysInfo::machineHostName();
    const QString configured = Config::current().deviceCode;
    // A configured code wins over the machine's own identifier, and machineCode is then not
    // called, so nothing is made up or stored. The id stays empty here.
    device.code = configured.isEmpty() ? machineCode(QSysInfo::machineUniqueId()) : configured;
    device.platform = DevicePlatform::windows;
    co_return device;
}

QString Device::machineCode(const QByteArray &machineId)
{
    // The system's identifier comes first, even when a made-up code was stored on an earlier
    // start.
    if (!machineId.isEmpty()) {
        return QString::fromUtf8(machineId);
    }
    // The back office knows the device by its code: it must not change between starts.
    Preferences &preferences = Preferences::instance();
    const std::optional<QString> stored = preferences.getString(preferenceKeys::deviceCode);
    // An empty stored text counts as absent, so a new code replaces it.
    if (stored && !stored->isEmpty()) {
        return *stored;
    }
    // A random UUID as plain text: 36 characters, hyphens included.
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    preferences.setString(preferenceKeys::deviceCode, made);
    return made;
}

QString Device::qr() const
{
    // Base64 is plain ASCII, so reading it as Latin-1 loses nothing. The code "abc" gives "YWJj".
    return QString::fromLatin1(code.toUtf8().toBase64());
}

BranchMember &Device::chef()
{
    return memberOfType(BranchMemberType::chef);
}

BranchMember &Device::manager()
{
    return memberOfType(BranchMemberType::manager);
}

BranchMember &Device::kioskMember()
{
    return memberOfType(BranchMemberType::kiosk);
}

BranchMember &Device::waiter()
{
    return memberOfType(BranchMemberType::waiter);
}

BranchMember &Device::memberOfType(BranchMemberType type)
{
    // The search runs from the front, so with two roles of one type the earlier one is returned.
    // The non-const begin() detaches a shared list first, so a change made through the returned
    // reference stays in this device and does not reach copies of it.
    const auto found = std::find_if(branchMembers.begin(), branchMembers.end(),
                                    [type](const BranchMember &member) { return member.memberType == type; });
    if (found != branchMembers.end()) {
        return *found;
    }
    // Appending may move the list's elements. A reference from an earlier getter can then dangle:
    // do not hold the result of chef() across a first call to waiter(). Calling a getter also
    // changes what operator== compares.
    branchMembers.append(BranchMember::onlyType(type));
    return branchMembers.last();
}

QCoro::Task<MyResult> Device::register_() const
{
    // The body is built at the call, so later changes to this device do not reach the request. The
    // method's name ends in an underscore because "register" is a C++ keyword.
    return Utils::request(utils::myUrl(u"device"_s), HttpRequestType::post, toMap());
}

QCoro::Task<MyResult> Device::requestUpdate(const QString &field) const
{
    // The query names one field, but the body still carries the whole record from toMap().
    return Utils::request(utils::myUrl(u"device"_s, apiRequest::query({{u"field"_s, field}})),
                          HttpRequestType::put, toMap());
}

QCoro::Task<MyResult> Device::requestDetail(const QString &id)
{
    // The back office's address has "?&id=".
    return Utils::request(utils::myUrl(u"device/detail"_s, u"&"_s + apiRequest::query({{u"id"_s, id}})));
}

QCoro::Task<MyResult> Device::requestItem(const QString &id)
{
    // The leading "&" is the same address form as in requestDetail.
    return Utils::request(utils::myUrl(u"device"_s, u"&"_s + apiRequest::query({{u"id"_s, id}})));
}

QCoro::Task<MyResult> Device::requestQr(const QString &qr)
{
    return Utils::request(utils::myUrl(u"device"_s, apiRequest::query({{u"qr"_s, qr}})));
}

QCoro::Task<MyResult> Device::requestItems(const std::optional<QString> &branchId, const QString &masterId)
{
    return Utils::request(utils::myUrl(
        u"devices"_s,
        apiRequest::query({{u"masterId"_s, masterId}, {u"branchId"_s, branchId.value_or(u"null"_s)}})));
}

QCoro::Task<MyResult> Device::requestMembers(const QString &code)
{
    // Asked before anyone signs in: a 401 must not sign in with someone's remembered password.
    return Utils::request(utils::myUrl(u"device/members"_s), HttpRequestType::post,
                          OrderedJson::object({{u"code"_s, code}}), true);
}

QCoro::Task<MyResult> Device::requestMembersBranchChange(const QString &deviceId, const QString &branchId)
{
    // Both ids travel in the query; this PUT has no body.
    return Utils::request(
        utils::myUrl(u"device/members/branch"_s,
                     apiRequest::query({{u"deviceId"_s, deviceId}, {u"branchId"_s, branchId}})),
        HttpRequestType::put);
}

QCoro::Task<MyResult> Device::requestPosSettlement(const QString &terminalId, const QString &branchId)
{
    return Utils::request(utils::myUrl(u"pos/raises"_s, apiRequest::query({{u"terminalId"_s, terminalId},
                                                                           {u"branchId"_s, branchId}})));
}
