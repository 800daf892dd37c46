#pragma once
// The ordering screen: one branch's menu by group and category in the business's layout, the
// product grid, and on a kiosk the header actions and the product search. A kiosk's whole page,
// a pushed page everywhere else. It keeps no data of its own: the menu and cart are
// DataProvider's, the device's roles DeviceHub's; on their narrow signals it sets what it shows
// in place (selection, counts, the bar's texts and actions), never the product grid on a cart
// change. Its menu loads through its request slot; a failure it cannot close on shows in its
// state view with a retry.

#include "components/screen.h"
#include "models/branchMember.h"
#include "models/device.h"
#include "models/productGroup.h"
#include "widgets/menu/menuOpeners.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class CartFooter;
class CategoryBar;
class DataProvider;
class DeviceHub;
class GroupBand;
class GroupColumn;
class GroupSpeedDial;
class GroupTabs;
class KioskIdleTimer;
class LogoWidget;
class MenuSearch;
class MyIconButton;
class MyText;
class ProductGrid;
class QBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class RestaurantsAppBar;
class PullToRefresh;
class ScreenState;
struct MenuStyles;
struct MyResult;
struct Product;

class MenuWidget : public QWidget {
    Q_OBJECT
public:
    // `devices` is none on a device without roles (the default kiosk settings, no sign-in).
    MenuWidget(MenuWidgetOptions options, DataProvider &provider, DeviceHub *devices,
               QWidget *parent = nullptr);
    ~MenuWidget() override;

    // Loads the menu; pull-to-refresh and the retry button run it too. The first load shows
    // the loading state in place of the body.
    QCoro::Task<void> refreshData();
    PullToRefresh *pull() const { return m_pull; }
    ScreenState *state() const { return m_state; }
    // The selection handlers given to the group and category elements.
    void tapGroup(const ProductGroup &group);
    void tapCategory(const ProductCategory &category);
    void tapGroupLongPress(const ProductGroup &group);
    // The group tap rule: the PIN first when the group and the device's member both have one.
    QCoro::Task<void> openGroup(ProductGroup group);

    const QString &branchId() const { return m_branchId; }
    const std::optional<Device> &device() const { return m_device; }
    bool isSideLayout() const { return m_sideLayout; }
    // The pinned header's height in the top layout: search row, group area and category bar.
    double headerHeight() const;

    ProductGrid *grid() const { return m_grid; }
    GroupBand *groupBand() const { return m_band; }
    GroupColumn *groupColumn() const { return m_column; }
    // The stack model's side tabs and the fab model's speed dial; null for the other models.
    GroupTabs *groupTabs() const { return m_tabs; }
    GroupSpeedDial *speedDial() const { return m_dial; }
    CategoryBar *categoryBar() const { return m_categories; }
    MenuSearch *search() const { return m_search; }
    QWidget *appBar() const;
    // Where the cart footer goes; empty until it comes.
    QVBoxLayout *footerSlot() const { return m_footerSlot; }
    // The cart strip and pay bar over the bottom of the body; hidden while the cart is empty.
    CartFooter *footer() const { return m_footer; }
    // How far the body ends above the bottom (the footer's height while it shows, else 0).
    int footerInset() const;
    // The kiosk's idle time-out; null outside kiosk mode.
    KioskIdleTimer *idleTimer() const { return m_idle; }
    // The pay button: the cart page, with the idle count held while it is up.
    QCoro::Task<void> openCart();
    // The load failure's message while it shows on a page that cannot close, else empty.
    QString failureText() const;
    QPushButton *retryButton() const;

Q_SIGNALS:
    // The idle count-down stops while a page or dialog opened from here is up, and goes on
    // when it closes (after a mode switch only when the mode stayed).
    void tickPauseRequested();
    void tickResumeRequested();
    // A load finished (successfully or not).
    void menuLoaded(bool ok);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> open();
    QCoro::Task<void> loadFailed(MyResult result);
    QCoro::Task<void> loadDevice();
    void buildBody();
    void buildTopBody(QBoxLayout *body);
    void buildSideBody(QBoxLayout *body);
    void followMenu();
    void followCart();
    // The selection and the cart's counts on the group and category elements.
    void showCounts();
    // Swaps the body's layout when the orientation or the vertical flag asks for the other.
    void followOrientation();
    void rebuildBody();
    // The group model the header offers: the style's, or the grid on a kiosk.
    MenuGroupModel groupModel() const;
    // The style of this screen's menu; an empty one until it has come.
    const MenuStyles &shownStyle() const;
    void updateHeader();
    // The bar and its actions, made once; showAppBar sets what they show now.
    void buildAppBar();
    void showAppBar();
    void retranslateAppBar();
    double appBarTitleWidth() const;
    QList<QWidget *> kioskActions();
    QWidget *creditsAction();
    QWidget *languageAction();
    QWidget *vipAction();
    void showCreditsPhone();
    QCoro::Task<void> openLanguage();
    QCoro::Task<void> openVip();
    QCoro::Task<void> openSettings();
    QCoro::Task<void> openModeSwitch();
    void toggleFullScreen();
    void openOptions(const Product &product, QRectF sourceRect);
    bool wantsSideLayout() const;
    void buildFooter();
    void refreshFooter();
    void placeFooter();

    MenuWidgetOptions m_options;
    QString m_branchId;
    DataProvider &m_provider;
    QPointer<DeviceHub> m_hub;
    BranchMember m_deviceMember;
    std::optional<Device> m_device;
    bool m_sideLayout = false;
    MenuGroupModel m_bodyModel = MenuGroupModel::grid;
    screen::RequestSlot m_requests{this};

    RestaurantsAppBar *m_appBar = nullptr;
    LogoWidget *m_logo = nullptr;
    MyText *m_credits = nullptr;
    QWidget *m_creditsPhone = nullptr;
    MyText *m_creditsPhoneText = nullptr;
    QToolButton *m_flag = nullptr;
    QToolButton *m_vip = nullptr;
    MyIconButton *m_settings = nullptr;
    MyIconButton *m_fullScreen = nullptr;
    MyIconButton *m_modes = nullptr;
    ScreenState *m_state = nullptr;
    PullToRefresh *m_pull = nullptr;
    bool m_loaded = false;  // this screen's menu has come
    QVBoxLayout *m_content = nullptr;  // holds the body
    QWidget *m_body = nullptr;
    QWidget *m_header = nullptr;
    MenuSearch *m_search = nullptr;
    GroupBand *m_band = nullptr;
    GroupColumn *m_column = nullptr;
    GroupTabs *m_tabs = nullptr;
    GroupSpeedDial *m_dial = nullptr;
    MyText *m_stackTitle = nullptr;
    CategoryBar *m_categories = nullptr;
    ProductGrid *m_grid = nullptr;
    QVBoxLayout *m_footerSlot = nullptr;
    QWidget *m_footerInset = nullptr;
    CartFooter *m_footer = nullptr;
    int m_footerOverlap = 0;  // how far the footer reaches above the body's end
    KioskIdleTimer *m_idle = nullptr;
    bool m_cartOpen = false;
};
