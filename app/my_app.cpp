/*
 * Decides what the window shows. Signals from the device hub, the data provider and the splash
 * provider all lead to rebuild, which picks one screen, brings the pages up to date if they are
 * the choice, and swaps the visible widget. The page view is built once and stays at index 0 of
 * the outer stack, while the other screens are made on demand and deleted when left. Page changes
 * go through selectPage, which keeps the stored index, the page stack and the bar in step.
 */
#include "my_app.h"

#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "core/appSettings.h"
#include "core/connectivity.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"
#include "shell/mainWidgets.h"
#include "widgets/noInternet/noInternet.h"
#include "widgets/splash/splashWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

// The initialiser runs as the program loads and only hands over a factory; the holders are looked
// up later, when a shell is made.
[[maybe_unused]] const bool rootShellRegistered = [] {
    registerRootShell(
        [] { return new MyApp(DeviceHub::current(), DataProvider::current(), SplashProvider::current()); });
    return true;
}();

// A tap passes the icon's index to selectPage, so this order must match that of the pages, and
// barNames must keep the same order and length. An empty list hides the bar.
QList<QChar> barIcons(AppMode mode, bool hasMaster)
{
    if (hasMaster) {
        return {Icons::home, Icons::store, Icons::report, Icons::notifications, Icons::settings};
    }
    if (mode == AppMode::user) {
        return {Icons::home, Icons::notifications, Icons::settings};
    }
    return {};
}

// What each icon of the bar opens, for a screen reader.
QStringList barNames(AppMode mode, bool hasMaster)
{
    const QString home = Lang::get(u"tab_home"_s);
    const QString notifications = Lang::get(u"tab_notifications"_s);
    const QString settings = Lang::get(u"menu_settings"_s);
    if (hasMaster) {
        return {home, Lang::get(u"tab_businesses"_s), Lang::get(u"tab_reports"_s), notifications, settings};
    }
    if (mode == AppMode::user) {
        return {home, notifications, settings};
    }
    return {};
}

}  // namespace

MyApp::MyApp(DeviceHub *hub, DataProvider *provider, SplashProvider *splash, QWidget *parent)
    : QWidget(parent), m_hub(hub), m_provider(provider), m_splash(splash), m_stack(new QStackedLayout(this))
{
    // Lets the shell itself take keyboard focus, so that Back and Escape can reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Must come before the first rebuild, which expects the page view at index 0 and fills m_pages
    // and m_bar.
    buildPageView();
    // Only what decides the page list or the screen shown: a cart tap or a new menu never
    // reaches the shell, and a new language is the pages' own business (they keep their state).
    const auto update = [this] { rebuild(); };
    if (hub) {
        connect(hub, &DeviceHub::modeChanged, this, update);
        connect(hub, &DeviceHub::membersChanged, this, update);
        connect(hub, &DeviceHub::internetChanged, this, update);
    }
    if (provider) {
        connect(provider, &DataProvider::memberChanged, this, update);
    }
    if (splash) {
        connect(splash, &SplashProvider::changed, this, update);
    }
    rebuild();
    initConnectivity();
}

MyApp::~MyApp()
{
    // The pointer is guarded, so a hub destroyed before the shell reads as null here.
    if (m_hub) {
        m_hub->stopInternetCheckTimer();
    }
}

void MyApp::initConnectivity()
{
    Connectivity &connectivity = Connectivity::instance();
    const auto pass = [hub = m_hub](ConnectionKind kind) {
        if (hub) {
            detached(hub->changeConnectionStatus(kind), hub);
        }
    };
    connect(&connectivity, &Connectivity::changed, this, pass);
    // The signal tells only of later changes, so the connection found at start-up is passed on by
    // hand.
    pass(connectivity.kind());
}

QWidget *MyApp::page(int index) const
{
    return m_pages->widget(index);
}

void MyApp::buildPageView()
{
    auto *view = new QWidget;
    auto *layout = new QStackedLayout(view);
    m_pages = new QStackedWidget;
    layout->addWidget(m_pages);
    VeltraneBottomBar::Options options;
    options.onTap = [this](int index) { selectPage(index); };
    options.onLongPress = [this] { onLongPress(); };
    options.otherColor = kitColors::unselected;
    // The bar is a child of the view but not in its layout, and is made after the pages, so it
    // lies over them.
    m_bar = new VeltraneBottomBar(options, view);
    m_stack->addWidget(view);
}

bool MyApp::memberHasMaster() const
{
    return m_provider && m_provider->member().hasMaster;
}

void MyApp::rebuild()
{
    DeviceHub *hub = m_hub;
    if (!hub) {
        return;
    }
    const Showing showing = choose(*hub);
    // A page starts its loads when it is made: the pages are made for the inputs they show with,
    // not once for each mode the start-up passes through behind the splash or the pairing.
    if (showing == Showing::pages) {
        syncPages(hub->appMode(), memberHasMaster());
    }
    show(showing, *hub);
}

MyApp::Showing MyApp::choose(DeviceHub &hub) const
{
    if (!hub.hasInternet()) {
        return Showing::noInternet;
    }
    if (m_splash && m_splash->isLoading()) {
        return Showing::splash;
    }
    if (hub.showQrScreen()) {
        return Showing::qrScreen;
    }
    return Showing::pages;
}

void MyApp::show(Showing showing, DeviceHub &hub)
{
    QWidget *pageView = m_stack->widget(0);
    // The same choice keeps its widget, so repeated signals do not remake a screen. The test of
    // m_screen matters on the first call: m_showing starts as noInternet, and without it a start
    // with no internet would show nothing.
    if (showing == m_showing && m_screen) {
        return;
    }
    if (m_screen && m_screen != pageView) {
        // Deleted later, not at once, because the change may come from a handler still running
        // inside that screen.
        m_screen->deleteLater();
    }
    m_showing = showing;
    switch (showing) {
    case Showing::noInternet: m_screen = new NoInternet(hub); break;
    // Chosen only while there is a splash provider.
    case Showing::splash: m_screen = new SplashWidget(*m_splash, hub); break;
    case Showing::qrScreen: m_screen = createPage(PageKind::qrScreen); break;
    case Showing::pages: m_screen = pageView; break;
    }
    if (m_screen != pageView) {
        m_stack->addWidget(m_screen);
    }
    m_stack->setCurrentWidget(m_screen);
}

void MyApp::syncPages(AppMode mode, bool hasMaster)
{
    const bool pickup = Branch::current().isPickup;
    const bool pickupMatters = mode == AppMode::kiosk;
    // An empty list means no pages were made yet. The pickup flag counts for the kiosk alone: if
    // it flips, the next rebuild in kiosk mode remakes every page, while in user mode the pages
    // stay.
    if (!m_pageKinds.isEmpty() && mode == m_pagesMode && hasMaster == m_pagesHasMaster
        && (!pickupMatters || pickup == m_pagesPickup)) {
        return;
    }
    m_pagesMode = mode;
    m_pagesHasMaster = hasMaster;
    m_pagesPickup = pickup;
    m_pageKinds = buildMainWidgets(mode, hasMaster);
    while (m_pages->count() > 0) {
        QWidget *old = m_pages->widget(0);
        // Taking a page out does not delete it, and the rest move down, so index 0 is the next one
        // each time.
        m_pages->removeWidget(old);
        old->deleteLater();
    }
    for (PageKind kind : std::as_const(m_pageKinds)) {
        m_pages->addWidget(createPage(kind));
    }
    const QList<QChar> icons = barIcons(mode, hasMaster);
    m_bar->setIcons(icons, barNames(mode, hasMaster));
    // The wider spacing of 12 is for the three-icon bar of a user without a master.
    m_bar->setItemSpacing(mode != AppMode::user || hasMaster ? 4 : 12);
    m_bar->setVisible(!icons.isEmpty());
    // The stored index may come from a longer list: with index 4 of five pages and three left, the
    // first page is selected.
    if (selectedPageIndex() >= m_pageKinds.size()) {
        setSelectedPageIndex(0);
    }
    selectPage(selectedPageIndex());
}

void MyApp::selectPage(int index)
{
    setSelectedPageIndex(index);
    m_pages->setCurrentIndex(index);
    m_bar->setSelectedIndex(index);
}

void MyApp::onItemTapped()
{
    selectPage(0);
}

void MyApp::onLongPress()
{
    // The long press brings no index, so the selected page is tested instead.
    if (memberHasMaster() && selectedPageIndex() == 0 && Navigator::root()) {
        Navigator::root()->pushSheet(createPage(PageKind::restaurantsModel));
    }
}

void MyApp::keyPressEvent(QKeyEvent *event)
{
    // From page 2, the first Back returns to page 0 and the second asks about closing. Behind any
    // other screen these keys get QWidget's default handling.
    if (m_showing != Showing::pages
        || (event->key() != Qt::Key_Back && event->key() != Qt::Key_Escape)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (selectedPageIndex() != 0) {
        onItemTapped();
    } else {
        askToClose();
    }
}

void MyApp::askToClose()
{
    YesNoDialogOptions options;
    options.note = Lang::get(u"close_app"_s);
    // The answer comes through the callback, so the key handler does not wait for it; anything but
    // "yes" leaves the program running.
    detached(showYesNoDialog(options), this, [](const QString &answer) {
        if (answer == u"yes"_s) {
            QApplication::quit();
        }
    });
}
