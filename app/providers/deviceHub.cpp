#include "providers/deviceHub.h"

#include "core/config.h"
#include "core/detached.h"
#include "core/preferences.h"
#include "core/signalr/eventPayload.h"
#include "core/utils.h"
#include "models/member.h"
#include "models/secureStorage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>
#include <exception>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using signalr::HubConnectionState;

namespace {

const QString membersName = u"branchMembers"_s;
const QString appModeName = u"appMode"_s;

QUrl hubUrl()
{
    return QUrl(Config::current().hubBase + u"/deviceHub"_s);
}

// The device code opens the roles' login keys (device/members needs nothing else), so the
// console only ever sees its end.
QString masked(const QString &code)
{
    constexpr qsizetype shown = 4;
    if (code.size() <= shown) {
        return QString(code.size(), u'*');
    }
    return QString(code.size() - shown, u'*') + code.right(shown);
}

// The first member whose type fits the mode, or none.
const BranchMember *memberOfMode(const QList<BranchMember> &members, AppMode mode)
{
    const auto found = std::find_if(members.cbegin(), members.cend(), [mode](const BranchMember &member) {
        return member.appMode() == mode;
    });
    return found == members.cend() ? nullptr : &*found;
}

// The stored app mode's index: the preference, else the encrypted copy (0 when absent or not a
// number). None when the preference holds something other than a number.
QCoro::Task<std::optional<int>> storedAppModeIndex()
{
    Preferences &preferences = Preferences::instance();
    if (preferences.contains(preferenceKeys::appMode)) {
        co_return preferences.getInt(preferenceKeys::appMode);
    }
    const std::optional<QString> text = co_await SecureStorage::getItem(appModeName);
    bool isNumber = false;
    const int index = text.value_or(QString()).toInt(&isNumber);
    if (!isNumber) {
        co_return 0;
    }
    // Only a valid mode is copied into the preferences; a damaged one stays where it was.
    if (index != 0 && enumFromIndex<AppMode>(index)) {
        preferences.setInt(preferenceKeys::appMode, index);
    }
    co_return index;
}

// The device was unpaired: the cached roles and the sign-in go.
QCoro::Task<void> forgetPairing()
{
    // Kept, the roles' login keys would come back with the next failed member request.
    co_await SecureStorage::removeItem(membersName);
    co_await Member::remove();
}

// Keeps the roles of an answer; an answer without roles removes the copy.
QCoro::Task<void> storeMembers(QJsonValue members)
{
    // No roles means the server unpaired the device: its old roles must not come back.
    if (!members.isArray() || members.toArray().isEmpty()) {
        co_await SecureStorage::removeItem(membersName);
        co_return;
    }
    const QString text = QString::fromUtf8(QJsonDocument(members.toArray()).toJson(QJsonDocument::Compact));
    try {
        co_await SecureStorage::setItem(membersName, text);
    } catch (const std::exception &error) {
        qWarning("Error storing %s: %s", qPrintable(membersName), error.what());
    }
}

// The stored roles as the back office sent them; none when there are none or they are not a
// JSON list.
QCoro::Task<std::optional<QJsonArray>> storedMembersJson()
{
    const std::optional<QString> text = co_await SecureStorage::getItem(membersName);
    if (!text || text->isEmpty()) {
        co_return std::nullopt;
    }
    const Parsed<QJsonValue> value = json::parse(text->toUtf8());
    if (!value || !value->isArray()) {
        co_return std::nullopt;
    }
    co_return value->toArray();
}

// The stored roles; none when there are none or they cannot be read.
QCoro::Task<std::optional<QList<BranchMember>>> storedMembers()
{
    const std::optional<QJsonArray> array = co_await storedMembersJson();
    if (!array) {
        co_return std::nullopt;
    }
    // The stored text is the data of an earlier answer: it reads the same way.
    Parsed<QList<BranchMember>> members = dataToBranchMembers(MyResult{true, 200, std::nullopt, *array});
    if (!members) {
        co_return std::nullopt;
    }
    co_return std::move(members).value();
}

// A dropped role leaves the stored copy too: a failed member request must not bring it back
// with its login key.
QCoro::Task<void> forgetStoredMember(BranchMember member)
{
    std::optional<QJsonArray> array = co_await storedMembersJson();
    if (!array) {
        co_return;
    }
    for (qsizetype index = 0; index < array->size(); ++index) {
        const Parsed<BranchMember> stored = BranchMember::fromJson(array->at(index).toObject());
        if (stored && *stored == member) {
            array->removeAt(index);
            co_await storeMembers(*array);
            co_return;
        }
    }
}

}  // namespace

DeviceHub::DeviceHub(QObject *parent)
    : QObject(parent), m_hub(hubUrl(), {2s, 5s, 10s, 20s, 30s})
{
    connect(&m_hub, &signalr::HubConnection::closed, this, [this](const std::optional<QString> &error) {
        qInfo("Hub connection closed: %s", qPrintable(error.value_or(QString())));
        notify(&DeviceHub::connectionChanged);
    });
    connect(&m_hub, &signalr::HubConnection::reconnecting, this, [this] {
        qInfo("Hub connection reconnecting...");
        notify(&DeviceHub::connectionChanged);
    });
    connect(&m_hub, &signalr::HubConnection::reconnected, this,
            [this] { detached(onReconnected(), this); });
    m_hub.on(u"OnDeviceChanged"_s, this, [this](const signalr::HubArguments &arguments) {
        onDeviceChanged(arguments);
    });
    m_hub.on(u"OnHallVoiceChanged"_s, this, [this](const signalr::HubArguments &arguments) {
        onHallVoiceChanged(arguments);
    });
    m_hub.on(u"OnFoodOrdered"_s, this, [](const signalr::HubArguments &) { qInfo("on membersale paid working"); });

    m_internetCheckTimer.setInterval(12s);
    connect(&m_internetCheckTimer, &QTimer::timeout, this,
            [this] { detached(onInternetCheckTick(), this); });
}

AppMode DeviceHub::appMode() const
{
    return Utils::appMode();
}

bool DeviceHub::showQrScreen()
{
    if (Utils::appMode() == AppMode::user) {
        return false;
    }
    if (m_branchMembers.isEmpty()) {
        return true;
    }
    if (!memberOfMode(m_branchMembers, Utils::appMode()) && !m_modeSwitchQueued) {
        // Called while the shell decides what to show: the switch notifies, so it waits for the
        // event loop.
        m_modeSwitchQueued = true;
        QMetaObject::invokeMethod(this, &DeviceHub::switchToFirstMemberMode, Qt::QueuedConnection);
    }
    return false;
}

void DeviceHub::switchToFirstMemberMode()
{
    m_modeSwitchQueued = false;
    if (!m_branchMembers.isEmpty() && !memberOfMode(m_branchMembers, Utils::appMode())) {
        detached(changeAppMode(m_branchMembers.first().appMode()), this);
    }
}

BranchMember DeviceHub::currentDeviceMember() const
{
    if (const BranchMember *member = memberOfMode(m_branchMembers, Utils::appMode())) {
        return *member;
    }
    if (!m_branchMembers.isEmpty()) {
        return m_branchMembers.first();
    }
    return BranchMember::onlyType(BranchMemberType::none);
}

void DeviceHub::setCurrentDeviceKiosk(const Kiosk &kiosk)
{
    if (const BranchMember *member = memberOfMode(m_branchMembers, Utils::appMode())) {
        m_branchMembers[member - m_branchMembers.constData()].kiosk = kiosk;
    } else if (!m_branchMembers.isEmpty()) {
        m_branchMembers.first().kiosk = kiosk;
    }
}

QCoro::Task<void> DeviceHub::start()
{
    if (m_hub.state() != HubConnectionState::Disconnected) {
        qInfo("Hub start() called but state is already %s. Ignoring.", qPrintable(m_hub.stateName()));
        co_return;
    }
    const QPointer<DeviceHub> self(this);
    const std::optional<QString> error = co_await m_hub.start();
    if (!self) {
        co_return;
    }
    if (error) {
        qWarning("Error starting Hub connection: %s", qPrintable(*error));
        notify(&DeviceHub::connectionChanged);
        co_return;
    }
    co_await join();
    if (!self) {
        co_return;
    }
    qInfo("DeviceHub started successfully.");
    notify(&DeviceHub::connectionChanged);
}

QCoro::Task<void> DeviceHub::join()
{
    if (m_hub.state() != HubConnectionState::Connected) {
        co_return;
    }
    const QPointer<DeviceHub> self(this);
    // The machine's own code, not the device field's, which may not be set yet.
    const Device info = co_await Device::getInfo();
    if (!self) {
        co_return;
    }
    qInfo("Attempting to join with device code: %s", qPrintable(masked(info.code)));
    const QJsonArray arguments{info.code};
    const signalr::InvocationResult joined = co_await m_hub.invoke(u"Join"_s, arguments);
    if (!self) {
        co_return;
    }
    if (joined.error) {
        qWarning("Error invoking 'Join' method: %s", qPrintable(*joined.error));
        co_return;
    }
    qInfo("Successfully joined hub.");
}

QCoro::Task<void> DeviceHub::onReconnected()
{
    qInfo("Hub connection reconnected!");
    const QPointer<DeviceHub> self(this);
    co_await join();
    if (self) {
        notify(&DeviceHub::connectionChanged);
    }
}

void DeviceHub::onDeviceChanged(const signalr::HubArguments &arguments)
{
    qInfo("_onDeviceChanged working");
    if (!arguments || arguments->isEmpty()) {
        return;
    }
    // Read into a list of its own: an event that cannot be read keeps the roles the device has.
    const Parsed<MyResult> payload = signalr::eventPayload(arguments);
    if (!payload) {
        qWarning("OnDeviceChanged: %s", qPrintable(payload.error().message()));
        return;
    }
    Parsed<QList<BranchMember>> members = dataToBranchMembers(*payload);
    if (!members) {
        qWarning("OnDeviceChanged: %s", qPrintable(members.error().message()));
        return;
    }
    m_branchMembers = std::move(members).value();
    if (m_branchMembers.isEmpty()) {
        Utils::setToken(QString());
        detached(forgetPairing(), this);
    }
    notify(&DeviceHub::membersChanged);
}

void DeviceHub::onHallVoiceChanged(const signalr::HubArguments &arguments)
{
    qInfo("_onHallVoiceChanged working");
    if (arguments && !arguments->isEmpty()) {
        Q_EMIT changed();
    }
}

QCoro::Task<Device> DeviceHub::setDevice()
{
    const QPointer<DeviceHub> self(this);
    const Device device = co_await Device::getInfo();
    if (self) {
        m_device = device;
        notify(&DeviceHub::deviceChanged);
    }
    // Never the member itself: GCC 12 moves from a co_return operand even when it is a member.
    co_return device;
}

QCoro::Task<MyResult> DeviceHub::reqMembers()
{
    const QPointer<DeviceHub> self(this);
    MyResult result = co_await Device::requestMembers(m_device.code);
    if (!self) {
        co_return result;
    }
    if (result.status) {
        Parsed<QList<BranchMember>> members = dataToBranchMembers(result);
        if (members) {
            m_branchMembers = std::move(members).value();
            co_await storeMembers(result.data);
            if (self) {
                notify(&DeviceHub::membersChanged);
            }
            co_return result;
        }
        // An answer that cannot be read counts as a failed request.
        result = MyResult::error(members.error().message());
    }
    std::optional<QList<BranchMember>> stored = co_await storedMembers();
    if (!self) {
        co_return result;
    }
    if (stored) {
        m_branchMembers = std::move(*stored);
    }
    notify(&DeviceHub::membersChanged);
    co_return result;
}

QCoro::Task<AppMode> DeviceHub::getAppMode()
{
    const QPointer<DeviceHub> self(this);
    const std::optional<int> index = co_await storedAppModeIndex();
    const AppMode mode = enumFromIndex<AppMode>(index.value_or(-1)).value_or(AppMode::user);
    if (self) {
        Utils::setAppMode(mode);
        notify(&DeviceHub::modeChanged);
    }
    co_return mode;
}

QCoro::Task<void> DeviceHub::changeAppMode(AppMode mode)
{
    Utils::setAppMode(mode);
    const QString index = QString::number(enumIndex(mode));
    Preferences::instance().setInt(preferenceKeys::appMode, enumIndex(mode));
    const QPointer<DeviceHub> self(this);
    try {
        co_await SecureStorage::setItem(appModeName, index);
    } catch (const std::exception &error) {
        qWarning("Error storing %s: %s", qPrintable(appModeName), error.what());
    }
    if (self) {
        notify(&DeviceHub::modeChanged);
    }
}

namespace {

QCoro::Task<void> removeRoleThroughHub(QPointer<DeviceHub> hub, BranchMember member)
{
    if (hub) {
        co_await hub->removeDeviceMember(member);
    }
}

}  // namespace

BranchMember::RemoveRole DeviceHub::roleRemover(QPointer<DeviceHub> hub)
{
    // A free coroutine, not a capturing lambda: the callback may be gone before it resumes.
    return [hub](BranchMember removed) { return removeRoleThroughHub(hub, std::move(removed)); };
}

QCoro::Task<void> DeviceHub::removeDeviceMember(const BranchMember &member)
{
    // Equal elements cannot be told apart, so dropping the first equal one drops "that" one.
    const qsizetype index = m_branchMembers.indexOf(member);
    if (index >= 0) {
        m_branchMembers.removeAt(index);
    }
    const QPointer<DeviceHub> self(this);
    co_await forgetStoredMember(member);
    co_await Member::remove();
    if (self) {
        notify(&DeviceHub::membersChanged);
    }
}

QCoro::Task<bool> DeviceHub::isConnected()
{
    Q_EMIT changed();
    co_return false;
}

QCoro::Task<void> DeviceHub::changeConnectionStatus(ConnectionKind kind)
{
    m_connectionStatus = kind;
    if (kind == ConnectionKind::none) {
        m_hasInternet = false;
        stopInternetCheckTimer();
        notify(&DeviceHub::internetChanged);
        co_return;
    }
    const QPointer<DeviceHub> self(this);
    const bool reaches = co_await checkRealInternet();
    // The link went while the check ran: its answer is out of date.
    if (!self || m_connectionStatus == ConnectionKind::none) {
        co_return;
    }
    m_hasInternet = reaches;
    notify(&DeviceHub::internetChanged);
    startInternetCheckTimer();
}

void DeviceHub::startInternetCheckTimer()
{
    m_internetCheckTimer.start();
}

void DeviceHub::stopInternetCheckTimer()
{
    m_internetCheckTimer.stop();
}

QCoro::Task<bool> DeviceHub::checkRealInternet()
{
    return internetCheck::reachesInternet(m_internetCheckTimeout);
}

QCoro::Task<void> DeviceHub::onInternetCheckTick()
{
    if (m_connectionStatus == ConnectionKind::none) {
        co_return;
    }
    const QPointer<DeviceHub> self(this);
    const bool reaches = co_await checkRealInternet();
    if (!self || m_connectionStatus == ConnectionKind::none || reaches == m_hasInternet) {
        co_return;
    }
    m_hasInternet = reaches;
    notify(&DeviceHub::internetChanged);
}

void DeviceHub::setInternetCheckTimings(std::chrono::milliseconds interval, std::chrono::milliseconds timeout)
{
    m_internetCheckTimer.setInterval(interval);
    m_internetCheckTimeout = timeout;
}
