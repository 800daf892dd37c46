#include "widgets/chef/chefWidget.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/speedDialButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/deviceMembersModal.h"
#include "components/screen.h"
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
#include "widgets/chef/chefStatus.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const bool chefWidgetRegistered = [] {
    registerPage(PageKind::chefWidget, [] { return new ChefWidget; });
    return true;
}();

constexpr std::array chefTabs{OrderStatus::paid, OrderStatus::ready, OrderStatus::completed};

QCoro::Task<void> removeChefRole(QPointer<DeviceHub> hub, BranchMember member)
{
    if (hub) {
        co_await hub->removeDeviceMember(member);
    }
}

// The hub's list is the paid tab: connect (when disconnected), then ask for the list.
QCoro::Task<void> refreshHubOrders(QPointer<ChefHub> hub)
{
    if (!hub) {
        co_return;
    }
    co_await hub->start();
    if (hub) {
        co_await hub->reqOrders(OrderStatus::paid);
    }
}

// Takes every role off this device on the back office, one after the other; the first
// refusal stops it and is the result.
QCoro::Task<MyResult> unlinkChefDeviceRoles(QList<BranchMember> members)
{
    for (BranchMember member : members) {
        member.deviceId.clear();
        const MyResult result = co_await member.requestUpdate(u"deviceId"_s);
        if (!result.status) {
            co_return result;
        }
    }
    co_return MyResult::success();
}

}  // namespace

ChefWidget::ChefWidget(QWidget *parent)
    : QWidget(parent), m_audioService(AudioService::create()), m_chefHub(ChefHub::current()),
      m_deviceHub(DeviceHub::current())
{
    Q_UNUSED(chefWidgetRegistered);
    setObjectName(u"chefWidget"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBarSlot = new QVBoxLayout;
    column->addLayout(m_appBarSlot);
    column->addWidget(buildNotice());
    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    m_grid = new ChefOrderGrid(m_pull, [this] { detached(refresh(), this); });
    column->addWidget(m_pull, 1);
    m_speedDial = new SpeedDialButton(
        [this](int index) { changeTab(chefTabs.at(static_cast<std::size_t>(index))); }, this);

    m_hubRetry.setInterval(30s);
    connect(&m_hubRetry, &QTimer::timeout, this, &ChefWidget::retryHub);
    screen::translated(this, [this] { retranslate(); });
    if (m_chefHub) {
        connect(m_chefHub, &ChefHub::changed, this, &ChefWidget::rebuild);
    }
    if (m_deviceHub) {
        connect(m_deviceHub, &DeviceHub::changed, this, &ChefWidget::rebuild);
    }
    if (ThemeChanger *theme = ThemeChanger::current()) {
        connect(theme, &ThemeChanger::changed, this, &ChefWidget::rebuildAppBar);
    }
    // After the first frame.
    QTimer::singleShot(0, this, [this] { detached(open(), this); });
}

ChefWidget::~ChefWidget()
{
    m_audioService->dispose();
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
    const QPointer<ChefWidget> guard(this);
    Device::getFullScreen();
    const QPointer<DeviceHub> hub = m_deviceHub;
    if (hub) {
        m_deviceMember = hub->currentDeviceMember();
        rebuildAppBar();
        const BranchMember member = m_deviceMember;
        // Built before the co_await: GCC 12 destroys a callback made inside it twice.
        const BranchMember::RemoveRole removeRole = [hub](BranchMember removed) {
            return removeChefRole(hub, std::move(removed));
        };
        QCoro::Task<MyResult> signingIn = member.setMember(removeRole);
        const MyResult signIn = co_await std::move(signingIn);
        Q_UNUSED(signIn);  // setMember tells a failed sign-in itself
        if (!guard) {
            co_return;
        }
        if (hub) {
            co_await hub->start();
        }
        if (!guard) {
            co_return;
        }
    }
    m_started = true;
    m_hubRetry.start();
    m_pull->refresh();
}

QCoro::Task<void> ChefWidget::refresh()
{
    const QPointer<ChefWidget> guard(this);
    const QString deviceId = m_deviceMember.deviceId;
    const MyResult detail = co_await Device::requestDetail(deviceId);
    if (!guard) {
        co_return;
    }
    if (detail.status) {
        if (Parsed<Device> device = dataToDevice(detail); device && m_device != *device) {
            m_device = std::move(device).value();
            rebuild();
        }
    }
    if (m_status == OrderStatus::paid) {
        co_await refreshHubOrders(m_chefHub);
        co_return;
    }
    co_await fetchTab(m_status);
}

QCoro::Task<void> ChefWidget::fetchTab(OrderStatus status)
{
    const QPointer<ChefWidget> guard(this);
    const auto request = [status] { return ChefOrder::requestOrders(status); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // The answer of a tab left meanwhile is dropped: it would show under the wrong title.
    if (!guard || !result.status || status != m_status) {
        co_return;
    }
    Parsed<QList<ChefOrder>> orders = dataToChefOrders(result);
    if (!orders) {
        const QString message = orders.error().message();
        co_await showInfoDialog(message);
        co_return;
    }
    m_fetchedOrders = std::move(orders).value();
    rebuild();
}

void ChefWidget::changeTab(OrderStatus status)
{
    m_status = status;
    rebuild();
    detached(refresh(), this);
}

void ChefWidget::rebuild()
{
    if (m_deviceHub) {
        // The roles may arrive after the screen was made: the app bar names the current one.
        m_members = m_deviceHub->branchMembers();
        m_deviceMember = m_deviceHub->currentDeviceMember();
    }
    rebuildAppBar();
    showLabelsNotice();
    m_speedDial->setIcon(chefStatusIcon(m_status), statusName());
    const bool paid = m_status == OrderStatus::paid;
    buildChefOrders(paid && m_chefHub ? m_chefHub->orders() : paid ? QList<ChefOrder>() : m_fetchedOrders);
}

void ChefWidget::buildChefOrders(const QList<ChefOrder> &orders)
{
    const int count = static_cast<int>(orders.size());
    const bool speaker = m_device && m_device->newOrderSpeaker;
    if (speaker && m_status == OrderStatus::paid && m_lastOrderCount < count && m_gridBuilt) {
        playNewOrderSound();
    }
    m_lastOrderCount = count;
    m_gridBuilt = true;
    m_grid->setOrders(orders, m_status, m_device);
}

void ChefWidget::playNewOrderSound()
{
    detached(m_audioService->play(u"assets/audios/others/newOrder.wav"_s), this);
}

void ChefWidget::retranslate()
{
    QList<SpeedDialChoice> choices;
    for (const OrderStatus tab : chefTabs) {
        choices.append({chefStatusIcon(tab), chefStatusName(tab)});
    }
    m_speedDial->setChoices(choices);
    m_appBarKey.clear();
    rebuild();
}

void ChefWidget::rebuildAppBar()
{
    const QString subTitle = m_deviceMember.name.value_or(QString()) + u": "_s
        + (m_chefHub ? m_chefHub->stateName() : QString());
    const ThemeChanger *theme = ThemeChanger::current();
    const QString key = QStringList{statusName(), subTitle, QString::number(Device::isFullScreen()),
                                    QString::number(theme && theme->isDark()),
                                    QString::number(m_members.size() >= 2),
                                    QString::number(Utils::appMode() == AppMode::chef)}
                            .join(u'|');
    if (key == m_appBarKey) {
        return;
    }
    m_appBarKey = key;
    auto *logout = new MyIconButton({.icon = Icons::logout,
                                     .name = Lang::get(u"logout"_s),
                                     .padding = QMargins(12, 12, 12, 12),
                                     .onTap = [this] { detached(askToLogout(), this); },
                                     .onLongPress = [this] { detached(askToUnlink(), this); }});
    logout->setObjectName(u"btn-chefOrder-logout"_s);
    auto *bar = new PageAppBar(
        {.title = statusName(), .subTitle = subTitle, .actions = appBarActions(), .backButton = logout});
    if (m_appBar) {
        m_appBarSlot->replaceWidget(m_appBar, bar);
        delete m_appBar;
    } else {
        m_appBarSlot->addWidget(bar);
    }
    m_appBar = bar;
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
    if (ThemeChanger *theme = ThemeChanger::current()) {
        const QPointer<ThemeChanger> changer(theme);
        actions.append(action(theme->isDark() ? Icons::lightMode : Icons::darkMode, Lang::get(u"theme"_s),
                              u"btn-chefOrder-theme"_s, [changer] {
                                  if (changer) {
                                      changer->toggleTheme();
                                  }
                              }));
    }
    if (m_members.size() >= 2) {
        actions.append(action(Icons::switchMode, Lang::get(u"switch_role"_s), u"btn-chefOrder-switchRole"_s,
                              [this] { detached(deviceMembersModal(), this); }));
    }
    return actions;
}

QWidget *ChefWidget::buildNotice()
{
    m_notice = new QWidget(this);
    m_notice->setObjectName(u"labelsNotice"_s);
    m_notice->setAutoFillBackground(true);
    QPalette palette = m_notice->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xF3, 0xE0));
    m_notice->setPalette(palette);
    auto *row = new QHBoxLayout(m_notice);
    row->setContentsMargins(12, 0, 0, 0);
    m_noticeText = new MyText(QString(), {.fontSize = 14, .color = QColor(0x8A, 0x4B, 0x00), .maxLines = 1},
                              m_notice);
    row->addWidget(m_noticeText, 1);
    auto *dismiss = new MyIconButton({.icon = Icons::close,
                                      .name = Lang::get(u"close"_s),
                                      .iconSize = 18,
                                      .padding = QMargins(8, 8, 8, 8),
                                      .onTap = [this] {
                                          if (m_chefHub) {
                                              m_dismissedLabels = m_chefHub->unconfirmedLabels();
                                          }
                                          showLabelsNotice();
                                      }},
                                     m_notice);
    dismiss->setObjectName(u"btn-chefOrder-dismissLabels"_s);
    row->addWidget(dismiss);
    m_notice->hide();
    return m_notice;
}

void ChefWidget::showLabelsNotice()
{
    QStringList labels;
    if (m_chefHub) {
        for (const QString &label : m_chefHub->unconfirmedLabels()) {
            if (!m_dismissedLabels.contains(label)) {
                labels.append(label);
            }
        }
    }
    m_noticeText->setText(Lang::get(u"labels_unconfirmed"_s) + u" "_s + labels.join(u", "_s));
    m_notice->setVisible(!labels.isEmpty());
}

QCoro::Task<void> ChefWidget::askToLogout()
{
    YesNoDialogOptions question;
    question.note = Lang::get(u"answer_logout"_s);
    question.noBtnTitle = Lang::get(u"cancel"_s);
    question.yesBtnTitle = Lang::get(u"logout"_s);
    question.yesBtnTitleColor = kitColors::destructive;
    const QString answer = co_await showYesNoDialog(question);
    if (answer == u"yes"_s) {
        co_await Member::logout();
    }
}

QCoro::Task<void> ChefWidget::askToUnlink()
{
    YesNoDialogOptions question;
    question.title = u"АНХААР"_s;
    question.note = u"Санамж: САЛГАХ товчийг дарсанаар энэ төхөөрөмж дээр бүртгэлтэй бүх эрхээс салгана. "
                    u"Та итгэлтэй байна уу?"_s;
    question.noBtnTitle = Lang::get(u"cancel"_s);
    question.yesBtnTitle = u"Салгах"_s;
    question.yesBtnTitleColor = kitColors::destructive;
    const QList<BranchMember> members = m_members;
    const QString answer = co_await showYesNoDialog(question);
    if (answer != u"yes"_s) {
        co_return;
    }
    // Every role is cleared on the back office before the sign-in goes: a refusal is shown and
    // the device stays signed in as it was.
    const auto request = [members] { return unlinkChefDeviceRoles(members); };
    const MyResult unlinked = co_await showLoadingWithRequest(request);
    if (!unlinked.status) {
        co_return;
    }
    co_await Member::logout();
    co_await Utils::routeHome();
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
    const QWidget *root = utils::rootWindow() ? utils::rootWindow() : window();
    Device::saveFullScreen(!root->isFullScreen());
    rebuild();
}

void ChefWidget::retryHub()
{
    if (!m_started || !isVisible() || !m_chefHub
        || m_chefHub->connection().state() != signalr::HubConnectionState::Disconnected) {
        return;
    }
    detached(refreshHubOrders(m_chefHub), this);
}
