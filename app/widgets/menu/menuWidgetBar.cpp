// The ordering screen's app bar and the kiosk's header actions.

#include "widgets/menu/menuWidget.h"

#include "components/appBars/restaurantsAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/modals/deviceMembersModal.h"
#include "components/modals/languageModal.h"
#include "components/pin/pinDialog.h"
#include "components/widgets/logo_widget.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/appVersion.h"
#include "models/kiosk.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

bool barInKioskMode()
{
    return Utils::appMode() == AppMode::kiosk;
}

// Asks the member's PIN; true only when the back office accepted it.
QCoro::Task<bool> askMenuPin()
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return false;
    }
    const QVariant answer = co_await navigator->pushDialog(new PinDialog);
    co_return answer.toBool();
}

bool windowIsFullScreen()
{
    const QWidget *window = utils::rootWindow();
    return window && window->isFullScreen();
}

}  // namespace

void MenuWidget::rebuildAppBar()
{
    if (!m_provider) {
        return;
    }
    const MenuStyles &style = std::as_const(*m_provider).menu().style;
    const DeviceHub *hub = DeviceHub::current();
    const qsizetype members = hub ? hub->branchMembers().size() : 0;
    const QString key = QStringList{style.name, style.branchName, style.logoUrl,
                                    QString::number(members), currentLanguageCode(),
                                    QString::number(windowIsFullScreen()),
                                    AppVersion::supportPhone().value_or(QString())}
                            .join(QChar(0x1F));
    if (key == m_appBarKey && m_appBar) {
        return;
    }
    m_appBarKey = key;
    delete m_appBar;
    const double safeWidth = utils::getSafeWidth(this);
    const double width = barInKioskMode() ? safeWidth - 500 : safeWidth - 212;
    auto *logo = new LogoWidget({.logoUrl = style.logoUrl});
    RestaurantsAppBarOptions options;
    options.showBackButton = m_options.showBackButton;
    options.subTitle = style.branchName;
    options.backButton = new MyBackButton([this] {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this, u"refresh"_s);
        }
    });
    m_appBar = new RestaurantsAppBar(kioskActions(), logo, style.name.toUpper(), qMax(0.0, width),
                                     options, this);
    m_appBarSlot->addWidget(m_appBar);
}

QList<QWidget *> MenuWidget::kioskActions()
{
    QList<QWidget *> actions;
    const bool kioskHeader = m_options.kioskHeader && barInKioskMode();
    const DeviceHub *hub = DeviceHub::current();
    const QList<BranchMember> members = hub ? hub->branchMembers() : QList<BranchMember>();
    if (kioskHeader) {
        actions.append(creditsAction());
        actions.append(languageAction());
        if (QWidget *vip = vipAction()) {
            actions.append(vip);
        }
        actions.append(new MyIconButton({.icon = Icons::settings,
                                         .name = Lang::get(u"menu_settings"_s),
                                         .onTap = [this] { detached(openSettings(), this); }}));
        const bool full = windowIsFullScreen();
        auto *fullScreen = new MyIconButton({.icon = full ? Icons::restore : Icons::maximise,
                                             .name = Lang::get(u"menu_full_screen"_s),
                                             .onTap = [this] { toggleFullScreen(); }});
        fullScreen->setObjectName(full ? u"btn-menu-minimize"_s : u"btn-menu-maximize"_s);
        actions.append(fullScreen);
    }
    if (Utils::appMode() != AppMode::user && m_options.kioskHeader && members.size() >= 2) {
        auto *modes = new MyIconButton({.icon = Icons::switchMode,
                                        .name = Lang::get(u"switch_system_mode"_s),
                                        .onTap = [this] { detached(openModeSwitch(), this); }});
        modes->setObjectName(u"btn-menu-mode"_s);
        actions.append(modes);
    }
    return actions;
}

QWidget *MenuWidget::creditsAction() const
{
    auto *credits = new QWidget;
    auto *column = new QVBoxLayout(credits);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(0);
    column->addWidget(new MyText(Lang::get(u"menu_kiosk_credits"_s), {.fontSize = 12}));
    if (const std::optional<QString> phone = AppVersion::supportPhone()) {
        auto *row = new QHBoxLayout;
        auto *icon = new QLabel(QString(Icons::phone));
        icon->setFont(Icons::font(12));
        row->addWidget(icon);
        row->addWidget(new MyText(*phone, {.fontSize = 12}));
        column->addLayout(row);
    }
    return credits;
}

QWidget *MenuWidget::languageAction()
{
    auto *flag = new QToolButton;
    flag->setObjectName(u"btn-menu-language"_s);
    flag->setAccessibleName(Lang::get(u"change_language"_s));
    flag->setIcon(QIcon(u":/assets/icons/flag-"_s + currentLanguageCode() + u".svg"_s));
    flag->setIconSize(QSize(32, 24));
    flag->setStyleSheet(u"QToolButton { background: #E6E6E6; border-radius: 6px; padding: 6px; }"_s);
    flag->setMinimumSize(44, 44);  // a finger's width on a kiosk
    connect(flag, &QToolButton::clicked, this, [this] { detached(openLanguage(), this); });
    return flag;
}

QWidget *MenuWidget::vipAction()
{
    const DeviceHub *hub = DeviceHub::current();
    if (!hub || hub->branchMembers().isEmpty()) {
        return nullptr;
    }
    const BranchMember &first = hub->branchMembers().first();
    if (!first.kiosk.isKass) {
        return nullptr;
    }
    auto *vip = new QToolButton;
    vip->setObjectName(u"btn-menu-vip"_s);
    vip->setText(u"VIP"_s);
    vip->setAccessibleName(u"VIP"_s);
    vip->setStyleSheet(u"QToolButton { color: #00394D; font-size: 18px; font-weight: 800;"
                       " border: none; padding: 6px; }"_s);
    vip->setMinimumSize(44, 44);
    connect(vip, &QToolButton::clicked, this, [this] { detached(openVip(), this); });
    return vip;
}

QCoro::Task<void> MenuWidget::openLanguage()
{
    QPointer<MenuWidget> guard(this);
    Q_EMIT tickPauseRequested();
    co_await languageModal();
    if (!guard) {
        co_return;
    }
    Q_EMIT tickResumeRequested();
    rebuildAppBar();
}

QCoro::Task<void> MenuWidget::openVip()
{
    QPointer<MenuWidget> guard(this);
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    Q_EMIT tickPauseRequested();
    co_await navigator->push(createPage(PageKind::managerVipSales));
    if (!guard) {
        co_return;
    }
    Q_EMIT tickResumeRequested();
    if (m_provider) {
        m_provider->initSale();
    }
}

QCoro::Task<void> MenuWidget::openSettings()
{
    QPointer<MenuWidget> guard(this);
    Q_EMIT tickPauseRequested();
    const bool allowed = co_await askMenuPin();
    Navigator *navigator = Navigator::root();
    if (!guard) {
        co_return;
    }
    // A customer who tapped the icon and gave up must not switch the time-out off.
    if (allowed && navigator) {
        co_await navigator->push(createPage(PageKind::settings));
        if (!guard) {
            co_return;
        }
    }
    Q_EMIT tickResumeRequested();
}

QCoro::Task<void> MenuWidget::openModeSwitch()
{
    QPointer<MenuWidget> guard(this);
    Q_EMIT tickPauseRequested();
    // A customer at a kiosk must not reach the staff roles.
    if (barInKioskMode()) {
        const bool allowed = co_await askMenuPin();
        if (!guard) {
            co_return;
        }
        if (!allowed) {
            Q_EMIT tickResumeRequested();
            co_return;
        }
    }
    const AppMode mode = Utils::appMode();
    co_await deviceMembersModal();
    // A new mode rebuilds the screens; the same one keeps this screen and its time-out.
    if (guard && Utils::appMode() == mode) {
        Q_EMIT tickResumeRequested();
    }
}

void MenuWidget::toggleFullScreen()
{
    Device::saveFullScreen(!windowIsFullScreen());
    rebuildAppBar();
}
