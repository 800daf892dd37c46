/*
 * Assembles the ordering screen from an app bar, a reloadable body of groups, categories and
 * products, and a footer, and keeps them in step with the provider's menu and cart. The
 * constructor builds the body in its loading state; open() then runs from the event loop, signs a
 * kiosk's member in and loads the menu. Taps on groups and categories set the selection in the
 * provider, and its change signals come back through followMenu() and followCart(). A change of
 * orientation or group model deletes the body and builds another, so pointers to its parts last
 * only until the next rebuild.
 */
#include "widgets/menu/menuWidget.h"

#include "components/appBars/restaurantsAppBar.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/pin/pinDialog.h"
#include "components/screen.h"
#include "components/screenState.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/hexColor.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"
#include "widgets/common/groups/groupArea.h"
#include "widgets/menu/cartFlyAnimation.h"
#include "widgets/menu/floatingHeader.h"
#include "widgets/menu/groups/floatingGroups.h"
#include "widgets/menu/kioskIdleTimer.h"
#include "widgets/menu/menuSearch.h"
#include "widgets/menu/products/productGrid.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"
#include "widgets/menuSettings/menuSettingsOpeners.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The constant exists for the effect of its initialiser, which registers the page when the
// program's static data is set up.
const bool menuWidgetRegistered = [] {
    // The kiosk's root page.
    registerPage(PageKind::menuWidget, [] {
        return new MenuWidget({.branchId = QString(), .kioskHeader = true},
                              DataProvider::required(), DeviceHub::current());
    });
    return true;
}();

bool isKioskMode()
{
    return Utils::appMode() == AppMode::kiosk;
}

// The provider's menu of the branch; a provider gone meanwhile fails it.
QCoro::Task<MyResult> loadBranchMenu(QPointer<DataProvider> provider, QString branchId)
{
    if (!provider) {
        co_return MyResult::error(std::nullopt);
    }
    // Both parameters are taken by value, so the coroutine keeps its own copies for as long as the
    // request runs.
    co_return co_await provider->reqMenu(branchId);
}

// Only pickup and table orders keep their kind on a kiosk.
OrderType kioskOrderType(OrderType type)
{
    return type == OrderType::pickup || type == OrderType::vip ? type : OrderType::restaurant;
}

}  // namespace

MenuWidget::MenuWidget(MenuWidgetOptions options, DataProvider &provider, DeviceHub *devices,
                       QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_branchId(m_options.branchId),
      m_provider(provider), m_hub(devices)
{
    Q_UNUSED(menuWidgetRegistered);
    setObjectName(u"menuWidget"_s);
    // The kind chosen before the screen was opened becomes the current one here. A kiosk then
    // narrows it: pickup stays pickup, while a kind other than pickup or vip ends as restaurant.
    Utils::setOrderType(Utils::selectedOrderType());
    if (isKioskMode()) {
        Utils::setOrderType(kioskOrderType(Utils::orderType()));
    }
    setAutoFillBackground(true);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    buildAppBar();
    root->addWidget(m_appBar);

    auto *content = new QWidget;
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    // Has to be settled before buildBody(), which picks the side or the top layout by it.
    m_sideLayout = wantsSideLayout();
    buildBody();
    m_content->addWidget(m_body);
    m_state = new ScreenState(content, [this] { detached(refreshData(), this); });
    m_state->retryButton()->setObjectName(u"btn-menu-retry"_s);
    m_state->showLoading();
    // Pulled down at its top, the body reloads the menu in place.
    m_pull = new PullToRefresh([this] { return refreshData(); });
    m_pull->setWidget(m_state);
    // The scroll area fills its content; the menu beneath fills the same colour already.
    m_state->setAutoFillBackground(false);
    root->addWidget(m_pull, 1);
    m_footerSlot = new QVBoxLayout;
    root->addLayout(m_footerSlot);
    buildFooter();

    screen::translated(this, [this] { retranslateAppBar(); });
    connect(&provider, &DataProvider::menuChanged, this, &MenuWidget::followMenu);
    connect(&provider, &DataProvider::cartChanged, this, &MenuWidget::followCart);
    if (m_hub) {
        connect(m_hub, &DeviceHub::membersChanged, this, &MenuWidget::showAppBar);
    }
    // Runs with m_loaded still false, so shownStyle() gives the default style and the background
    // is the theme's or the default style's, not that of a menu left in the provider.
    followMenu();
    // After the first frame, as the opener expects the page to show at once.
    QTimer::singleShot(0, this, [this] { detached(open(), this); });
}

MenuWidget::~MenuWidget() = default;

bool MenuWidget::wantsSideLayout() const
{
    // Both must hold: a portrait window on a device not set to vertical keeps the groups on top.
    return utils::isPortrait(this) && Device::isVertical();
}

QCoro::Task<void> MenuWidget::open()
{
    QPointer<MenuWidget> self(this);
    if (isKioskMode()) {
        if (m_idle) {
            m_idle->start();
        }
        Device::applyFullScreen();
        Device::getVertical();
        DeviceHub *hub = m_hub;
        if (hub) {
            m_deviceMember = hub->currentDeviceMember();
            // A local copy, because the sign-in runs on this object across the wait and
            // m_deviceMember would go away with the screen.
            const BranchMember member = m_deviceMember;
            QPointer<DeviceHub> hubGuard(hub);
            // Built before the co_await: GCC 12 destroys a callback made inside the co_await
            // expression twice, and this one holds a QPointer.
            const BranchMember::RemoveRole removeRole = DeviceHub::roleRemover(hubGuard);
            QCoro::Task<MyResult> signingIn = member.setMember(removeRole);
            const MyResult signIn = co_await std::move(signingIn);
            Q_UNUSED(signIn);  // a failed sign-in is told by setMember; the screen goes on
            if (!self) {
                co_return;
            }
            // The member's branch replaces the one from the options, and it must do so before
            // refreshData() reads m_branchId below.
            m_branchId = m_deviceMember.branchId;
            if (hubGuard) {
                // Not awaited, so the menu load does not wait for the hub.
                detached(hubGuard->start(), hubGuard);
            }
        }
        // The vertical flag may have just been read.
        followOrientation();
    }
    co_await refreshData();
}

QCoro::Task<void> MenuWidget::refreshData()
{
    const QPointer<DataProvider> provider = &m_provider;
    // Until a menu has come, the body shows that it loads; later loads keep the menu shown.
    if (!m_loaded) {
        m_state->showLoading();
    }
    // Read anew on each load, so a retry or a pull to refresh uses the branch the sign-in set.
    const QString branchId = m_branchId;
    // Captures copies and a guarded pointer instead of the screen, which may be closed while the
    // request is on its way.
    const auto request = [provider, branchId] { return loadBranchMenu(provider, branchId); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result || !provider) {
        co_return;  // closed, or a newer load took over
    }
    QPointer<MenuWidget> self(this);
    if (!result->status) {
        Q_EMIT menuLoaded(false);
        co_await loadFailed(*result);
        co_return;
    }
    // True for the first successful load only. The flag has to be set before followMenu() runs,
    // because shownStyle() hides the menu's own style until then.
    const bool first = !std::exchange(m_loaded, true);
    m_state->showContent();
    if (first) {
        followMenu();  // it was told before it was this screen's
    }
    // Waits for a loaded menu before the sale to continue is set. This runs after every successful
    // load, so a pull to refresh sets the same id again.
    if (m_options.memberSaleId && !m_options.memberSaleId->isEmpty()) {
        provider->setMemberSaleId(*m_options.memberSaleId);
    }
    Q_EMIT menuLoaded(true);
    // A slot of menuLoaded may have deleted the screen, hence the check before the next member
    // call.
    if (self && isKioskMode()) {
        co_await loadDevice();
    }
}

QCoro::Task<void> MenuWidget::loadDevice()
{
    QPointer<MenuWidget> self(this);
    const QString deviceId = m_deviceMember.deviceId;
    const MyResult result = co_await Device::requestDetail(deviceId);
    if (!self || !result.status) {
        co_return;
    }
    // A failed request or an unreadable answer leaves m_device as it was. If it was empty, the
    // search row stays hidden, since updateHeader() asks for a device first.
    Parsed<Device> device = dataToDevice(result);
    if (device) {
        m_device = std::move(device).value();
        updateHeader();
    }
}

QCoro::Task<void> MenuWidget::loadFailed(MyResult result)
{
    QPointer<MenuWidget> self(this);
    // Taken before the dialog, as the same text goes to the error state when the screen cannot be
    // closed.
    const QString message = result.messageWS();
    co_await showInfoDialog(message);
    if (!self) {
        co_return;
    }
    Navigator *navigator = Navigator::root();
    if (navigator && navigator->close(this)) {
        co_return;
    }
    // The kiosk's root page has nothing beneath it to go back to: it stays and offers a retry.
    m_state->showError(message);
}

QString MenuWidget::failureText() const
{
    return m_state->errorText();
}

QPushButton *MenuWidget::retryButton() const
{
    return m_state->retryButton();
}

QWidget *MenuWidget::appBar() const
{
    return m_appBar;
}

void MenuWidget::buildBody()
{
    m_body = new QWidget(this);
    // Parts that only some layouts have are nulled first: the old ones died with the old body, and
    // showCounts(), headerHeight() and updateHeader() decide by these pointers what there is to
    // fill and measure. The grid and the category bar are not listed because both builders create
    // them.
    m_header = nullptr;
    m_search = nullptr;
    m_band = nullptr;
    m_column = nullptr;
    m_tabs = nullptr;
    m_dial = nullptr;
    m_stackTitle = nullptr;
    if (m_sideLayout) {
        buildSideBody(new QHBoxLayout(m_body));
    } else {
        buildTopBody(new QVBoxLayout(m_body));
    }
}

void MenuWidget::buildTopBody(QBoxLayout *body)
{
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_header = new QWidget(m_body);
    m_header->setAutoFillBackground(true);
    QPalette white = m_header->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_header->setPalette(white);
    auto *header = new QVBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    const MenuStyles style = std::as_const(m_provider).menu().style;
    if (isKioskMode()) {
        m_search = new MenuSearch(m_provider, style.groupPadding, m_header);
        // The search has no tile to open the selector from, so it passes an empty rectangle, which
        // openOptions() leaves out of the opening.
        connect(m_search, &MenuSearch::optionsRequested, this,
                [this](const Product &product) { openOptions(product, {}); });
        // Hidden until loadDevice() has brought the device's settings; updateHeader() then shows
        // it if they ask for a search.
        m_search->hide();
        header->addWidget(m_search);
    }
    const MenuGroupModel model = groupModel();
    // Remembers what this header was built for. followMenu() compares it with the menu's model and
    // rebuilds when they differ.
    m_bodyModel = model;
    // A tap goes through openGroup(), which may ask for a PIN first. The long press, which opens
    // the card template, is given only when the provider says the business is the user's own;
    // otherwise the action is empty.
    GroupHandlers handlers{
        [this](const ProductGroup &group) { detached(openGroup(group), this); },
        m_provider.isMyMaster()
            ? GroupAction([this](const ProductGroup &group) { tapGroupLongPress(group); })
            : GroupAction()};
    // The stack and fab models take the groups out of the header: their tabs and dial are children
    // of the body and join no layout here. The stack model leaves the selected group's name in the
    // header, the fab model nothing. The other models put a band there.
    if (model == MenuGroupModel::stack) {
        m_stackTitle = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 30}, m_header);
        header->addWidget(m_stackTitle);
        m_tabs = new GroupTabs(handlers.tap, m_body);
    } else if (model == MenuGroupModel::fab) {
        m_dial = new GroupSpeedDial(handlers.tap, m_body);
    } else {
        m_band = new GroupBand(model, handlers, m_header);
        header->addWidget(m_band);
    }
    m_categories = new CategoryBar([this](const ProductCategory &c) { tapCategory(c); }, 48,
                                   m_header);
    header->addWidget(m_categories);
    body->addWidget(m_header);
    m_grid = new ProductGrid(m_provider, m_body);
    body->addWidget(m_grid, 1);
    connect(m_grid, &ProductGrid::optionsRequested, this, &MenuWidget::openOptions);
    connect(m_grid, &ProductGrid::flightRequested, this,
            [](const Product &product, QRectF imageRect) {
                CartFlyAnimation::trigger(product.imageUrl.value_or(QString()),
                                          imageRect.toAlignedRect());
            });
}

void MenuWidget::buildSideBody(QBoxLayout *body)
{
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    GroupHandlers handlers{
        [this](const ProductGroup &group) { detached(openGroup(group), this); },
        m_provider.isMyMaster()
            ? GroupAction([this](const ProductGroup &group) { tapGroupLongPress(group); })
            : GroupAction()};
    // The column and the grid share the width 1 to 6, size limits aside: a body 700 px wide gives
    // 100 px to the groups and 600 px to the products.
    m_column = new GroupColumn(handlers, m_body);
    body->addWidget(m_column, 1);
    m_grid = new ProductGrid(m_provider, m_body);
    body->addWidget(m_grid, 6);
    // The categories float over the products: away while scrolling down, back on the way up.
    m_categories = new CategoryBar([this](const ProductCategory &c) { tapCategory(c); }, 52,
                                   m_grid);
    // The bar lies over the grid, so the callback passes the grid the inset to keep free at its
    // top; otherwise the first products would be covered.
    new FloatingHeader(m_categories, m_grid,
                       [grid = m_grid](int inset) { grid->setTopInset(inset); });
    connect(m_grid, &ProductGrid::optionsRequested, this, &MenuWidget::openOptions);
    connect(m_grid, &ProductGrid::flightRequested, this,
            [](const Product &product, QRectF imageRect) {
                CartFlyAnimation::trigger(product.imageUrl.value_or(QString()),
                                          imageRect.toAlignedRect());
            });
}

void MenuWidget::followMenu()
{
    // The group model comes with the menu's style: the header is built for it.
    if (!m_sideLayout && groupModel() != m_bodyModel) {
        // rebuildBody() ends by calling followMenu() again. By then m_bodyModel equals the menu's
        // model, so that second call goes past this branch and does the rest of the work.
        rebuildBody();
        return;
    }
    QPalette background = palette();
    // A background colour that cannot be read as hex falls back to the theme's.
    background.setColor(QPalette::Window, HexColor::fromHex(shownStyle().backgroundColor)
                                              .value_or(Theme::colors().background));
    setPalette(background);
    showCounts();
    updateHeader();
    showAppBar();
    refreshFooter();
}

void MenuWidget::followCart()
{
    showCounts();
    refreshFooter();
}

void MenuWidget::showCounts()
{
    Menu &menu = m_provider.menu();
    const QList<MemberSaleItem> &cart = m_provider.saleItems();
    // Each part is filled only if the present layout has it. The category bar needs no check, as
    // both layouts build one.
    if (m_band) {
        m_band->showMenu(menu, cart);
    }
    if (m_column) {
        m_column->showMenu(menu, cart, utils::getSafeWidth(this));
    }
    if (m_stackTitle) {
        // With no groups there is no selected one to name, so the title is emptied.
        m_stackTitle->setText(menu.groups.isEmpty() ? QString() : menu.selectedGroupName());
    }
    if (m_tabs) {
        m_tabs->showMenu(menu, cart);
    }
    if (m_dial) {
        m_dial->showMenu(menu, cart);
    }
    m_categories->showMenu(menu, cart);
}

double MenuWidget::headerHeight() const
{
    if (!m_header) {
        return 0;
    }
    // Adds up the rows that are showing. With groups 100 high and categories 48 high the header is
    // 148, or 212 with the 64 of the search row. The side layout has no header and gives 0.
    const Menu &menu = std::as_const(m_provider).menu();
    MenuStyles style = menu.style;
    if (isKioskMode()) {
        style.groupModel = MenuGroupModel::grid;
    }
    const bool searchRow = m_search && m_device && m_device->useSearch;
    const double groups = menuHeight(style, static_cast<int>(menu.groups.size()),
                                     utils::getSafeWidth(this));
    // Asks whether the bar would show if the body did. Plain isVisible() is false until the page
    // itself is on screen, which would leave the bar out of the first measurement.
    const double categories = m_categories->isVisibleTo(m_body) ? m_categories->barHeight() : 0;
    return (searchRow ? 64 : 0) + groups + categories;
}

void MenuWidget::updateHeader()
{
    if (!m_header) {
        return;
    }
    if (m_search) {
        m_search->setVisible(m_device && m_device->useSearch);
    }
    if (m_band) {
        const Menu &menu = std::as_const(m_provider).menu();
        MenuStyles style = menu.style;
        style.groupModel = m_band->model();
        m_band->setVisible(!menu.groups.isEmpty());
        // Rounded up because widget heights are whole pixels: 95.2 becomes 96, where rounding down
        // would cut the last row. The band's own model is used, as that is what it was built to
        // draw.
        m_band->setFixedHeight(qCeil(menuHeight(style, static_cast<int>(menu.groups.size()),
                                                utils::getSafeWidth(this))));
    }
    m_header->setFixedHeight(qCeil(headerHeight()));
}

void MenuWidget::followOrientation()
{
    // Runs on every resize, so it leaves at once unless the layout has really flipped; a rebuild
    // throws away the whole body.
    if (wantsSideLayout() == m_sideLayout) {
        return;
    }
    m_sideLayout = !m_sideLayout;
    rebuildBody();
}

void MenuWidget::rebuildBody()
{
    // Deletes the header, groups, categories and grid along with it. Their pointers are stale
    // until buildBody() has set them again, so nothing may use them between these two lines.
    delete m_body;
    buildBody();
    m_content->addWidget(m_body);
    m_body->show();
    followMenu();
}

const MenuStyles &MenuWidget::shownStyle() const
{
    // The provider keeps the menu of the screen opened before, maybe another business's, until
    // this screen's load replaces it: its name, logo and colours must not show here meanwhile.
    static const MenuStyles none;
    return m_loaded ? std::as_const(m_provider).menu().style : none;
}

MenuGroupModel MenuWidget::groupModel() const
{
    // A kiosk shows the grid whatever the menu's style says, so a menu with another model does not
    // rebuild its body.
    if (isKioskMode()) {
        return MenuGroupModel::grid;
    }
    return std::as_const(m_provider).menu().style.groupModel;
}

void MenuWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Comes first because it may replace the header that updateHeader() then measures.
    followOrientation();
    updateHeader();
    placeFooter();
    m_appBar->setTitleWidth(appBarTitleWidth());
}

QCoro::Task<void> MenuWidget::openGroup(ProductGroup group)
{
    // The group is held by value, since the tile that was tapped may be gone by the time the PIN
    // dialog closes; so may the screen, hence the guard.
    QPointer<MenuWidget> self(this);
    const bool memberHasPin = m_hub && m_hub->currentDeviceMember().hasPin;
    // The PIN is asked only when both the group and the signed-in member have one; otherwise the
    // group is selected straight away.
    if (group.hasPin && memberHasPin) {
        Navigator *navigator = Navigator::root();
        if (!navigator) {
            co_return;
        }
        const QVariant answer = co_await navigator->pushDialog(new PinDialog);
        // A dialog closed without an answer gives an invalid QVariant, which reads as false and
        // leaves the selection as it was.
        if (!self || answer.toBool() != true) {
            co_return;
        }
    }
    tapGroup(group);
}

void MenuWidget::tapGroup(const ProductGroup &group)
{
    m_provider.setMenuGroupItemSelected(group.id);
}

void MenuWidget::tapCategory(const ProductCategory &category)
{
    m_provider.setMenuCategoryItemSelected(category.id);
}

void MenuWidget::tapGroupLongPress(const ProductGroup &group)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        return;
    }
    // The group's own card template, edited on the business the app holds.
    if (std::shared_ptr<Master> master = m_provider.defaultMaster()) {
        detached(navigator->push(makeProductSketches(master, group)), this);
    } else {
        // With no business held, the general sketches page opens, without a group to edit.
        detached(navigator->push(createPage(PageKind::productSketches)), this);
    }
}

void MenuWidget::openOptions(const Product &product, QRectF sourceRect)
{
    OptionSelectorOpening opening;
    // A tile passes the rectangle it was tapped in, while a product from the search comes with an
    // empty one and leaves sourceRect at its default.
    if (!sourceRect.isEmpty()) {
        opening.sourceRect = sourceRect.toAlignedRect();
    }
    detached(openProductOptionSelector(m_provider, product, opening), this);
}
