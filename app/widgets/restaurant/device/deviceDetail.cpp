/*
 * Shows one device of a business and sends each change to the back office as it is made. Loads
 * land in the record editor's Device, whose changed signal runs show(); that writes the record and
 * the chosen branch into widgets built once and looked up by key. The name and the speaker
 * switches go through saveField, while role and branch changes send a request and then reload. The
 * chosen branch is kept beside the record and decides whether roles can be switched. Coroutines
 * that touch the page after a wait first check a QPointer to it.
 */
#include "widgets/restaurant/device/deviceDetail.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/textFieldModal.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/restaurant/branch/branchWidget.h"
#include "widgets/restaurant/branch/modals/branchesModal.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal deviceValueWidth = 280;  // a branch's full name fits on a wide window

// The role groups in their order: header key, switch key, type.
struct RoleGroup {
    QString header;
    QString title;
    BranchMemberType type;
};

// The header keys also name the groups in m_groups, and the title keys name the rows and switches
// in m_rows and m_switches, so a change here reaches the lookups in show().
const QList<RoleGroup> &roleGroups()
{
    static const QList<RoleGroup> groups{
        {u"kiosk_app_description"_s, u"kiosk_app"_s, BranchMemberType::kiosk},
        {u"manager_app_description"_s, u"manager_app"_s, BranchMemberType::manager},
        {u"chef_app_description"_s, u"chef_app"_s, BranchMemberType::chef},
        {u"waiter_app_description"_s, u"waiter_app"_s, BranchMemberType::waiter}};
    return groups;
}

// The device's role of that type, or none: reading must not add an unsaved one.
const BranchMember *roleOf(const Device &device, BranchMemberType type)
{
    const auto found = std::find_if(device.branchMembers.cbegin(), device.branchMembers.cend(),
                                    [type](const BranchMember &member) { return member.memberType == type; });
    return found == device.branchMembers.cend() ? nullptr : &*found;
}

// A role record in the list is not enough; it must also be isAdded().
bool roleIsOn(const Device &device, BranchMemberType type)
{
    const BranchMember *member = roleOf(device, type);
    return member && member->isAdded();
}

// The device and, at the same time, the business's branches (into `branches`).
QCoro::Task<MyResult> loadDevice(QString loadedId, QString qr, QString deviceId, QString masterId,
                                 std::shared_ptr<MyResult> branches)
{
    // A QCoro task starts running when it is created, so the branches are already on their way
    // while the device is awaited. Both answers are in before this coroutine returns, even if the
    // device's load failed.
    QCoro::Task<MyResult> branchesLoad = Branch::requestBranches(masterId);
    MyResult device;
    // The id of a device already loaded wins, then the code, then the id the page was opened with.
    if (!loadedId.isEmpty()) {
        device = co_await Device::requestItem(loadedId);
    } else if (!qr.isEmpty()) {
        device = co_await Device::requestQr(qr);
    } else {
        device = co_await Device::requestItem(deviceId);
    }
    *branches = co_await std::move(branchesLoad);
    co_return device;
}

}  // namespace

DeviceDetail::DeviceDetail(DeviceDetailArgs args, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_provider(provider)
{
    setObjectName(u"deviceDetail"_s);
    setAutoFillBackground(true);
    // An empty Device stands in until the first load, so device() can be dereferenced at once;
    // m_loaded tells whether the record is real.
    m_editor = new RecordEditor<Device>(std::make_shared<Device>(), this);
    m_marks = new CheckMarks(this);
    connect(m_editor, &RecordEditorSignals::changed, this, [this] { show(); });
    m_branch = Branch::newBranch();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new PageAppBar({.backButton = new MyBackButton([this] { goBack(); })});
    column->addWidget(m_bar);

    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 8, 16, 24);
    rows->setSpacing(8);
    // Where the device works now, read before anything is bound to it.
    m_now = new DefaultTile({.title = QString()});
    m_now->setObjectName(u"device-now"_s);
    rows->addWidget(new DefaultTileGrouped({.children = {m_now}}));
    // The business row gets no edit function and so only shows its value; the branch row opens the
    // chooser.
    auto *place = new DefaultTileGrouped({.children = {valueRow(u"business"_s, {}), valueRow(u"branch"_s, [this] {
                                                           return chooseBranch();
                                                       })}});
    rows->addWidget(place);
    m_createBranch = new NextButton([this] { detached(createBranch(), this); }, QString());
    m_createBranch->setObjectName(u"device-create-branch"_s);
    rows->addWidget(m_createBranch);
    rows->addWidget(new DefaultTileGrouped(
        {.children = {valueRow(u"device_owner"_s, [this] { return editUserName(); }),
                      switchRow(u"has_speaker"_s, [this](bool on) { detached(saveSwitch(u"hasSpeaker"_s, on), this); }),
                      switchRow(u"chef_announcement"_s,
                                [this](bool on) { detached(saveSwitch(u"newOrderSpeaker"_s, on), this); })}}));
    for (const RoleGroup &role : roleGroups()) {
        const BranchMemberType type = role.type;
        QList<QWidget *> children{switchRow(role.title, [this, type](bool on) { detached(switchRole(on, type), this); })};
        // The role's own settings come in a section that opens on demand.
        if (type == BranchMemberType::kiosk || type == BranchMemberType::chef) {
            const QString key = type == BranchMemberType::kiosk ? u"kiosk_settings"_s : u"chef_settings"_s;
            const QList<QWidget *> settings = type == BranchMemberType::kiosk ? kioskSettings() : chefSettings();
            // The cast is unchecked: kioskSettings() and chefSettings() must keep their section as
            // the last widget of the list they return.
            auto *section = static_cast<DefaultTileGrouped *>(settings.last());
            section->setObjectName(key);
            // Stored under its translation key, by which retranslate() finds its caption and
            // show() its visibility.
            m_groups.insert(key, section);
            children.append(settings);
        }
        auto *group = new DefaultTileGrouped({.title = role.header, .children = children});
        group->setObjectName(role.header);
        m_groups.insert(role.header, group);
        rows->addWidget(group);
    }
    rows->addStretch(1);

    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    m_state = new ScreenState(content, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    column->addWidget(m_pull, 1);

    // Comes before the texts are set, because retranslate() ends in show(), which reads the
    // business and the branch found here.
    init();
    screen::translated(this, [this] { retranslate(); });
    // The first load after the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

DefaultTile *DeviceDetail::valueRow(const QString &key, std::function<QCoro::Task<void>()> edit)
{
    // Without an edit function onTap stays empty. The lambda holds a copy of edit, so the
    // bool(edit) further down still sees the original.
    std::function<void()> onTap;
    if (edit) {
        onTap = [this, edit] { detached(edit(), this); };
    }
    DefaultTile *tile = common::tileValue(key, deviceValueWidth, std::move(onTap), bool(edit));
    tile->setObjectName(u"device-"_s + key);
    m_rows.insert(key, tile);
    // show() uses these entries without a null check, so a key it reads must have been registered
    // here, with a tile that has a trailing text.
    m_values.insert(key, tile->findChild<TileTrailingText *>());
    return tile;
}

DefaultTile *DeviceDetail::switchRow(const QString &key, std::function<void(bool)> onChanged)
{
    // The false is only a starting value; show() sets the switch from the record.
    DefaultTile *tile = common::tileSwitch(key, false, std::move(onChanged), 0);
    tile->setObjectName(u"device-"_s + key);
    m_rows.insert(key, tile);
    m_switches.insert(key, tile->findChild<MySwitch *>());
    return tile;
}

void DeviceDetail::init()
{
    const QList<std::shared_ptr<Master>> &masters = m_provider.masters();
    const auto found = std::find_if(masters.cbegin(), masters.cend(),
                                    [this](const auto &master) { return master->id == m_args.masterId; });
    // For an unknown business m_master stays as it was, null at first. chooseBranch() and
    // createBranch() then do nothing, and refresh() falls back to the id in the arguments.
    if (found == masters.cend()) {
        return;
    }
    m_master = *found;
    m_branches.clear();
    for (const std::shared_ptr<Branch> &branch : m_master->branches) {
        m_branches.append(*branch);
    }
    // A sole branch is taken without asking; otherwise the one named in the arguments, if it is in
    // the list. With no match the earlier choice stays.
    if (m_branches.size() == 1) {
        m_branch = m_branches.first();
    } else {
        for (const Branch &branch : std::as_const(m_branches)) {
            if (!m_args.branchId.isEmpty() && branch.id == m_args.branchId) {
                m_branch = branch;
            }
        }
    }
    // Comes last and so overrides the choice above: with branches A and B, B named in the
    // arguments and this flag set, A is chosen.
    if (m_args.selectFirstBranch && !m_branches.isEmpty()) {
        m_branch = m_branches.first();
    }
}

QCoro::Task<void> DeviceDetail::refresh()
{
    const QPointer<DeviceDetail> self(this);
    // Everything the request needs is copied first, so the request itself does not reach into the
    // page, which may close meanwhile.
    const QString loadedId = device()->id;
    const QString qr = m_args.qr;
    const QString deviceId = m_args.deviceId;
    const QString masterId = m_master ? m_master->id : m_args.masterId;
    // After the first load the device is asked for by its id, also when opened by its code.
    auto branches = std::make_shared<MyResult>();
    const auto request = [loadedId, qr, deviceId, masterId, branches] {
        return loadDevice(loadedId, qr, deviceId, masterId, branches);
    };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result || !self) {
        co_return;
    }
    // A failed load closes the page, on a later pull as well as on the first load.
    if (!result->status) {
        co_await closeWith(result->messageWS());
        co_return;
    }
    Parsed<Device> read = dataToDevice(*result);
    if (!read) {
        co_await closeWith(read.error().message());
        co_return;
    }
    const Device loaded = std::move(read).value();
    // Replaces the whole record. The show() at the end is still needed, because m_loaded and the
    // branches are set after this step.
    m_editor->keep(u"load"_s, [loaded](Device &held) { held = loaded; });
    m_loaded = true;
    // A failed load of the branches is no reason to close: the list copied by init() stays in use.
    if (branches->status) {
        if (Parsed<QList<Branch>> list = dataToBranches(*branches); list) {
            m_branches = std::move(list).value();
            // A branch already chosen wins over that of the device's first role. With nothing
            // chosen and a first role in "b2", "b2" is taken if this business has it; a branch of
            // another business matches nothing and leaves the choice empty.
            QString id = m_branch.id;
            if (id.isEmpty() && !loaded.branchMembers.isEmpty()) {
                id = loaded.branchMembers.first().branchId;
            }
            for (const Branch &branch : std::as_const(m_branches)) {
                if (!id.isEmpty() && branch.id == id) {
                    // Also replaces an already chosen branch by its newly loaded copy, so a
                    // changed name shows.
                    m_branch = branch;
                }
            }
        }
    }
    m_state->showContent();
    show();
}

QCoro::Task<void> DeviceDetail::closeWith(QString message)
{
    // Pops only while this page is on top, as otherwise some other page would be closed. Nothing
    // of the page is used after the pop; the message is the coroutine's own copy.
    if (Navigator *navigator = Navigator::root(); navigator && navigator->top() == this) {
        navigator->pop();
    }
    co_await showInfoDialog(std::move(message));
}

// Decides in chooseBranch() whether a new branch is just a local choice or a move that must be
// confirmed and sent.
bool DeviceDetail::anyRoleOn() const
{
    const Device &held = *device();
    return std::any_of(roleGroups().cbegin(), roleGroups().cend(),
                       [&held](const RoleGroup &role) { return roleIsOn(held, role.type); });
}

QCoro::Task<void> DeviceDetail::switchRole(bool on, BranchMemberType type)
{
    const QPointer<DeviceDetail> self(this);
    Device &held = *device();
    // A copy, so the branch and device ids set below do not show in the page's record before the
    // back office has answered.
    BranchMember member = held.memberOfType(type);
    member.branchId = m_branch.id;
    member.deviceId = held.id;
    // Switching off sends an update of deviceId alone, now empty, which unbinds the role from this
    // device. Switching on creates the role with both ids filled.
    if (!on) {
        member.deviceId.clear();
    }
    const auto request = [member, on] { return on ? member.requestCreate() : member.requestUpdate(u"deviceId"_s); };
    // The answer is not looked at here; the reload that follows shows what holds after a success
    // or a refusal.
    co_await showLoadingWithRequest(request);
    if (self) {
        // The switch shows the reloaded device, never the tap.
        co_await m_pull->refreshed();
    }
}

QCoro::Task<void> DeviceDetail::chooseBranch()
{
    const QPointer<DeviceDetail> self(this);
    if (!m_master) {
        co_return;
    }
    BranchesModalOptions options;
    options.isChoose = true;
    options.chosenName = m_branch.name;
    const std::optional<Branch> picked = co_await branchesModal(m_master->id, options, m_provider);
    if (!self || !picked) {
        co_return;
    }
    // The page's own copy of the branch is preferred; the picked one serves when the page's list
    // does not have it.
    Branch target = *picked;
    for (const Branch &branch : std::as_const(m_branches)) {
        if (branch.id == picked->id) {
            target = branch;
        }
    }
    // With no role on there is nothing to move, so the choice stays local until switchRole() puts
    // its id into a role. Picking the current branch again sends nothing either.
    if (!anyRoleOn() || picked->id == m_branch.id) {
        m_branch = target;
        show();
        co_return;
    }
    // Options built apart: GCC 12 destroys the members of a braced temporary made inside a
    // co_await expression twice (here the translations' own texts).
    YesNoDialogOptions question{.note = Lang::get(u"change_branch_in_device"_s), .yesBtnTitle = Lang::get(u"change"_s)};
    const QString answer = co_await showYesNoDialog(std::move(question));
    // Any answer other than "yes", a closed dialog included, keeps the old branch.
    if (!self || answer != u"yes") {
        co_return;
    }
    // One request names the device and the new branch, rather than one request for each role.
    const auto request = [deviceId = device()->id, branchId = picked->id] {
        return Device::requestMembersBranchChange(deviceId, branchId);
    };
    const MyResult moved = co_await showLoadingWithRequest(request);
    if (!self || !moved.status) {
        co_return;
    }
    // Set before the reload: refresh() looks up the id already in m_branch, so with the old one
    // still there it would show the old branch again.
    m_branch = target;
    co_await m_pull->refreshed();
}

QCoro::Task<void> DeviceDetail::createBranch()
{
    const QPointer<DeviceDetail> self(this);
    Navigator *navigator = Navigator::root();
    if (!navigator || !m_master) {
        co_return;
    }
    co_await navigator->push(new BranchWidget(QString(), m_master->id, true, m_provider), RouteTransition::GrowHorizontal);
    if (self) {
        // Reads the provider's businesses anew, so a branch added there during the visit is picked
        // up. If it is the only one it is chosen at once, and show() swaps the create button for
        // the branch row.
        init();
        show();
    }
}

QCoro::Task<void> DeviceDetail::editUserName()
{
    const QPointer<DeviceDetail> self(this);
    const QString current = device()->userName;
    TextFieldModalOptions field{.text = current};
    const std::optional<QString> typed = co_await textFieldModal(
        Lang::get(u"device_owner_name"_s), Lang::get(u"device_owner"_s), std::move(field));
    // A dismissed sheet or an unchanged name sends nothing.
    if (!self || !typed || *typed == current) {
        co_return;
    }
    // Three steps for saveField: this one changes the record, send posts that one field, and take
    // copies the answer back into the record.
    const auto rename = [name = *typed](Device &held) { held.userName = name; };
    const auto send = [](const Device &sent) { return sent.requestUpdate(u"userName"_s); };
    // Only the name: a payment method or product answered meanwhile keeps its mark.
    const auto take = [](Device &held, const Device &, const MyResult &answer) {
        const Parsed<Device> saved = dataToDevice(answer);
        held.userName = saved ? saved->userName : QString();
    };
    co_await saveField(u"userName"_s, rename, send, take);
}

QCoro::Task<void> DeviceDetail::saveSwitch(QString field, bool on)
{
    // A name other than hasSpeaker is treated as newOrderSpeaker, so a third switch needs its own
    // case here. The same name also tells requestUpdate which field to send.
    const bool speaker = field == u"hasSpeaker";
    const auto set = [speaker, on](Device &held) { (speaker ? held.hasSpeaker : held.newOrderSpeaker) = on; };
    const auto send = [field](const Device &sent) { return sent.requestUpdate(field); };
    // Copies back just the flag that was sent, so the other switch and the lists keep changes made
    // while the request ran.
    const auto take = [speaker](Device &held, const Device &, const MyResult &answer) {
        const Parsed<Device> saved = dataToDevice(answer);
        const Device kept = saved ? *saved : Device();
        (speaker ? held.hasSpeaker : held.newOrderSpeaker) = speaker ? kept.hasSpeaker : kept.newOrderSpeaker;
    };
    // A refusal shows the record again, so the switch goes back to the saved value.
    co_await saveField(field, set, send, take);
}

void DeviceDetail::show()
{
    const Device &held = *device();
    // Until the first load the page's general name is the title; afterwards the device's name
    // takes its place and the general name moves to the subtitle.
    m_bar->setTitle(m_loaded ? held.name.toUpper() : Lang::get(u"device_settings"_s).toUpper());
    m_bar->setSubTitle(m_loaded ? Lang::get(u"device_settings"_s) : QString());
    m_now->setVisible(m_loaded);
    m_now->setSubTitle(m_loaded ? whereNow() : QString());
    m_values.value(u"business"_s)->setText(m_master ? m_master->name : QString());
    m_values.value(u"branch"_s)->setText(m_branch.name);
    // Either the branch row or the create button is visible, not both. This looks at the
    // business's own branches, not at the page's copy in m_branches.
    const bool hasBranches = m_master && !m_master->branches.isEmpty();
    m_rows.value(u"branch"_s)->setVisible(hasBranches);
    // Until a branch is chosen the roles cannot be turned on; the branch row says why.
    m_rows.value(u"branch"_s)->setSubTitle(m_branch.id.isEmpty() ? Lang::get(u"device_choose_branch_first"_s) : QString());
    m_createBranch->setVisible(!hasBranches);
    m_values.value(u"device_owner"_s)->setText(held.userName);
    m_switches.value(u"has_speaker"_s)->setValue(held.hasSpeaker);
    m_switches.value(u"chef_announcement"_s)->setValue(held.newOrderSpeaker);
    // A role needs a branch to be created in.
    const bool canBind = !m_branch.id.isEmpty();
    for (const RoleGroup &role : roleGroups()) {
        const bool on = roleIsOn(held, role.type);
        m_switches.value(role.title)->setValue(on);
        // Only the tapping is blocked without a branch; the switch still shows whether the role is
        // on.
        m_rows.value(role.title)->setEnabled(canBind);
    }
    m_groups.value(u"kiosk_settings"_s)->setVisible(roleIsOn(held, BranchMemberType::kiosk));
    m_groups.value(u"chef_settings"_s)->setVisible(roleIsOn(held, BranchMemberType::chef));
    showRoleSettings();
}

QString DeviceDetail::whereNow() const
{
    const Device &held = *device();
    // The branches of its roles tell whose device it is; the pairing value is never shown.
    QString branchId;
    // The first added role that has a branch speaks for the whole device; roles without a branch
    // are passed over.
    for (const BranchMember &member : held.branchMembers) {
        if (member.isAdded() && !member.branchId.isEmpty()) {
            branchId = member.branchId;
            break;
        }
    }
    if (branchId.isEmpty() && held.branchName.trimmed().isEmpty()) {
        return Lang::get(u"device_in_no_branch"_s);
    }
    const auto ours = std::find_if(m_branches.cbegin(), m_branches.cend(),
                                   [&branchId](const Branch &branch) { return branch.id == branchId; });
    // m_branches holds this business's branches, so a role in a branch not found there places the
    // device elsewhere.
    if (!branchId.isEmpty() && ours == m_branches.cend()) {
        return Lang::get(u"device_other_business"_s);
    }
    // Without a role the branch's name alone does not say whose it is.
    if (branchId.isEmpty() || !m_master) {
        return held.branchName.trimmed();
    }
    // The iterator can be dereferenced here, since the checks above have returned for an empty
    // branch id and for one that was not found. A business "Cafe" with a branch "North" reads
    // "Cafe · North".
    return m_master->name + u" · "_s + ours->name;
}

void DeviceDetail::retranslate()
{
    // The keys of the map are themselves translation keys, so a new row gets its title here
    // without more code.
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row) {
        row.value()->setTitle(Lang::get(row.key()));
    }
    for (auto group = m_groups.cbegin(); group != m_groups.cend(); ++group) {
        // A group made without a title may have no caption and is then skipped.
        if (MyText *caption = group.value()->caption()) {
            caption->setText(Lang::get(group.key()).toUpper());
        }
    }
    m_now->setTitle(Lang::get(u"device_works_now"_s));
    m_rows.value(u"device_owner"_s)->setSubTitle(Lang::get(u"device_owner_name"_s));
    m_rows.value(u"has_speaker"_s)->setSubTitle(Lang::get(u"has_speaker_hint"_s));
    m_rows.value(u"chef_announcement"_s)->setSubTitle(Lang::get(u"chef_announcement_question"_s));
    m_createBranch->setTitle(Lang::get(u"create_branch"_s).toUpper());
    retranslateRoleSettings();
    // show() also writes translated texts, such as the bar's title and the place the device works
    // in, so it has to run again after a language change.
    show();
}

void DeviceDetail::goBack()
{
    if (Navigator *navigator = Navigator::root()) {
        // The value becomes the result of the push that opened the page, so the opener can tell
        // this return from the plain pop in closeWith().
        navigator->pop(u"refresh"_s);
    }
}

QCoro::Task<QVariant> openDeviceDetail(DeviceDetailArgs args)
{
    Navigator *navigator = Navigator::root();
    // Checked before the page is built, so no page is made that nothing would show; the caller
    // gets an invalid variant.
    if (!navigator) {
        co_return QVariant();
    }
    co_return co_await navigator->push(new DeviceDetail(std::move(args), DataProvider::required()));
}
