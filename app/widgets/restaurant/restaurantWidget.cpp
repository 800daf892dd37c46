/*
 * Builds the page of the current business once and afterwards only updates its widgets. The
 * constructor lays out the bar, the status row and one tile for each key of a fixed icon table,
 * then connects the redraws. Data comes one way: the provider signals a change, showDefaultMaster
 * takes its default record into m_master, and showStatus and showEntries draw from that. Taps go
 * the other way, through openEntry and the coroutines, most of which ask for a reload when their
 * sheet or page closes. Widgets must exist before the first redraw, since the redraws use them
 * unchecked.
 */
#include "widgets/restaurant/restaurantWidget.h"

#include "components/appBars/restaurantsAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/destructiveText.h"
#include "components/icons/icons.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/logo_widget.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "inventory/inventoryProvider.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "shell/pageFactory.h"
#include "widgets/inventory/inventoryOpeners.h"
#include "widgets/loyalty/loyaltyOpeners.h"
#include "widgets/menuSettings/menuSettingsOpeners.h"
#include "widgets/products/productsOpeners.h"
#include "widgets/restaurant/branch/modals/branchPages.h"
#include "widgets/restaurant/branch/modals/branchesModal.h"
#include "widgets/restaurant/device/devices.h"
#include "widgets/restaurant/modals/bankInfoModal.h"
#include "widgets/restaurant/modals/vatInfoModal.h"
#include "widgets/restaurant/restaurantEntries.h"
#include "widgets/restaurant/restaurantsModal.h"
#include "widgets/restaurant/tableQr/tableQrWidget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Runs during static initialisation and only stores a factory. DataProvider::required() is called
// inside the factory, when a page is made, so the provider need not exist at program start.
const bool restaurantPageRegistered = [] {
    registerPage(PageKind::restaurantWidget, [] { return new RestaurantWidget(DataProvider::required()); });
    return true;
}();

constexpr int restaurantColumnWidth = 720;
constexpr int restaurantColumnPadding = 16;
// Works out as 720 - 2 * 16 + 32 = 720, the column's maximum width rather than the 688 left
// between its margins.
constexpr qreal restaurantTileWidth = restaurantColumnWidth - 2 * restaurantColumnPadding + 32;
constexpr int restaurantListEnd = 100;
constexpr int restaurantTabBarClearance = 120;  // the root shell's floating tab bar covers the page's foot
constexpr qreal restaurantSwitcherRoom = 72;    // the bar's action beside the title row

// The entries of the page in their order, with their icons.
const QList<std::pair<QString, QChar>> &restaurantEntryIcons()
{
    // These keys must match the ones restaurantEntries returns, because showEntries compares the
    // two, and they are also translation keys. The list order is the order on the page.
    // create_branch is absent since it is a button of its own, not a tile.
    static const QList<std::pair<QString, QChar>> icons{
        {u"branches"_s, Icons::store},          {u"manager_permission"_s, Icons::people},
        {u"products"_s, Icons::category},       {u"device"_s, Icons::pointOfSale},
        {u"inventory"_s, Icons::inventory},     {u"loyalty"_s, Icons::star},
        {u"create_qr_code"_s, Icons::qrCode},   {u"menu_settings"_s, Icons::dashboard},
        {u"bank_settings"_s, Icons::payments},  {u"vat_settings"_s, Icons::receipt},
        {u"delete"_s, Icons::trash}};
    return icons;
}

QChar restaurantStatusIcon(MasterStatus status)
{
    // There is no default label, so a compiler that checks enum switches can point out a state
    // added later; the return below covers a value outside the list.
    switch (status) {
    case MasterStatus::addForReview: return Icons::upload;
    case MasterStatus::pending: return Icons::pending;
    case MasterStatus::inReview: return Icons::timer;
    case MasterStatus::rejected: return Icons::error;
    case MasterStatus::readyForSale: return Icons::tickCircle;
    }
    return Icons::info;
}

// The chip of a review state: its colour on the same colour at 12 %, with the state's icon.
ButtonOptions statusChipLook(MasterStatus status)
{
    // The colour is a member function of Master, so a temporary record carries the status to it.
    Master shown;
    shown.status = status;
    const QColor colour = shown.statusColor();
    QColor fill = colour;
    // Scales the colour's own alpha instead of replacing it: an opaque colour ends at 0.12, one at
    // 0.5 ends at 0.06.
    fill.setAlphaF(fill.alphaF() * 0.12);
    return {.backgroundColor = fill,
            .fontColor = colour,
            .fontSize = 14,
            .titlePadding = QMargins(4, 8, 12, 8),
            .leadingIcon = restaurantStatusIcon(status),
            .leadingIconColor = colour,
            .leadingIconSize = 18,
            .leadingPadding = QMargins(12, 8, 0, 8),
            .mainAxisAlignment = MainAxisAlignment::center,
            .borderRadius = 16,
            .hideShape = true};
}

// The line under the bank tile, such as "Name (123)" for bank name Name and account 123. A missing
// and an empty bank id both count as no account and give an empty line; a missing name or account
// just leaves its place blank.
QString restaurantBankSubTitle(const Master &master)
{
    if (master.bankId.value_or(QString()).isEmpty()) {
        return {};
    }
    return master.bankName.value_or(QString()) + u" ("_s + master.bankAccount.value_or(QString()) + u')';
}

}  // namespace

// The order matters: the logo and switcher are made before the bar that takes them, and the rows
// before the bindings at the end, whose handlers look up tiles in m_entries.
RestaurantWidget::RestaurantWidget(DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_provider(provider), m_master(provider.defaultMaster()), m_requests(this)
{
    Q_UNUSED(restaurantPageRegistered);
    setObjectName(u"RestaurantWidget"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_logo = new LogoWidget({.onTap = [this] { detached(onImageButtonPressed(), this); }});
    m_logo->setObjectName(u"restaurant-logo"_s);
    m_switcher = new MyIconButton({.icon = Icons::chooser, .onTap = [this] { detached(switchRestaurant(), this); }});
    m_switcher->setObjectName(u"restaurant-switcher"_s);
    // The title gets the width left beside the switcher, never below zero. This is a first value;
    // resizeEvent sets it again as soon as the page has its real size.
    m_bar = new RestaurantsAppBar({m_switcher}, m_logo, QString(), qMax<qreal>(0, width() - restaurantSwitcherRoom),
                                  {.onTap = [this] { detached(onEditName(), this); }});
    page->addWidget(m_bar);

    m_refresh = new PullToRefresh([this] { return refresh(); });
    m_refresh->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_refresh->setWidgetResizable(true);
    auto *body = new QWidget;
    auto *centre = new QHBoxLayout(body);
    // The foot margin is 100 + 120 = 220, so the last entry can be scrolled clear of the tab bar.
    centre->setContentsMargins(0, 8, 0, restaurantListEnd + restaurantTabBarClearance);
    auto *column = new QWidget;
    column->setMaximumWidth(restaurantColumnWidth);
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(restaurantColumnPadding, 0, restaurantColumnPadding, 0);
    rows->setSpacing(8);
    rows->addWidget(buildStatusRow());
    rows->addWidget(buildEntries());
    rows->addStretch(1);
    centre->addStretch(1);
    // With stretches 1, 100 and 1 the column takes nearly all the width until it reaches its
    // maximum, and the rest goes to the sides: in a body 1020 wide the column is 720 with 150 on
    // each side.
    centre->addWidget(column, 100);
    centre->addStretch(1);
    m_refresh->setWidget(body);
    // The page shows what the app state holds from the start; a reload replaces it quietly.
    m_state = new ScreenState(m_refresh, [this] { m_refresh->refresh(); });
    page->addWidget(m_state, 1);

    // Keeps the page in step with changes made elsewhere too, since any change of the businesses
    // redraws it from the provider.
    screen::bind(this, &m_provider, &DataProvider::mastersChanged, [this] { showDefaultMaster(); });
    // Two states take the theme's outline, read when the chip is styled: a switch of theme
    // styles it again, or it keeps the other theme's ink (white on the light page).
    connect(&Theme::instance(), &Theme::changed, this, &RestaurantWidget::showStatus);
    screen::translated(this, [this] { retranslate(); });
    // After the first frame and one more turn, as a pull would.
    QTimer::singleShot(0, m_refresh, [area = m_refresh] {
        QTimer::singleShot(0, area, [area] { area->refresh(); });
    });
}

// Makes the note, the chip and the withdraw button with placeholder content; showStatus fills them
// in for the current state. The note takes the spare width, which keeps the chip and the button at
// the end of the row.
QWidget *RestaurantWidget::buildStatusRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    m_statusNote = new MyText(QString(), {.fontSize = 12, .lineHeight = 16});
    m_statusNote->setObjectName(u"restaurant-status-note"_s);
    // The chip's parts are made with it: a title and an icon, which each state restyles.
    ButtonOptions look = statusChipLook(MasterStatus::addForReview);
    look.title = Lang::get(enumName(MasterStatus::addForReview));
    m_statusChip = new Button([this] { detached(sendForReview(), this); }, look);
    m_statusChip->setObjectName(u"restaurant-status"_s);
    m_cancel = new MyIconButton({.icon = Icons::close,
                                 .iconColor = destructiveText(),
                                 .padding = QMargins(10, 10, 10, 10),
                                 .onTap = [this] { detached(cancelReview(), this); }});
    m_cancel->setObjectName(u"restaurant-cancel-review"_s);
    layout->addWidget(m_statusNote, 1);
    layout->addWidget(m_statusChip, 0, Qt::AlignVCenter);
    layout->addWidget(m_cancel, 0, Qt::AlignVCenter);
    return row;
}

// Makes the create button and every tile up front, whatever the business has. showEntries later
// hides those that don't apply, so rows are never added or removed after this.
QWidget *RestaurantWidget::buildEntries()
{
    auto *entries = new QWidget;
    auto *layout = new QVBoxLayout(entries);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_createBranch = new NextButton([this] { detached(routeRestaurantCreate(), this); }, QString(),
                                    {.backgroundColor = kitColors::accent});
    m_createBranch->setObjectName(u"restaurant-create_branch"_s);
    layout->addWidget(m_createBranch);
    for (const auto &[key, icon] : restaurantEntryIcons()) {
        // A copy: clang 14 cannot capture a structured binding.
        layout->addWidget(addEntry(key, icon, [this, key = key] { openEntry(key); }));
    }
    return entries;
}

// Makes one tile and files it in m_entries under its key, which is how the redraws find it. Three
// keys differ from the common look: branches ends with a count, device with a button of its own,
// and delete with a coloured trash icon.
DefaultTile *RestaurantWidget::addEntry(const QString &key, QChar icon, std::function<void()> onTap)
{
    DefaultTileOptions options{.leadingType = LeadingType::icon,
                               .icon = icon,
                               .title = Lang::get(key),
                               .borderRadius = {8, 8, 8, 8},
                               .onTap = std::move(onTap),
                               .showTrailingIcon = true,
                               .width = restaurantTileWidth};
    if (key == u"branches") {
        auto *count = new MyText(QString(), {.fontWeight = QFont::Medium, .textAlign = Qt::AlignRight});
        // showEntries looks the count up by this object name, so the two must change together.
        count->setObjectName(u"restaurant-branch-count"_s);
        options.trailing = count;
        options.trailingWidth = 48;
        options.showTrailingIcon = false;
    } else if (key == u"device") {
        // Pairing a new device has a tap target of its own at the end of the row.
        auto *pair = new MyIconButton({.icon = Icons::plus,
                                       .padding = QMargins(12, 12, 12, 12),
                                       .onTap = [this] {
                                           // Read when the button is tapped, not when it is made,
                                           // because m_master is replaced on each redraw. With
                                           // exactly one branch its id is passed along; with none
                                           // or several the id is empty.
                                           const Master &master = *m_master;
                                           const QString onlyBranch = master.branches.size() == 1
                                                                          ? master.branches.first()->id
                                                                          : QString();
                                           detached(pairDevice(master.id, onlyBranch, m_provider), this);
                                       }});
        pair->setObjectName(u"restaurant-device-add"_s);
        options.trailing = pair;
        options.trailingWidth = 48;
        options.showTrailingIcon = false;
    } else if (key == u"delete") {
        options.trailingIcon = Icons::trash;
        options.trailingIconColor = Theme::colors().onError;
    }
    auto *tile = new DefaultTile(options);
    tile->setObjectName(u"restaurant-"_s + key);
    // The map has no order of its own; the position on the page comes from the layout in
    // buildEntries.
    m_entries.insert(key, tile);
    return tile;
}

void RestaurantWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A page 390 wide leaves 318 for the title; one narrower than 72 leaves 0 rather than a
    // negative width.
    m_bar->setTitleWidth(qMax<qreal>(0, event->size().width() - restaurantSwitcherRoom));
}

// The single way a new record reaches the page. It must set m_master first, because showStatus and
// showEntries read the member, and it relies on the provider returning a record, which is used
// without a null check.
void RestaurantWidget::showDefaultMaster()
{
    m_master = m_provider.defaultMaster();
    const Master &master = *m_master;
    m_bar->setTitle(master.name.toUpper());
    // A record without a picked file passes an empty string, so a local picture from an earlier
    // redraw is not kept for another business.
    m_logo->setLocalFile(master.logoFile.value_or(QString()));
    m_logo->setLogoUrl(master.logoUrl);
    showStatus();
    showEntries();
}

// Kept apart from showDefaultMaster because a theme change runs it alone, with the record already
// held. All colours are therefore read again here on each call.
void RestaurantWidget::showStatus()
{
    const Master &master = *m_master;
    m_statusNote->setText(master.statusNote.value_or(QString()));
    m_statusNote->setColor(master.statusColor());
    m_statusChip->restyle(statusChipLook(master.status));
    m_statusChip->setTitle(Lang::get(enumName(master.status)));
    // The chip stays visible in every state but reacts only in addForReview. The withdraw button
    // shows for pending, inReview and rejected, so a business that is readyForSale has neither
    // action.
    m_statusChip->setEnabled(canSendForReview(master.status));
    m_cancel->setVisible(canCancelReview(master.status));
}

// Switches visibility only. For a business without branches the create button appears while
// branches, device, inventory, loyalty, create_qr_code and menu_settings are hidden; with the
// first branch this is reversed.
void RestaurantWidget::showEntries()
{
    const Master &master = *m_master;
    const QStringList shown = restaurantEntries(master);
    m_createBranch->setVisible(shown.contains(u"create_branch"_s));
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        entry.value()->setVisible(shown.contains(entry.key()));
    }
    if (auto *count = m_entries.value(u"branches"_s)->findChild<MyText *>(u"restaurant-branch-count"_s)) {
        count->setText(QString::number(master.branchLength()));
    }
    // value() returns a null pointer for an unknown key, so bank_settings has to stay in the icon
    // table.
    m_entries.value(u"bank_settings"_s)->setSubTitle(restaurantBankSubTitle(master));
}

// Sets the texts that depend on the language alone, then redraws the rest from the record.
// Accessible names are given to the icon buttons and the logo, which have no text of their own to
// be read out.
void RestaurantWidget::retranslate()
{
    m_switcher->setAccessibleName(Lang::get(u"your_restaurants"_s));
    m_cancel->setAccessibleName(Lang::get(u"cancel_request"_s));
    m_logo->setAccessibleName(Lang::get(u"logo"_s));
    // Relies on addEntry having made the device tile with a button of this object name; renaming
    // either needs a change here.
    m_entries.value(u"device"_s)->findChild<MyIconButton *>(u"restaurant-device-add"_s)->setAccessibleName(
        Lang::get(u"device"_s) + u" +"_s);
    m_createBranch->setTitle(Lang::get(u"create_branch"_s).toUpper());
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        // A tile's key doubles as its translation key, so no second table is needed.
        entry.value()->setTitle(Lang::get(entry.key()));
    }
    // The chip's title is translated inside showStatus, so the redraw is needed for it to follow
    // the language.
    showDefaultMaster();
}

// Leads a tapped tile to its screen. Each coroutine is started detached with the page as its
// context, so the tap returns at once. A key that has no branch here does nothing, so a new entry
// needs one as well as its icon.
void RestaurantWidget::openEntry(const QString &key)
{
    // A copy of the id, so that screens opened here stay with this business when the page later
    // switches to another.
    const QString masterId = m_master->id;
    if (key == u"branches") {
        detached(branchesModal(masterId, {}, m_provider), this);
    } else if (key == u"manager_permission") {
        BranchesModalOptions manager;
        // Manager mode sends a tapped branch to its manager home instead of its page, and the
        // create button is left out of that sheet.
        manager.isManager = true;
        manager.isShowCreateButton = false;
        // This test must stand before the plain products one, which would otherwise match first
        // and the hub would never open.
        detached(branchesModal(masterId, manager, m_provider), this);
    } else if (key == u"products" && m_master->hasSubProduct) {
        // A business that sells options reaches its links and choice limits beside the list.
        detached(openProductsHub(masterId), this);
    } else if (key == u"products") {
        detached(openProducts(masterId), this);
    } else if (key == u"device") {
        detached(openDevices(masterId, m_provider), this);
    } else if (key == u"create_qr_code") {
        // Without a root navigator nothing is opened, and the page is not even constructed, so no
        // widget is left without an owner.
        if (Navigator *navigator = Navigator::root()) {
            detached(navigator->push(new TableQrWidget(masterId, m_provider)), this);
        }
    } else if (key == u"inventory") {
        detached(functions::openInventory(m_provider, InventoryProvider::required(), m_master), this);
    } else if (key == u"delete") {
        detached(deleteMaster(), this);
    } else if (key == u"bank_settings") {
        detached(openBankInfo(), this);
    } else if (key == u"vat_settings") {
        detached(openVatInfo(), this);
    } else if (key == u"loyalty") {
        if (Navigator *navigator = Navigator::root()) {
            detached(navigator->push(makeLoyaltyPage(masterId, m_provider)), this);
        }
    } else if (key == u"menu_settings") {
        if (Navigator *navigator = Navigator::root()) {
            // Captures the id by value and the provider by reference but not the page, so the
            // settings screen can call it without depending on this widget. The provider must
            // outlive that screen.
            const auto branches = [masterId, &provider = m_provider](bool live) {
                return menuBranchesModal(masterId, live, provider);
            };
            detached(navigator->push(makeMenuSettings(m_master, branches)), this);
        }
    }
}

QCoro::Task<void> RestaurantWidget::switchRestaurant()
{
    const QPointer<RestaurantWidget> self(this);
    // The result of the sheet is not looked at; the reload below runs whether or not another
    // business was chosen.
    co_await showRestaurantsModel(m_provider);
    if (self) {
        co_await m_refresh->refreshed();
    }
}

QCoro::Task<void> RestaurantWidget::openBankInfo()
{
    const QPointer<RestaurantWidget> self(this);
    const std::optional<QString> answer = co_await bankInfoModal(m_master);
    // An empty answer or any other text skips the reload. On "refresh" the held record is drawn
    // first, so the page need not wait for the back office to show the change.
    if (self && answer == u"refresh"_s) {
        showDefaultMaster();
        co_await m_refresh->refreshed();
    }
}

QCoro::Task<void> RestaurantWidget::openVatInfo()
{
    const QPointer<RestaurantWidget> self(this);
    // Nothing is returned to tell whether something was saved, so the page is redrawn whenever the
    // sheet closes, without a reload.
    co_await vatInfoModal(m_master);
    if (self) {
        showDefaultMaster();
    }
}

QCoro::Task<void> RestaurantWidget::routeRestaurantCreate()
{
    const QPointer<RestaurantWidget> self(this);
    // The empty branch id goes with the true flag for a new branch; the id of the business tells
    // where it belongs.
    co_await openBranchPage(QString(), m_master->id, true, m_provider);
    if (self) {
        co_await m_refresh->refreshed();
    }
}

// The callback behind the pull area. It draws nothing itself: the page is redrawn through the
// mastersChanged binding made in the constructor.
QCoro::Task<void> RestaurantWidget::refresh()
{
    // The businesses are the provider's; the page follows them.
    const auto request = [&provider = m_provider] { return provider.reqMasters(); };
    co_await m_requests.run(request);
}
