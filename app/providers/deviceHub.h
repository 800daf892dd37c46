#pragma once
// The app-wide state of this device: which installation it is, which branch members (roles) the
// back office bound to it, the app mode it runs in, whether the machine really reaches the
// internet, and the real-time connection to the back office's device hub, which tells it when
// its roles change. Every change notifies the listeners through `changed`, right after a signal
// that names what changed.

#include "core/currentInstance.h"
#include "core/enums.h"
#include "core/internetCheck.h"
#include "core/myResult.h"
#include "core/signalr/hubConnection.h"
#include "models/device.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

class DeviceHub : public QObject, public CurrentInstance<DeviceHub> {
    Q_OBJECT
public:
    // Builds the connection to Config hubBase + "/deviceHub"; only `start` connects.
    explicit DeviceHub(QObject *parent = nullptr);

    const Device &device() const { return m_device; }
    // In the order the server sent them.
    const QList<BranchMember> &branchMembers() const { return m_branchMembers; }
    // Utils::appMode, which this hub alone writes.
    AppMode appMode() const;
    // False until the first check succeeds.
    bool hasInternet() const { return m_hasInternet; }
    // The hub connection, for its state; tests shorten its delays.
    signalr::HubConnection &connection() { return m_hub; }

    // Whether the pairing screen must show. When no role fits the app mode, the mode switches
    // to the first role's; the switch runs from the event loop, after the caller's update.
    bool showQrScreen();
    // The role the current app mode works as: the first whose type fits it, else the first,
    // else a new role of type none that is not in the list. A copy: the list can change while
    // a caller waits, and `removeDeviceMember` finds the element again by its value.
    BranchMember currentDeviceMember() const;
    // Writes the kiosk settings of the role that currentDeviceMember names, in place, so every
    // screen that reads the role next sees them; nothing when the list holds no such role.
    void setCurrentDeviceKiosk(const Kiosk &kiosk);

    // Connects when disconnected, then joins the device's group.
    QCoro::Task<void> start();
    // "Join" with this machine's device code, when connected.
    QCoro::Task<void> join();
    // Describes this machine afresh.
    QCoro::Task<Device> setDevice();
    // Loads the roles of the device's code; when the request fails, the last roles stored.
    QCoro::Task<MyResult> reqMembers();
    // The stored app mode; user when none is stored or it cannot be read.
    QCoro::Task<AppMode> getAppMode();
    QCoro::Task<void> changeAppMode(AppMode mode);
    // Drops the role from the list and forgets the sign-in.
    QCoro::Task<void> removeDeviceMember(const BranchMember &member);
    // What BranchMember::setMember calls to take a role off: removeDeviceMember while the hub
    // lives, nothing once it is gone.
    static BranchMember::RemoveRole roleRemover(QPointer<DeviceHub> hub);
    // Tells the listeners; always false (the card payment only waits on it).
    QCoro::Task<bool> isConnected();
    // What the operating system reports: none means no internet at once; any other kind runs
    // the real check now and then every check interval.
    QCoro::Task<void> changeConnectionStatus(ConnectionKind kind);
    void startInternetCheckTimer();
    void stopInternetCheckTimer();
    QCoro::Task<bool> checkRealInternet();

    // 12 s between checks and 5 s for each step of a check; tests shorten them.
    void setInternetCheckTimings(std::chrono::milliseconds interval, std::chrono::milliseconds timeout);

Q_SIGNALS:
    // After any change below, and on the hall-voice event and `isConnected`.
    void changed();
    void modeChanged();
    // The device's roles (branchMembers); showQrScreen may answer differently.
    void membersChanged();
    // The hub connection started, failed, is reconnecting, reconnected or closed.
    void connectionChanged();
    // hasInternet may have changed.
    void internetChanged();
    // A new description of this machine (device).
    void deviceChanged();

private:
    signalr::HubConnection m_hub;
    Device m_device;
    QList<BranchMember> m_branchMembers;
    bool m_hasInternet = false;
    ConnectionKind m_connectionStatus = ConnectionKind::none;
    QTimer m_internetCheckTimer;
    std::chrono::milliseconds m_internetCheckTimeout{5000};
    bool m_modeSwitchQueued = false;

    void onDeviceChanged(const signalr::HubArguments &arguments);
    void onHallVoiceChanged(const signalr::HubArguments &arguments);
    QCoro::Task<void> onReconnected();
    QCoro::Task<void> onInternetCheckTick();
    void switchToFirstMemberMode();
    // Emits the named signals, then `changed` once.
    template <typename... Signal>
    void notify(Signal... signal)
    {
        (Q_EMIT(this->*signal)(), ...);
        Q_EMIT changed();
    }
};
