#pragma once
// This installation as the back office knows it: its identity, its pairing code, the branch it
// serves, its per-device switches and the roles bound to it. It also keeps the window
// preferences of the role screens: full screen and the vertical menu layout.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "models/branchMember.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct Device {
    QString id;  // empty until the server knows the device
    QString name;
    QString userName;
    QString branchName;
    QString auth;  // the pairing code
    QString code;  // the machine's device identifier
    QString version;  // sent at registration, never read
    DevicePlatform platform = DevicePlatform::other;
    bool hasSpeaker = false;
    bool useSearch = false;
    bool newOrderSpeaker = false;
    QList<BranchMember> branchMembers;

    // Whatever the answer says, "version" is read as empty.
    static Parsed<Device> fromJson(const QJsonObject &json);
    // None or null gives an empty list; otherwise a list of role objects.
    static Parsed<QList<BranchMember>> branchMembersMapToJson(const QJsonValue &value);
    // Never sends branchName, auth or the roles.
    OrderedJson toMap() const;

    // This machine: its name, its identifier (made up once and kept in the preferences when the
    // system has none), platform windows, the index the back office knows desktops by.
    static QCoro::Task<Device> getInfo();
    // The device code of a machine with this system identifier; an empty one gives an
    // identifier made up once and kept in the preferences.
    static QString machineCode(const QByteArray &machineId);
    // The base64 of the code, which the pairing screen shows as a QR code.
    QString qr() const;

    // The device's first role of that type; a missing one is added to the list first (not yet
    // known to the server). The reference lasts until the list changes.
    BranchMember &chef();
    BranchMember &manager();
    BranchMember &kioskMember();
    BranchMember &waiter();
    BranchMember &memberOfType(BranchMemberType type);

    // Registers this installation; the caller sets `version` first.
    QCoro::Task<MyResult> register_() const;
    QCoro::Task<MyResult> requestUpdate(const QString &field) const;
    static QCoro::Task<MyResult> requestDetail(const QString &id);
    static QCoro::Task<MyResult> requestItem(const QString &id);
    // `qr` is the text of qr().
    static QCoro::Task<MyResult> requestQr(const QString &qr);
    // No branch sends the text null.
    static QCoro::Task<MyResult> requestItems(const std::optional<QString> &branchId, const QString &masterId);
    // The roles bound to the device with this code, login keys included. Works before anyone
    // signs in; a 401 comes back as a failure without signing in again.
    static QCoro::Task<MyResult> requestMembers(const QString &code);
    static QCoro::Task<MyResult> requestMembersBranchChange(const QString &deviceId, const QString &branchId);
    static QCoro::Task<MyResult> requestPosSettlement(const QString &terminalId, const QString &branchId);

    // The window preferences, read by the screens as they build. They apply to the root window
    // (utils::rootWindow); every failure is silent.
    // As last read or written; one copy in the library.
    static bool isFullScreen();
    static bool isVertical();

    // Full screen without a title bar, or a centred square window of the screen's shorter side
    // less 56 with its title bar.
    static void setFullScreen(bool value);
    // Stores the choice and applies it to the root window when there is one.
    static void saveFullScreen(bool value);
    // The stored choice (absent: off); false when there is no root window.
    static bool getFullScreen();
    // Applies the stored choice to the root window when that differs.
    static void applyFullScreen();
    static void saveVertical(bool value);
    // The stored choice; when absent, whether the root window is portrait (false without one).
    static bool getVertical();

    bool operator==(const Device &) const = default;
};

// The device and its roles. A single record's getter gives the record's empty value for no
// data.
Parsed<Device> dataToDevice(const MyResult &result);
Parsed<QList<Device>> dataToDevices(const MyResult &result);
