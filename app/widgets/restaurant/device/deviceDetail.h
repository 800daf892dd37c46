#pragma once
// A device of the business as its owner sets it up: the branch it works in, its user's name,
// its speaker switches and the four roles (kiosk, manager, kitchen, waiter) that decide what
// the program shows on it. Each role is a branch member bound to the device; turning one on
// creates it in the chosen branch, turning it off unbinds it, and choosing another branch
// moves them all. Opened by the device's id (the devices list) or by the value read from its
// pairing code (the scan flows); every load after the first asks by its id.

#include "components/screen.h"
#include "core/enums.h"
#include "models/branch.h"
#include "models/device.h"
#include "widgets/restaurant/device/checkList.h"
#include "widgets/restaurant/recordEditor.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class DataProvider;
class DefaultTile;
class DefaultTileGrouped;
struct Master;
class MySwitch;
class NextButton;
class PageAppBar;
class PullToRefresh;
class ScreenState;
class TileTrailingText;

struct DeviceDetailArgs {
    QString deviceId{};  // empty when opened by `qr`
    QString qr{};
    QString masterId{};
    QString branchId{};  // preselected
    bool selectFirstBranch = false;
};

class DeviceDetail : public QWidget {
    Q_OBJECT
public:
    DeviceDetail(DeviceDetailArgs args, DataProvider &provider, QWidget *parent = nullptr);

    // Held so that the role settings edit the same record.
    const std::shared_ptr<Device> &device() const { return m_editor->record(); }
    const Branch &branch() const { return m_branch; }
    PullToRefresh *pull() const { return m_pull; }
    // The role lists of the shared device, for their sheets.
    CheckListSource<PaymentMethod> paymentMethods() const;
    CheckListSource<SectionProduct> sectionProducts() const;
    // The kitchen section's tables: the dialog over the branch's pager range, then the save.
    QCoro::Task<void> showTableNoDialog();

private:
    // Finds the business and preselects a branch.
    void init();
    QCoro::Task<void> refresh();
    QCoro::Task<void> switchRole(bool on, BranchMemberType type);
    QCoro::Task<void> chooseBranch();
    QCoro::Task<void> createBranch();
    QCoro::Task<void> editUserName();
    QCoro::Task<void> saveSwitch(QString field, bool on);
    // Closes the page after a failed load and shows why.
    QCoro::Task<void> closeWith(QString message);
    void show();
    void retranslate();
    void goBack();
    DefaultTile *valueRow(const QString &key, std::function<QCoro::Task<void>()> edit);
    DefaultTile *switchRow(const QString &key, std::function<void(bool)> onChanged);
    bool anyRoleOn() const;
    // The kiosk's and the kitchen's own rows under their role switches.
    QList<QWidget *> kioskSettings();
    QList<QWidget *> chefSettings();
    void showRoleSettings();
    void retranslateRoleSettings();
    DefaultTile *settingsRow(const QString &name, std::function<QCoro::Task<void>()> edit);
    DefaultTile *settingsSwitch(const QString &name);
    QCoro::Task<void> saveRoleSwitch(QString name, bool on);
    // Sends `change` made on a copy of the device with `send`; the shared device takes only what
    // `take` writes, and only once the back office took it. On a refusal the controls show the
    // record again.
    QCoro::Task<bool> saveField(QString field, std::function<void(Device &)> change,
                                std::function<QCoro::Task<MyResult>(const Device &)> send,
                                std::function<void(Device &held, const Device &sent, const MyResult &answer)> take);
    QCoro::Task<bool> saveKiosk(QString field, std::function<void(Kiosk &)> change);
    QCoro::Task<bool> saveSection(QString field, std::function<void(Section &)> change);
    QCoro::Task<bool> saveRole(QString field, BranchMemberType type, std::function<void(BranchMember &)> change);
    QCoro::Task<void> choosePrinterSize();
    QCoro::Task<void> changePin();
    // The section's name or its printer ("name", "printerName") in the text sheet.
    QCoro::Task<void> editSectionText(QString field);
    QCoro::Task<void> openSectionProducts();
    // The business and branch the device serves as loaded, before anything changes it.
    QString whereNow() const;

    DeviceDetailArgs m_args;
    DataProvider &m_provider;
    RecordEditor<Device> *m_editor = nullptr;
    std::shared_ptr<Master> m_master;
    Branch m_branch;
    QList<Branch> m_branches;
    bool m_loaded = false;
    PageAppBar *m_bar = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    NextButton *m_createBranch = nullptr;
    DefaultTile *m_now = nullptr;
    QHash<QString, DefaultTile *> m_rows;
    QHash<QString, TileTrailingText *> m_values;
    QHash<QString, MySwitch *> m_switches;
    QHash<QString, DefaultTileGrouped *> m_groups;
    screen::RequestSlot m_requests{this};
    CheckMarks *m_marks = nullptr;
    QHash<QString, DefaultTile *> m_roleRows;
    QHash<QString, TileTrailingText *> m_roleValues;
    QHash<QString, MySwitch *> m_roleSwitches;
};

// Pushes the device's page; completes with what it closed with ("refresh" by its back button).
QCoro::Task<QVariant> openDeviceDetail(DeviceDetailArgs args, DataProvider &provider);
