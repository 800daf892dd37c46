/*
 * Runs the manager's home page for one branch, either that of the device's member or, in branch
 * view, the one given in the options. The first show leads to open(), which settles the branch,
 * and refresh() loads it into m_branch. showTiles turns the branch, member, theme and language
 * into rows for m_tiles, and rowWidget makes the widgets for them. While the device's roles are
 * unknown the page waits, and followMembers opens it once they arrive.
 */
#include "widgets/manager/managerWidget.h"

#include "components/appBars/restaurantsAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/lists/followRows.h"
#include "components/modals/deviceMembersModal.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/copyRight.h"
#include "components/widgets/logo_widget.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/pullToRefresh.h"
#include "core/colorContrast.h"
#include "core/metrics.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/device.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "shell/pageFactory.h"
#include "widgets/manager/managerBranchEdits.h"
#include "widgets/manager/managerOpeners.h"
#include "widgets/manager/managerTilesModel.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Runs during static initialisation and only stores a factory; the hub and theme are looked up
// when a page is made, not here.
const bool managerWidgetRegistered = [] {
    registerPage(PageKind::managerWidget, [] {
        return new ManagerWidget({}, DeviceHub::required(), ThemeChanger::required());
    });
    return true;
}();

constexpr int tileRadius = 8;

// Any id other than the first three groups gets the report icon, so a new group needs its own
// case.
QChar groupIcon(const QString &id)
{
    if (id == managerTiles::humanResources) {
        return Icons::people;
    }
    if (id == managerTiles::order) {
        return Icons::kitchen;
    }
    return id == managerTiles::settings ? Icons::settings : Icons::report;
}

// A tile's id is its title's translation key, but for the unlink tile's.
QString tileTitle(const QString &id)
{
    if (id == managerTiles::unlink) {
        return Lang::get(u"unlink_device"_s);
    }
    return Lang::get(id);
}

// The destructive red where it reads on the theme's card, else a light red (the dark card).
QColor dangerColor()
{
    return readableOn(Theme::colors().onBackground, kitColors::destructive, QColor(0xFF, 0x8A, 0x80), 4.5);
}

}  // namespace

ManagerWidget::ManagerWidget(ManagerWidgetOptions options, DeviceHub &deviceHub, ThemeChanger &theme,
                             QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_deviceHub(&deviceHub), m_theme(&theme)
{
    Q_UNUSED(managerWidgetRegistered);
    setObjectName(u"managerWidget"_s);
    setAutoFillBackground(true);
    // Groups start closed. showTiles reads this map, and a tap on a group writes to it.
    for (const QString &group : {managerTiles::humanResources, managerTiles::order, managerTiles::settings,
                                 managerTiles::report}) {
        m_collapsed.insert(group, true);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_logo = new LogoWidget({});
    m_logo->hide();
    RestaurantsAppBarOptions barOptions;
    barOptions.showBackButton = m_options.showBackButton;
    // The clamp keeps the width from going negative: 400 gives 188, while 200 gives 0 and not -12.
    m_appBar = new RestaurantsAppBar({}, m_logo, QString(), qMax(0.0, utils::getSafeWidth(this) - 212), barOptions);
    column->addWidget(m_appBar);

    auto *content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(16, 8, 16, 24);
    m_rows->setSpacing(8);
    m_rows->addStretch();
    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    // The state's callback goes through the pull widget, so a reload from there takes the same
    // path as a pull.
    m_state = new ScreenState(content, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    column->addWidget(m_pull, 1);

    m_tiles = new ManagerTilesModel(this);
    // Widgets follow the model: rowWidget is called with a model record, and the resulting list is
    // what tile() searches.
    m_rowWidgets = lists::followRowsInColumn(m_tiles, m_rows, this,
                                             [this](int row) { return rowWidget(m_tiles->record(row)); });
    screen::bind(this, &deviceHub, &DeviceHub::membersChanged, [this] { followMembers(); });
    // Every row again: the red titles are chosen for the theme's card.
    connect(&theme, &ThemeChanger::themeModeChanged, this, [this] {
        setActions();
        // Emptying the model forces new widgets. The unlink and logout rows hold the same data in
        // both themes, so assigning alone would keep them in the old red.
        m_tiles->reset({});
        showTiles();
    });
    screen::translated(this, [this] { showTiles(); });
}

void ManagerWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag lets only the first one
    // schedule open().
    if (m_opening) {
        return;
    }
    m_opening = true;
    // After the first frame of this page, not when it is made: it works as the role the device
    // has when it shows.
    QTimer::singleShot(0, this, [this] { detached(open(), this); });
}

// Handles three stages: before opening, or in branch view, only the buttons are refreshed; opened
// but not started, it waits for a branch id and then runs open() again; once started, it follows
// the member to another branch.
void ManagerWidget::followMembers()
{
    if (m_options.isBranchView || !m_opening || !m_deviceHub) {
        setActions();
        return;
    }
    // The roles may be read after the page opened: the role's branch is loaded then.
    const BranchMember member = m_deviceHub->currentDeviceMember();
    if (!m_started) {
        if (member.branchId.isEmpty()) {
            setActions();
        } else {
            detached(open(), this);
        }
        return;
    }
    // Must be compared before the next line overwrites the old member.
    const bool otherBranch = member.branchId != m_branchMember.branchId;
    m_branchMember = member;
    setActions();
    // A device whose roles are gone reads no branch: the pairing screen takes over.
    if (otherBranch && !member.branchId.isEmpty()) {
        m_pull->refresh();
    }
}

// Empty outside branch view until the device's roles are read.
QString ManagerWidget::effectiveBranchId() const
{
    return m_options.isBranchView ? m_options.branchId : m_branchMember.branchId;
}

// Does nothing without a root navigator. Otherwise it stacks a second ManagerWidget with a back
// button, which reads the given branch and not the member's.
QCoro::Task<void> openBranchView(QString branchId)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    const ManagerWidgetOptions options{.showBackButton = true, .branchId = std::move(branchId), .isBranchView = true};
    co_await navigator->push(new ManagerWidget(options, DeviceHub::required(), ThemeChanger::required()));
}

// Finds a tile by id, which rowWidget and tileWidget set as the object name. Top-level rows are
// tried first, then the tiles inside them; null when the tile has no widget now.
QWidget *ManagerWidget::tile(const QString &id) const
{
    for (QWidget *row : *m_rowWidgets) {
        if (row->objectName() == id) {
            return row;
        }
        if (auto *inside = row->findChild<QWidget *>(id)) {
            return inside;
        }
    }
    return nullptr;
}

// May run twice outside branch view: a first run without a branch id stops at the loading state,
// and followMembers starts the second. Branch view takes the short path, without the sign-in
// below.
QCoro::Task<void> ManagerWidget::open()
{
    // The page and the hub can both be destroyed while the sign-in is awaited, so both are held by
    // guarded pointers and tested afterwards.
    const QPointer<ManagerWidget> self(this);
    Device::applyFullScreen();
    if (m_options.isBranchView) {
        m_pull->refresh();
        co_await addOrRemoveBranchMember();
        co_return;
    }
    const QPointer<DeviceHub> hub = m_deviceHub;
    if (hub) {
        m_branchMember = hub->currentDeviceMember();
    }
    setActions();
    if (m_branchMember.branchId.isEmpty()) {
        m_state->showLoading();
        co_return;  // the roles are not read yet: followMembers starts the page
    }
    // Set before anything is awaited, so a change of members during the sign-in does not run
    // open() a second time.
    m_started = true;
    // A copy, since followMembers may replace m_branchMember while the sign-in is still running.
    const BranchMember member = m_branchMember;
    const BranchMember::RemoveRole removeRole = DeviceHub::roleRemover(hub);
    // The role's sign-in starts before the branch is read: the read waits for the token it makes.
    QCoro::Task<MyResult> signingIn = member.setMember(removeRole);
    m_pull->refresh();
    const MyResult signIn = co_await std::move(signingIn);
    Q_UNUSED(signIn);  // setMember tells a failed sign-in itself
    if (self && hub) {
        co_await hub->start();
    }
}

QCoro::Task<void> ManagerWidget::refresh()
{
    // The id is fixed when the load starts, so a later change of member does not alter a request
    // under way.
    const auto request = [id = effectiveBranchId()] { return Branch::request(id); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result) {
        co_return;  // closed, or a newer load took over
    }
    // A failed request is turned into a parse error carrying its message, so both kinds of failure
    // share the branch below.
    Parsed<Branch> branch = result->status ? dataToBranch(*result) : Parsed<Branch>(ParseError{QString(), result->messageWS()});
    if (!branch) {
        // A branch shown stays; before the first one the page says why it is empty.
        if (!m_branch) {
            m_state->showError(branch.error().message());
        }
        co_return;
    }
    m_branch = std::move(branch).value();
    m_state->showContent();
    setBar();
    showTiles();
}

ManagerTileContext ManagerWidget::context() const
{
    ManagerTileContext context{.mode = Utils::appMode(),
                               .isBranchView = m_options.isBranchView,
                               .memberType = m_branchMember.memberType};
    // Without a branch the flags keep their false defaults, which hides the tiles that depend on
    // them.
    if (m_branch) {
        context.isCalcBalance = m_branch->isCalcBalance;
        context.isFoodPlan = m_branch->isFoodPlan;
        context.isPickup = m_branch->isPickup;
        context.isDelivery = m_branch->isDelivery;
    }
    return context;
}

// Needs a loaded branch, as m_branch is dereferenced unchecked; showTiles makes sure of that. The
// first match decides, so an entry gets hours, a switch value or the language code, but not two of
// them.
ManagerTileEntry ManagerWidget::entryOf(const QString &id) const
{
    ManagerTileEntry entry{.id = id, .title = tileTitle(id)};
    if (const std::optional<HourPair> hours = managerBranchEdits::hoursOf(*m_branch, id)) {
        entry.trailing = ExtendedDuration::toHHmm(hours->open) + u"-"_s + ExtendedDuration::toHHmm(hours->close);
    } else if (const std::optional<bool> on = managerBranchEdits::orderKindOf(*m_branch, id)) {
        entry.switchOn = on;
    } else if (id == managerTiles::darkMode) {
        entry.switchOn = m_theme && m_theme->isDark();
    } else if (id == u"change_language"_s) {
        entry.trailing = currentLanguageCode().toUpper();
    }
    return entry;
}

// The rows shown now: a group holds its tiles, whether it is open or not.
void ManagerWidget::showTiles()
{
    if (!m_branch) {
        m_tiles->assign({});
        return;
    }
    QList<ManagerTileRow> rows;
    const QStringList shown = managerTiles::shownIds(context());
    for (const ManagerTile &tile : managerTiles::table()) {
        if (!shown.contains(tile.id)) {
            continue;
        }
        if (tile.group.isEmpty()) {
            // Plain tiles are not in m_collapsed, so the default of true gives them expanded =
            // false.
            const ManagerTileRow row{.tile = entryOf(tile.id), .expanded = !m_collapsed.value(tile.id, true)};
            rows.append(row);
        } else {
            // rows.last() is this tile's group: shownIds lists a grouped tile only with its group,
            // and the table puts each group directly before its tiles.
            rows.last().children.append(entryOf(tile.id));
        }
    }
    m_tiles->assign(rows);
}

void ManagerWidget::setBar()
{
    if (!m_branch) {
        return;
    }
    m_appBar->setTitle(m_branch->name.toUpper());
    // Missing names become empty strings while the separator stays: a master name "Grill" and no
    // member name give "Grill |  ".
    m_appBar->setSubTitle(m_branch->masterName.value_or(QString()) + u" | "_s
                          + m_branchMember.name.value_or(QString()) + u" "_s);
    m_logo->setLogoUrl(m_branch->masterLogoUrl.value_or(QString()));
    m_logo->setVisible(!m_options.isBranchView);
}

// Rebuilds the bar's buttons from the present state, so callers run it after any change to the
// members or the full-screen mode. Branch view gets an empty list.
void ManagerWidget::setActions()
{
    QList<QWidget *> actions;
    if (m_options.isBranchView) {
        m_appBar->setActions(actions);
        return;
    }
    if (Utils::appMode() == AppMode::manager) {
        const bool full = Device::isFullScreen();
        auto *fullScreen = new MyIconButton({.icon = full ? Icons::minimise : Icons::maximise,
                                             .padding = QMargins(12, 12, 12, 12),
                                             .onTap = [this] { toggleFullScreen(); }});
        fullScreen->setObjectName(full ? u"btn-manager-minimize"_s : u"btn-manager-maximize"_s);
        fullScreen->setAccessibleName(Lang::get(full ? u"minimize"_s : u"maximize"_s));
        actions.append(fullScreen);
    }
    // With fewer than two members there is nothing to switch between.
    if (m_deviceHub && m_deviceHub->branchMembers().size() >= 2) {
        auto *members = new MyIconButton({.icon = Icons::switchMode,
                                          .padding = QMargins(12, 12, 12, 12),
                                          .onTap = [this] {
                                              // Tested again at the tap, as the hub may have gone
                                              // since the button was made.
                                              if (m_deviceHub) {
                                                  detached(deviceMembersModal(*m_deviceHub), this);
                                              }
                                          }});
        members->setObjectName(u"btn-manager-members"_s);
        members->setAccessibleName(Lang::get(u"switch_system_mode"_s));
        actions.append(members);
    }
    m_appBar->setActions(actions);
}

void ManagerWidget::toggleFullScreen()
{
    const QWidget *root = utils::rootWindow() ? utils::rootWindow() : window();
    // The window's actual state decides, and its opposite is saved; the buttons are then rebuilt
    // so that icon, name and label match.
    Device::saveFullScreen(!root->isFullScreen());
    setActions();
}

QWidget *ManagerWidget::rowWidget(const ManagerTileRow &row)
{
    const QString id = row.tile.id;
    if (id == managerTiles::footer) {
        auto *footer = new CopyRight;
        footer->setObjectName(id);
        return footer;
    }
    if (!managerTiles::isGroup(id)) {
        return tileWidget(row.tile);
    }
    QList<QWidget *> children;
    for (const ManagerTileEntry &child : row.children) {
        children.append(tileWidget(child));
    }
    // A tap only records the new state. showTiles then assigns a row with the other expanded
    // value, and that difference is what makes the model report the group as changed.
    auto *group = new DefaultTileGrouped({.title = row.tile.title,
                                          .children = children,
                                          .borderRadius = tileRadius,
                                          .titleSize = 16,
                                          .titleLineHeight = 24,
                                          .onExpansionChanged = [this, id](bool expanded) {
                                              // Redrawn from the event loop: the section is still in its tap.
                                              m_collapsed.insert(id, !expanded);
                                              QTimer::singleShot(0, this, [this] { showTiles(); });
                                          },
                                          .icon = groupIcon(id),
                                          .showIcon = !row.expanded,
                                          .initiallyExpanded = row.expanded});
    group->setObjectName(id);
    return group;
}

QWidget *ManagerWidget::tileWidget(const ManagerTileEntry &entry)
{
    const QString id = entry.id;
    // These two get the red title and no trailing icon.
    const bool danger = id == managerTiles::unlink || id == u"logout"_s;
    QWidget *trailing = nullptr;
    // Tests whether the entry has a switch at all, not whether it is on; a switch that is off
    // still gets its widget.
    if (entry.switchOn) {
        auto *toggle = new MySwitch(*entry.switchOn, [this, id](bool value) {
            // The theme toggles itself, so the value is not used, and themeModeChanged then
            // rebuilds the rows. Any other switch is an order kind, saved for the branch.
            if (id == managerTiles::darkMode) {
                if (m_theme) {
                    m_theme->toggleTheme();
                }
                return;
            }
            detached(switchOrderKind(id, value), this);
        });
        toggle->setAccessibleName(entry.title);
        trailing = toggle;
    } else if (!entry.trailing.isEmpty()) {
        trailing = new TileTrailingText(entry.trailing);
    }
    const qreal trailingWidth = trailing ? qreal(trailing->sizeHint().width()) : 0;
    // A switch tile gets an empty onTap, leaving the switch as its one control. The trailing icon
    // appears only where there is no switch, no trailing text and no red title.
    auto *tile = new DefaultTile({.title = entry.title,
                                  .trailing = trailing,
                                  .trailingWidth = trailingWidth,
                                  .borderRadius = {tileRadius, tileRadius, tileRadius, tileRadius},
                                  .onTap = entry.switchOn ? std::function<void()>() : [this, id] { tapTile(id); },
                                  .showTrailingIcon = !entry.switchOn && trailing == nullptr && !danger,
                                  .titleColor = danger ? std::optional(dangerColor()) : std::nullopt,
                                  .context = this});
    tile->setObjectName(id);
    return tile;
}
