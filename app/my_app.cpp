#include "my_app.h"

#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "core/connectivity.h"
#include "core/mainWidgets.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"
#include "widgets/noInternet/noInternet.h"
#include "widgets/splash/splashWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

int pageIndex = 0;

bool memberHasMaster()
{
    const DataProvider *provider = DataProvider::current();
    return provider && provider->member().hasMaster;
}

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

}  // namespace

int selectedPageIndex()
{
    return pageIndex;
}

void setSelectedPageIndex(int index)
{
    pageIndex = index;
}

MyApp::MyApp(QWidget *parent) : QWidget(parent), stack_(new QStackedLayout(this))
{
    setFocusPolicy(Qt::StrongFocus);
    buildPageView();
    const auto update = [this] { rebuild(); };
    if (DeviceHub *hub = DeviceHub::current()) {
        connect(hub, &DeviceHub::changed, this, update);
    }
    if (DataProvider *provider = DataProvider::current()) {
        connect(provider, &DataProvider::changed, this, update);
    }
    if (SplashProvider *splash = SplashProvider::current()) {
        connect(splash, &SplashProvider::changed, this, update);
    }
    // New texts everywhere: the pages are made again in the new language.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] {
        pageKinds_.clear();
        rebuild();
    });
    rebuild();
    initConnectivity();
}

MyApp::~MyApp()
{
    if (DeviceHub *hub = DeviceHub::current()) {
        hub->stopInternetCheckTimer();
    }
}

void MyApp::initConnectivity()
{
    Connectivity &connectivity = Connectivity::instance();
    const auto pass = [](ConnectionKind kind) {
        if (DeviceHub *hub = DeviceHub::current()) {
            hub->changeConnectionStatus(kind);
        }
    };
    connect(&connectivity, &Connectivity::changed, this, pass);
    pass(connectivity.kind());
}

QWidget *MyApp::page(int index) const
{
    return pages_->widget(index);
}

void MyApp::buildPageView()
{
    auto *view = new QWidget;
    auto *layout = new QStackedLayout(view);
    pages_ = new QStackedWidget;
    layout->addWidget(pages_);
    VeltraneBottomBar::Options options;
    options.onTap = [this](int index) { selectPage(index); };
    options.onLongPress = [this] { onLongPress(); };
    options.otherColor = kitColors::unselected;
    bar_ = new VeltraneBottomBar(options, view);
    stack_->addWidget(view);
}

void MyApp::rebuild()
{
    const DeviceHub *hub = DeviceHub::current();
    if (!hub) {
        return;
    }
    syncPages(hub->appMode(), memberHasMaster());
    show(choose());
}

MyApp::Showing MyApp::choose()
{
    DeviceHub *hub = DeviceHub::current();
    const SplashProvider *splash = SplashProvider::current();
    if (!hub->hasInternet()) {
        return Showing::noInternet;
    }
    if (splash && splash->isLoading()) {
        return Showing::splash;
    }
    if (hub->showQrScreen()) {
        return Showing::qrScreen;
    }
    return Showing::pages;
}

void MyApp::show(Showing showing)
{
    QWidget *pageView = stack_->widget(0);
    if (showing == showing_ && screen_) {
        return;
    }
    if (screen_ && screen_ != pageView) {
        screen_->deleteLater();
    }
    showing_ = showing;
    switch (showing) {
    case Showing::noInternet: screen_ = new NoInternet; break;
    case Showing::splash: screen_ = new SplashWidget; break;
    case Showing::qrScreen: screen_ = createPage(PageKind::qrScreen); break;
    case Showing::pages: screen_ = pageView; break;
    }
    if (screen_ != pageView) {
        stack_->addWidget(screen_);
    }
    stack_->setCurrentWidget(screen_);
}

void MyApp::syncPages(AppMode mode, bool hasMaster)
{
    const bool pickup = Utils::branch().isPickup;
    const bool pickupMatters = mode == AppMode::kiosk;
    if (!pageKinds_.isEmpty() && mode == pagesMode_ && hasMaster == pagesHasMaster_
        && (!pickupMatters || pickup == pagesPickup_)) {
        return;
    }
    pagesMode_ = mode;
    pagesHasMaster_ = hasMaster;
    pagesPickup_ = pickup;
    pageKinds_ = buildMainWidgets(mode, hasMaster);
    while (pages_->count() > 0) {
        QWidget *old = pages_->widget(0);
        pages_->removeWidget(old);
        old->deleteLater();
    }
    for (PageKind kind : std::as_const(pageKinds_)) {
        pages_->addWidget(createPage(kind));
    }
    const QList<QChar> icons = barIcons(mode, hasMaster);
    bar_->setIcons(icons);
    bar_->setItemSpacing(mode != AppMode::user || hasMaster ? 4 : 12);
    bar_->setVisible(!icons.isEmpty());
    if (selectedPageIndex() >= pageKinds_.size()) {
        setSelectedPageIndex(0);
    }
    selectPage(selectedPageIndex());
}

void MyApp::selectPage(int index)
{
    setSelectedPageIndex(index);
    pages_->setCurrentIndex(index);
    bar_->setSelectedIndex(index);
}

void MyApp::onItemTapped()
{
    selectPage(0);
}

void MyApp::onLongPress()
{
    if (memberHasMaster() && selectedPageIndex() == 0 && Navigator::root()) {
        Navigator::root()->pushSheet(createPage(PageKind::restaurantsModel));
    }
}

void MyApp::keyPressEvent(QKeyEvent *event)
{
    if (showing_ != Showing::pages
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
    [](QPointer<MyApp> self) -> QCoro::Task<void> {
        // A named argument: GCC 12 destroys a temporary aggregate in a co_await twice.
        YesNoDialogOptions options;
        options.note = Lang::get(u"close_app"_s);
        const QString answer = co_await showYesNoDialog(options);
        if (self && answer == u"yes"_s) {
            QApplication::quit();
        }
    }(this);
}
