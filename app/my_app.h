#pragma once
// The root shell. First match wins: the no-internet screen while the device hub finds no
// internet, the splash while the start-up sequence runs, the pairing screen while the device
// has no roles, else the app mode's pages side by side with the floating bottom bar. The pages
// are made when they are first shown, and again when what they are made from has changed. It
// also passes the system's connectivity changes to the device hub.

#include "core/enums.h"
#include "shell/pageFactory.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class DataProvider;
class DeviceHub;
class QStackedLayout;
class QStackedWidget;
class SplashProvider;
class VeltraneBottomBar;

class MyApp : public QWidget {
    Q_OBJECT
public:
    enum class Showing { noInternet, splash, qrScreen, pages };

    // A window without one of the holders shows nothing that needs it: no device hub, no screen
    // at all; no splash provider, no splash.
    MyApp(DeviceHub *hub, DataProvider *provider, SplashProvider *splash, QWidget *parent = nullptr);
    ~MyApp() override;

    Showing showing() const { return m_showing; }
    QWidget *screen() const { return m_screen; }  // what is shown now
    QList<PageKind> pageKinds() const { return m_pageKinds; }
    QWidget *page(int index) const;
    VeltraneBottomBar *bottomBar() const { return m_bar; }

    // Back to the first page.
    void onItemTapped();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    bool memberHasMaster() const;
    Showing choose(DeviceHub &hub) const;
    void show(Showing showing, DeviceHub &hub);
    void syncPages(AppMode mode, bool hasMaster);
    void buildPageView();
    void selectPage(int index);
    void onLongPress();
    void askToClose();
    void initConnectivity();

    QPointer<DeviceHub> m_hub;
    QPointer<DataProvider> m_provider;
    QPointer<SplashProvider> m_splash;
    Showing m_showing = Showing::noInternet;
    QStackedLayout *m_stack = nullptr;
    QPointer<QWidget> m_screen;
    QStackedWidget *m_pages = nullptr;
    VeltraneBottomBar *m_bar = nullptr;
    QList<PageKind> m_pageKinds;
    AppMode m_pagesMode = AppMode::user;
    bool m_pagesHasMaster = false;
    bool m_pagesPickup = true;
};
