/*
 * Runs the kitchen page as one grid whose list comes from the chef hub on the paid tab and from a
 * request on the others. The first show queues open(), which signs the device's role in, starts
 * the device hub and then triggers the pull, whose work is refresh(). Hub messages change single
 * rows through followHub(), while tab changes and fetches refill the list in showTabOrders(); both
 * end in shownOrders(), which decides on the chime and the placeholder. open() and refresh() hold
 * a guarded pointer to the page and test it after a wait before they touch its members again.
 */
#include "widgets/chef/chefWidget.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/speedDialButton.h"
#include "components/layouts/masonryLayout.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/signOutQuestions.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/deviceMembersModal.h"
#include "components/screen.h"
#include "components/screenState.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "providers/chefHub.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "services/audioService.h"
#include "shell/pageFactory.h"
#include "widgets/chef/chefOrderGrid.h"
#include "widgets/chef/chefOrdersModel.h"
#include "widgets/chef/chefStatus.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Initialising this constant is what registers the page. The hubs are looked up inside the
// factory, so they need not exist at registration.
const bool chefWidgetRegistered = [] {
    registerPage(PageKind::chefWidget, [] {
        return new ChefWidget(ChefHub::required(), DeviceHub::required(), ThemeChanger::required());
    });
    return true;
}();

// The speed dial reports only a position. Its choices in retranslate() and the status passed to
// changeTab() both come from this array, so they stay in step: index 1 is ready in both.
constexpr std::array chefTabs{OrderStatus::paid, OrderStatus::ready, OrderStatus::completed};

// A free function with parameters by value, because those are copied into the coroutine's frame. A
// lambda coroutine would lose its captures if the lambda object were destroyed during the wait.
QCoro::Task<void> removeChefRole(QPointer<DeviceHub> hub, BranchMember member)
{
    if (hub) {
        co_await hub->removeDeviceMember(member);
    }
}

// The hub's list is the paid tab: connect (when disconnected), then fetch the list the way an
// event brings it, so what was paid while the PC was off prints too.
QCoro::Task<void> refreshHubOrders(QPointer<ChefHub> hub)
{
    if (!hub) {
        co_return;
    }
    co_await hub->start();
    // Checked again because the hub may be destroyed while start() is awaited.
    if (hub) {
        co_await hub->fetchOrders();
    }
}

}  // namespace

ChefWidget::ChefWidget(ChefHub &chefHub, DeviceHub &deviceHub, ThemeChanger &theme, QWidget *parent)
    : QWidget(parent), m_chefHub(&chefHub), m_deviceHub(&deviceHub), m_theme(&theme),
      m_audioService(AudioService::create())
{
    Q_UNUSED(chefWidgetRegistered);
    setObjectName(u"chefWidget"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The long press reads m_members when it fires, so it passes on the roles last told by the
    // device hub, not the empty list of construction time.
    auto *logout = new MyIconButton({.icon = Icons::logout,
                                     .padding = QMargins(12, 12, 12, 12),
                                     .onTap = [this] { detached(askToLogout(), this); },
                                     .onLongPress = [this] { detached(askToUnlink(m_members, m_deviceHub), this); }});
    logout->setObjectName(u"btn-chefOrder-logout"_s);
    m_appBar = new PageAppBar({.backButton = logout});
    column->addWidget(m_appBar);
    column->addWidget(buildNotice());
    // The pull is made first because the grid takes it in its constructor. The state then wraps
    // the grid and becomes the pull's content.
    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    m_orders = new ChefOrdersModel(this);
    m_grid = new ChefOrderGrid(m_pull, m_orders, deviceHub, [this] { detached(refresh(), this); });
    // Pulling works on the empty placeholder too.
    m_state = new ScreenState(m_grid, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    column->addWidget(m_pull, 1);
    m_speedDial = new SpeedDialButton(
        [this](int index) { changeTab(chefTabs.at(static_cast<std::size_t>(index))); }, this);
    // The last cards scroll up clear of the tab button.
    m_grid->gridLayout()->setBottomRoom(m_speedDial->coveredHeight());

    // Only the interval is set here. open() starts the timer, after the sign-in has been tried.
    m_hubRetry.setInterval(30s);
    connect(&m_hubRetry, &QTimer::timeout, this, &ChefWidget::retryHub);
    screen::bind(this, &deviceHub, &DeviceHub::membersChanged, [this] { followMembers(); });
    connect(&chefHub, &ChefHub::ordersUpdated, this, &ChefWidget::followHub);
    connect(&chefHub, &ChefHub::connectionChanged, this, &ChefWidget::setSubTitle);
    connect(&chefHub, &ChefHub::unconfirmedLabelsChanged, this, &ChefWidget::showLabelsNotice);
    connect(&chefHub, &ChefHub::anotherCopyPrintsChanged, this, &ChefWidget::showLabelsNotice);
    connect(&theme, &ThemeChanger::themeModeChanged, this, &ChefWidget::setActions);
    screen::translated(this, [this] { retranslate(); });
    // Shows whatever the hub already holds before any request is made. m_device is still empty
    // here, so this first fill cannot chime.
    showTabOrders();
}

ChefWidget::~ChefWidget()
{
    m_audioService->dispose();
}

void ChefWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_opening is never set back, so hiding the page and showing it again does not sign in a
    // second time.
    if (m_opening) {
        return;
    }
    m_opening = true;
    // After the first frame of this page, not when it is made: it signs in and joins the
    // kitchen hub as the role the device has when it shows.
    QTimer::singleShot(0, this, [this] { detached(open(), this); });
}

QString ChefWidget::statusName() const
{
    return chefStatusName(m_status);
}

void ChefWidget::setHubRetryInterval(std::chrono::milliseconds interval)
{
    m_hubRetry.setInterval(interval);
}

QCoro::Task<void> ChefWidget::open()
{
    const QPointer<ChefWidget> self(this);
    Device::applyFullScreen();
    setActions();
    const QPointer<DeviceHub> hub = m_deviceHub;
    if (hub) {
        m_deviceMember = hub->currentDeviceMember();
        setSubTitle();
        // A copy in the coroutine's frame, since followMembers() may replace m_deviceMember while
        // the sign-in is awaited.
        const BranchMember member = m_deviceMember;
        // Built before the co_await: GCC 12 destroys a callback made inside it twice.
        const BranchMember::RemoveRole removeRole = [hub](BranchMember removed) {
            return removeChefRole(hub, std::move(removed));
        };
        QCoro::Task<MyResult> signingIn = member.setMember(removeRole);
        const MyResult signIn = co_await std::move(signingIn);
        Q_UNUSED(signIn);  // setMember tells a failed sign-in itself
        if (!self) {
            co_return;
        }
        if (hub) {
            co_await hub->start();
        }
        if (!self) {
            co_return;
        }
    }
    // Reached after a failed sign-in as well, and without a device hub, so the orders are still
    // requested and the timer still tries to connect. Until then retryHub() does nothing.
    m_started = true;
    m_hubRetry.start();
    m_pull->refresh();
}

QCoro::Task<void> ChefWidget::refresh()
{
    const QPointer<ChefWidget> self(this);
    const QString deviceId = m_deviceMember.deviceId;
    const MyResult detail = co_await Device::requestDetail(deviceId);
    if (!self) {
        co_return;
    }
    // A failed request or a record that does not parse keeps the device known so far. An equal
    // record skips setTab(), so a plain pull leaves the grid's tab and device alone.
    if (detail.status) {
        if (Parsed<Device> device = dataToDevice(detail); device && m_device != *device) {
            m_device = std::move(device).value();
            // The cards take the device when they are made.
            m_grid->setTab(m_status, m_device);
        }
    }
    // The status is read after the wait, so if the tab changed meanwhile the list of the new tab
    // is loaded. The paid branch hands over a guarded hub pointer and uses no member after its
    // wait.
    if (m_status == OrderStatus::paid) {
        co_await refreshHubOrders(m_chefHub);
        co_return;
    }
    co_await fetchTab(m_status);
}

QCoro::Task<void> ChefWidget::fetchTab(OrderStatus status)
{
    // Under the loading overlay, which shows a failure itself; the grid keeps what it shows.
    const auto request = [status] {
        const auto fetch = [status] { return ChefOrder::requestOrders(status); };
        return showLoadingWithRequest(fetch);
    };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // No result means there is no answer to use, and a failed one has already been shown by the
    // overlay. Either way m_fetchedOrders keeps its content.
    if (!result || !result->status) {
        co_return;
    }
    Parsed<QList<ChefOrder>> orders = dataToChefOrders(*result);
    if (!orders) {
        const QString message = orders.error().message();
        co_await showInfoDialog(message);
        co_return;
    }
    m_fetchedOrders = std::move(orders).value();
    showTabOrders();
}

void ChefWidget::changeTab(OrderStatus status)
{
    // Set before anything else, because the title, the icon, showTabOrders() and refresh() all
    // read it.
    m_status = status;
    // The answer of a tab left is dropped: it would show under the wrong title.
    m_requests.forget();
    m_appBar->setTitle(statusName());
    m_speedDial->setIcon(chefStatusIcon(m_status), statusName());
    showTabOrders();
    detached(refresh(), this);
}

void ChefWidget::showTabOrders()
{
    const bool paid = m_status == OrderStatus::paid;
    // The grid gets the tab and the device before the rows are replaced, so cards made for the new
    // rows are made with both. On the paid tab a destroyed hub gives an empty list, not the
    // fetched one.
    m_grid->setTab(m_status, m_device);
    m_orders->reset(paid && m_chefHub ? m_chefHub->orders() : paid ? QList<ChefOrder>() : m_fetchedOrders);
    shownOrders(m_orders->rowCount());
}

void ChefWidget::followHub(const QStringList &nos)
{
    // Messages that arrive on another tab can be skipped without loss: returning to the paid tab
    // takes the hub's whole list in showTabOrders().
    if (m_status != OrderStatus::paid || !m_chefHub) {
        return;
    }
    m_orders->follow(*m_chefHub, nos);
    shownOrders(m_orders->rowCount());
}

void ChefWidget::shownOrders(int count)
{
    const bool speaker = m_device && m_device->newOrderSpeaker;
    // Only growth counts: going from 3 to 4 paid orders chimes, while a redraw that leaves 4 at 4
    // is silent. m_gridBuilt is false only during the first call, which keeps the initial fill
    // quiet. The device must also have its new-order speaker switched on.
    if (speaker && m_status == OrderStatus::paid && m_lastOrderCount < count && m_gridBuilt) {
        playNewOrderSound();
    }
    m_lastOrderCount = count;
    m_gridBuilt = true;
    m_state->showLoaded(count > 0);
}

void ChefWidget::playNewOrderSound()
{
    detached(m_audioService->play(u"assets/audios/others/newOrder.wav"_s), this);
}

void ChefWidget::followMembers()
{
    // The roles may arrive after the screen was made: the app bar names the current one.
    const bool couldSwitch = m_members.size() >= 2;
    m_members = m_deviceHub ? m_deviceHub->branchMembers() : QList<BranchMember>();
    // Without the device hub the last known role stays, so the subtitle keeps its name.
    m_deviceMember = m_deviceHub ? m_deviceHub->currentDeviceMember() : m_deviceMember;
    setSubTitle();
    // The switch button exists from two roles up, so the bar is rebuilt only when the count
    // crosses that line: 1 to 2 or 2 to 1 rebuilds it, 2 to 3 does not.
    if ((m_members.size() >= 2) != couldSwitch) {
        setActions();
    }
}

// The widgets hold strings that are already translated, so a change of language has to set each of
// them again. A text added to this page needs a line here too.
void ChefWidget::retranslate()
{
    QList<SpeedDialChoice> choices;
    for (const OrderStatus tab : chefTabs) {
        choices.append({chefStatusIcon(tab), chefStatusName(tab)});
    }
    m_speedDial->setChoices(choices);
    m_speedDial->setIcon(chefStatusIcon(m_status), statusName());
    m_appBar->setTitle(statusName());
    setSubTitle();
    // Found by its object name because the constructor gives the button to the app bar and keeps
    // no member for it. Renaming it there without changing this lookup would leave it without an
    // accessible name.
    if (QWidget *logout = m_appBar->findChild<QWidget *>(u"btn-chefOrder-logout"_s)) {
        logout->setAccessibleName(Lang::get(u"logout"_s));
    }
    setActions();
    showLabelsNotice();
}

// With the name "Grill" and the hub state "Connected" this gives "Grill: " and the translation of
// "connected". Without a hub nothing follows the colon.
void ChefWidget::setSubTitle()
{
    // The hub's state in the screen's language ("connected" is a translation key).
    m_appBar->setSubTitle(m_deviceMember.name.value_or(QString()) + u": "_s
                          + (m_chefHub ? Lang::get(m_chefHub->stateName().toLower()) : QString()));
}

// A button's icon and name are chosen when it is made, so a change of theme, full screen, language
// or role count replaces the whole row of buttons.
void ChefWidget::setActions()
{
    m_appBar->setActions(appBarActions());
}

QList<QWidget *> ChefWidget::appBarActions()
{
    const auto action = [](QChar icon, const QString &name, const QString &objectName,
                           std::function<void()> onTap) {
        auto *button = new MyIconButton(
            {.icon = icon, .name = name, .padding = QMargins(12, 12, 12, 12), .onTap = std::move(onTap)});
        button->setObjectName(objectName);
        return button;
    };
    QList<QWidget *> actions;
    if (Utils::appMode() == AppMode::chef) {
        const bool full = Device::isFullScreen();
        actions.append(action(full ? Icons::minimise : Icons::maximise, Lang::get(u"full_screen"_s),
                              full ? u"btn-chefOrder-minimize"_s : u"btn-chefOrder-maximize"_s,
                              [this] { toggleFullScreen(); }));
    }
    actions.append(action(Icons::restart, Lang::get(u"restart"_s), u"btn-chefOrder-restart"_s,
                          [this] { detached(askToRestart(), this); }));
    if (m_theme) {
        const QPointer<ThemeChanger> changer = m_theme;
        actions.append(action(m_theme->isDark() ? Icons::lightMode : Icons::darkMode, Lang::get(u"theme"_s),
                              u"btn-chefOrder-theme"_s, [changer] {
                                  if (changer) {
                                      changer->toggleTheme();
                                  }
                              }));
    }
    if (m_members.size() >= 2) {
        actions.append(action(Icons::switchMode, Lang::get(u"switch_role"_s), u"btn-chefOrder-switchRole"_s,
                              [this] {
                                  if (m_deviceHub) {
                                      detached(deviceMembersModal(*m_deviceHub), this);
                                  }
                              }));
    }
    return actions;
}

QWidget *ChefWidget::buildNotice()
{
    m_notice = new QWidget(this);
    m_notice->setObjectName(u"labelsNotice"_s);
    // A child widget does not paint its Window colour by default. Without this the palette set
    // below would have no visible effect.
    m_notice->setAutoFillBackground(true);
    QPalette palette = m_notice->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xF3, 0xE0));
    m_notice->setPalette(palette);
    auto *row = new QHBoxLayout(m_notice);
    row->setContentsMargins(12, 0, 0, 0);
    m_noticeText = new MyText(QString(), {.fontSize = 14, .color = QColor(0x8A, 0x4B, 0x00), .maxLines = 2},
                              m_notice);
    row->addWidget(m_noticeText, 1);
    m_dismissLabels = new MyIconButton({.icon = Icons::close,
                                        .iconSize = 18,
                                        .padding = QMargins(8, 8, 8, 8),
                                        .onTap = [this] {
                                            if (m_chefHub) {
                                                // Remembers which labels were dismissed instead of
                                                // just hiding the notice, so a later one brings it
                                                // back: after A and B are dismissed, a new C shows
                                                // alone. The list is replaced each time, so it holds
                                                // only what the hub reported at the last dismissal.
                                                m_dismissedLabels = m_chefHub->unconfirmedLabels();
                                            }
                                            showLabelsNotice();
                                        }},
                                       m_notice);
    m_dismissLabels->setObjectName(u"btn-chefOrder-dismissLabels"_s);
    row->addWidget(m_dismissLabels);
    m_notice->hide();
    return m_notice;
}

// Works the whole notice out again from the hub's present state and the dismissed labels, so it
// can be called after any change in either, in any order.
void ChefWidget::showLabelsNotice()
{
    QStringList labels;
    const bool anotherCopy = m_chefHub && m_chefHub->anotherCopyPrints();
    if (m_chefHub) {
        for (const QString &label : m_chefHub->unconfirmedLabels()) {
            if (!m_dismissedLabels.contains(label)) {
                labels.append(label);
            }
        }
    }
    // At most two lines, which fits the text's limit of two: the other copy first, then all open
    // labels joined into one.
    QStringList lines;
    if (anotherCopy) {
        lines.append(Lang::get(u"another_copy_prints"_s));
    }
    if (!labels.isEmpty()) {
        lines.append(Lang::get(u"labels_unconfirmed"_s) + u" "_s + labels.join(u", "_s));
    }
    m_noticeText->setText(lines.join(u'\n'));
    m_dismissLabels->setAccessibleName(Lang::get(u"close"_s));
    // Only the labels can be dismissed: the other copy prints for as long as it runs.
    m_dismissLabels->setVisible(!labels.isEmpty());
    m_notice->setVisible(!lines.isEmpty());
}

QCoro::Task<void> ChefWidget::askToRestart()
{
    YesNoDialogOptions question;
    question.note = Lang::get(u"reboot_the_system"_s);
    const QString answer = co_await showYesNoDialog(question);
    if (answer == u"yes"_s) {
        co_await Utils::routeHome();
    }
}

void ChefWidget::toggleFullScreen()
{
    // Falls back to the page's own window when no root window is known.
    const QWidget *root = utils::rootWindow() ? utils::rootWindow() : window();
    Device::saveFullScreen(!root->isFullScreen());
    // Comes after the save because the button's icon and object name are picked from the
    // full-screen state.
    setActions();
}

void ChefWidget::retryHub()
{
    // Only a fully disconnected hub is started; one that is connecting or reconnecting is left to
    // its own attempt. A hidden page does nothing until a tick finds it visible. The current tab
    // does not matter.
    if (!m_started || !isVisible() || !m_chefHub
        || m_chefHub->connection().state() != signalr::HubConnectionState::Disconnected) {
        return;
    }
    detached(refreshHubOrders(m_chefHub), this);
}
