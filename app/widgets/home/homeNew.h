#pragma once
// The start tab of customers, owners and pickup kiosks. A pickup kiosk shows the back office's
// banners in a carousel that pages every few seconds, and two big tiles that start an eat-in
// or a take-away order. Every other mode scans a table's QR link to open that branch's menu, or
// opens the list of published businesses. Both faces show the logo, the tiles and a footer with
// the credit line and the support phone. A new language sets the texts of the bar, the tiles,
// the tagline and the credit in place (the last two show as the settings set them, if they do). The banners load through the screen's request slot; a failed load keeps the
// banners shown, without a word (they are decoration).

#include "components/screen.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <chrono>

class BannersModel;
class DataProvider;
class DeviceHub;
class EndlessPager;
class HomeButton;
class LogoWithNamed;
class MyText;
class PageAppBar;
class PageDots;
class PullToRefresh;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QTimer;
class QVBoxLayout;

class HomeNew : public QWidget {
    Q_OBJECT
public:
    HomeNew(DataProvider &provider, DeviceHub *hub, QWidget *parent = nullptr);
    ~HomeNew() override;

    // How often the carousel pages; tests shorten it.
    static std::chrono::milliseconds carouselInterval();
    static void setCarouselInterval(std::chrono::milliseconds interval);

    // Kiosk face only: signs in as the device's branch member and loads the banners.
    QCoro::Task<void> refresh();
    // The carousel timer; it runs only on a kiosk with banners.
    void startCarouselTimer();
    void cancelCarouselTimer();
    bool isCarouselTimerRunning() const;
    // Opens the banner detail on banner `index` (0 to n − 1).
    void showBannerDetail(int index);
    // What the first tile does after the scanner answered `code`: open the table's menu when it
    // is a table link, else say the code is not one.
    QCoro::Task<void> openTableLink(QString code);

    PullToRefresh *refreshArea() const { return m_refresh; }
    EndlessPager *carousel() const { return m_pager; }
    QWidget *carouselBox() const { return m_carouselBox; }
    PageDots *dots() const { return m_dots; }
    HomeButton *firstTile() const { return m_firstTile; }
    HomeButton *secondTile() const { return m_secondTile; }
    QWidget *languageButton() const { return m_languageButton; }
    LogoWithNamed *logo() const { return m_logo; }
    MyText *creditText() const { return m_credit; }
    MyText *phoneText() const { return m_phone; }  // hidden while there is no support phone
    // The last scanned code's text, or the invalid-code message.
    QString scanText() const { return m_scanText; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool isKiosk() const;
    void buildAppBar();
    QWidget *makeLanguageButton();
    void showTiles();
    void retranslate();
    void followBanners();
    // The number of banners changed.
    void countBanners();
    void applyMetrics();
    void followPhone();
    void followRole();
    QWidget *makeFooter();
    void tapFirstTile();
    QCoro::Task<void> openFirstTile();
    QCoro::Task<void> route();
    QCoro::Task<void> openKioskMenu();
    QCoro::Task<void> openLanguage();
    void carouselPageChanged(int page);
    void tick();

    DataProvider &m_provider;
    QPointer<DeviceHub> m_hub;
    screen::RequestSlot m_requests{this};
    BannersModel *m_banners;
    QString m_scanText;
    QString m_roleId;  // the role of the device that the last refresh signed in as
    QTimer *m_timer;
    PageAppBar *m_appBar = nullptr;
    QWidget *m_languageButton = nullptr;
    PullToRefresh *m_refresh = nullptr;
    QWidget *m_logoSpace = nullptr;
    LogoWithNamed *m_logo = nullptr;
    QWidget *m_tileSpace = nullptr;
    QHBoxLayout *m_tileRow = nullptr;
    HomeButton *m_firstTile = nullptr;
    HomeButton *m_secondTile = nullptr;
    QWidget *m_carouselBox = nullptr;
    EndlessPager *m_pager = nullptr;
    PageDots *m_dots = nullptr;
    QWidget *m_carouselGap = nullptr;
    MyText *m_credit = nullptr;
    QWidget *m_phoneRow = nullptr;
    MyText *m_phone = nullptr;
    int m_tileSide = 0;
    QStringList m_tileTitles;  // the branch's titles the tiles were made for
};
