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
#include "core/utilsNotifier.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/appVersion.h"
#include "models/kiosk.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "shell/pageFactory.h"
#include "widgets/settings/settingsOpeners.h"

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
    // With no root navigator there is nowhere to ask, so the answer is a refusal.
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return false;
    }
    const QVariant answer = co_await navigator->pushDialog(new PinDialog);
    // An invalid QVariant converts to false, so a dialog that ends without an answer counts as
    // refused too.
    co_return answer.toBool();
}

bool windowIsFullScreen()
{
    const QWidget *window = utils::rootWindow();
    // A null root window counts as not full screen, so callers need no check of their own.
    return window && window->isFullScreen();
}

}  // namespace

double MenuWidget::appBarTitleWidth() const
{
    // Kiosk mode takes 500 off the safe width and the other modes 212: at 1080 the title gets 580
    // or 868. A 400 wide kiosk would come to -100, which the clamp turns into 0.
    const double safeWidth = utils::getSafeWidth(this);
    return qMax(0.0, barInKioskMode() ? safeWidth - 500 : safeWidth - 212);
}

void MenuWidget::buildAppBar()
{
    // The bar is made with empty texts; showAppBar and retranslateAppBar fill them in.
    // kioskActions() runs while the bar's arguments are evaluated, so the action fields are
    // already set, or left null, when the support phone is bound below.
    m_logo = new LogoWidget({});
    RestaurantsAppBarOptions options;
    options.showBackButton = m_options.showBackButton;
    options.backButton = new MyBackButton([this] {
        if (Navigator *navigator = Navigator::root()) {
            // The text becomes the result that the opener's awaited push receives.
            navigator->close(this, u"refresh"_s);
        }
    });
    m_appBar = new RestaurantsAppBar(kioskActions(), m_logo, QString(), appBarTitleWidth(),
                                     options, this);
    screen::bind(this, AppVersion::notifier(), &AppVersionNotifier::supportPhoneChanged,
                 [this] { showCreditsPhone(); });
}

// What the bar shows of the menu's style and the device's roles, set on the bar there is.
void MenuWidget::showAppBar()
{
    // Until the menu has come this is the empty style, so title, subtitle and logo address are
    // blank. It can run again at any moment after buildAppBar, as it sets values and makes
    // nothing.
    const MenuStyles &style = shownStyle();
    m_appBar->setTitle(style.name.toUpper());
    m_appBar->setSubTitle(style.branchName);
    m_logo->setLogoUrl(style.logoUrl);
    // A missing hub gives an empty list, which hides both the VIP and the mode button.
    const QList<BranchMember> members = m_hub ? m_hub->branchMembers() : QList<BranchMember>();
    if (m_vip) {
        // The first member alone decides. The empty test has to stand first, because first() must
        // not be called on an empty list.
        m_vip->setVisible(!members.isEmpty() && members.first().kiosk.isKass);
    }
    if (m_modes) {
        // With a single role there is nothing to switch to.
        m_modes->setVisible(members.size() >= 2);
    }
    if (m_fullScreen) {
        const bool full = windowIsFullScreen();
        m_fullScreen->setIcon(full ? Icons::restore : Icons::maximise);
        // The object name changes together with the icon: it names what the next tap does, not the
        // present state.
        m_fullScreen->setObjectName(full ? u"btn-menu-minimize"_s : u"btn-menu-maximize"_s);
    }
}

void MenuWidget::retranslateAppBar()
{
    // One check covers four fields: kioskActions makes the credits, flag, settings and full screen
    // elements in the same branch. An element made under another condition needs its own check, as
    // m_modes has.
    if (m_credits) {
        m_credits->setText(Lang::get(u"menu_kiosk_credits"_s));
        m_flag->setAccessibleName(Lang::get(u"change_language"_s));
        m_flag->setIcon(QIcon(u":/assets/icons/flag-"_s + currentLanguageCode() + u".svg"_s));
        m_settings->setAccessibleName(Lang::get(u"menu_settings"_s));
        m_fullScreen->setAccessibleName(Lang::get(u"menu_full_screen"_s));
    }
    if (m_modes) {
        m_modes->setAccessibleName(Lang::get(u"switch_system_mode"_s));
    }
}

QList<QWidget *> MenuWidget::kioskActions()
{
    QList<QWidget *> actions;
    // Both the option and kiosk mode are needed. The mode button below asks less: the option and
    // any mode but user, so a staff screen with the header gets that button alone.
    const bool kioskHeader = m_options.kioskHeader && barInKioskMode();
    if (kioskHeader) {
        actions.append(creditsAction());
        actions.append(languageAction());
        actions.append(vipAction());
        m_settings = new MyIconButton({.icon = Icons::settings,
                                       .onTap = [this] { detached(openSettings(), this); }});
        actions.append(m_settings);
        m_fullScreen = new MyIconButton({.icon = Icons::maximise,
                                         .onTap = [this] { toggleFullScreen(); }});
        actions.append(m_fullScreen);
    }
    if (Utils::appMode() != AppMode::user && m_options.kioskHeader) {
        m_modes = new MyIconButton({.icon = Icons::switchMode,
                                    .onTap = [this] { detached(openModeSwitch(), this); }});
        m_modes->setObjectName(u"btn-menu-mode"_s);
        m_modes->hide();  // until the device has two roles
        actions.append(m_modes);
    }
    return actions;
}

QWidget *MenuWidget::creditsAction()
{
    auto *credits = new QWidget;
    auto *column = new QVBoxLayout(credits);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(0);
    m_credits = new MyText(QString(), {.fontSize = 12});
    column->addWidget(m_credits);
    // The phone has a widget of its own so that icon and number can be hidden together. Its text
    // comes from showCreditsPhone, the line above it from retranslateAppBar.
    m_creditsPhone = new QWidget;
    auto *row = new QHBoxLayout(m_creditsPhone);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(QString(Icons::phone));
    icon->setFont(Icons::font(12));
    row->addWidget(icon);
    m_creditsPhoneText = new MyText(QString(), {.fontSize = 12});
    row->addWidget(m_creditsPhoneText);
    column->addWidget(m_creditsPhone);
    return credits;
}

void MenuWidget::showCreditsPhone()
{
    // The support phone is bound on screens without the kiosk header too, and there these widgets
    // were not made.
    if (!m_creditsPhone) {
        return;
    }
    const std::optional<QString> phone = AppVersion::supportPhone();
    m_creditsPhoneText->setText(phone.value_or(QString()));
    m_creditsPhone->setVisible(phone.has_value());
}

QWidget *MenuWidget::languageAction()
{
    m_flag = new QToolButton;
    m_flag->setObjectName(u"btn-menu-language"_s);
    m_flag->setIconSize(QSize(32, 24));
    // The outline keeps the button visible on a light bar whatever the flag's colours.
    m_flag->setStyleSheet(u"QToolButton { background: #E6E6E6; border: 1px solid #767676; border-radius: 6px;"
                          " padding: 6px; }"_s);
    m_flag->setMinimumSize(44, 44);  // a finger's width on a kiosk
    connect(m_flag, &QToolButton::clicked, this, [this] { detached(openLanguage(), this); });
    return m_flag;
}

QWidget *MenuWidget::vipAction()
{
    m_vip = new QToolButton;
    m_vip->setObjectName(u"btn-menu-vip"_s);
    m_vip->setText(u"VIP"_s);
    m_vip->setAccessibleName(u"VIP"_s);
    m_vip->setStyleSheet(u"QToolButton { color: #00394D; font-size: 18px; font-weight: 800;"
                         " border: none; padding: 6px; }"_s);
    m_vip->setMinimumSize(44, 44);
    m_vip->hide();  // until a cash desk's role shows
    connect(m_vip, &QToolButton::clicked, this, [this] { detached(openVip(), this); });
    return m_vip;
}

QCoro::Task<void> MenuWidget::openLanguage()
{
    // The screen can be deleted while the dialog is up, so the coroutine checks this pointer
    // before it touches a member or emits again. The other open methods here follow the same
    // pattern.
    QPointer<MenuWidget> self(this);
    Q_EMIT tickPauseRequested();
    co_await languageModal();
    if (!self) {
        co_return;
    }
    Q_EMIT tickResumeRequested();
}

QCoro::Task<void> MenuWidget::openVip()
{
    QPointer<MenuWidget> self(this);
    // Checked before the pause is emitted: returning after it would leave the idle count stopped.
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    Q_EMIT tickPauseRequested();
    co_await navigator->push(createPage(PageKind::managerVipSales));
    if (!self) {
        co_return;
    }
    Q_EMIT tickResumeRequested();
    m_provider.initSale();
}

QCoro::Task<void> MenuWidget::openSettings()
{
    QPointer<MenuWidget> self(this);
    Q_EMIT tickPauseRequested();
    const bool allowed = co_await askMenuPin();
    // Fetched after the PIN wait, not held across it.
    Navigator *navigator = Navigator::root();
    if (!self) {
        co_return;
    }
    // A customer who tapped the icon and gave up must not switch the time-out off.
    if (allowed && navigator) {
        co_await navigator->push(makeSettingsPage(true, m_branchId, m_provider, m_hub, ThemeChanger::required()));
        if (!self) {
            co_return;
        }
    }
    Q_EMIT tickResumeRequested();
}

QCoro::Task<void> MenuWidget::openModeSwitch()
{
    QPointer<MenuWidget> self(this);
    Q_EMIT tickPauseRequested();
    // A customer at a kiosk must not reach the staff roles.
    if (barInKioskMode()) {
        const bool allowed = co_await askMenuPin();
        if (!self) {
            co_return;
        }
        if (!allowed) {
            // The pause has already gone out, so a refusal has to resume before it returns.
            Q_EMIT tickResumeRequested();
            co_return;
        }
    }
    // Read after the PIN and just before the modal, so the comparison below shows what changed
    // while the modal was up. Without a hub the modal is skipped, the mode is the same and the
    // count goes on.
    const AppMode mode = Utils::appMode();
    if (m_hub) {
        co_await deviceMembersModal(*m_hub);
    }
    // A new mode rebuilds the screens; the same one keeps this screen and its time-out.
    if (self && Utils::appMode() == mode) {
        Q_EMIT tickResumeRequested();
    }
}

void MenuWidget::toggleFullScreen()
{
    Device::saveFullScreen(!windowIsFullScreen());
    // The icon follows the window's state, which showAppBar reads again, not the value saved here.
    showAppBar();
}
