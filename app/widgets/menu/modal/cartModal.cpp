/*
 * Opens the cart page over the ordering screen and turns the cart into a table's order or a
 * payment. cartModal loads the branch, prepares the pickup slots and pushes CartPage; the value
 * the page closes with goes back to whoever awaited it. The tiles follow the row model, the total
 * follows the provider's signals, and an emptied cart closes the page. confirm() lets one onTap
 * run at a time: a vip order is sent by sendVip, after any round with a lost answer is settled,
 * while other orders go through the dialogs to PaymentWidget. Slots, arrival time and the entered
 * numbers live outside the page.
 */
#include "widgets/menu/modal/cartModal.h"

#include "components/appBars/pageAppBar.h"
#include "components/brandInks.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/ebarimt/ebarimtDialog.h"
#include "components/icons/icons.h"
#include "components/numberKeys/conusNumberDialog.h"
#include "components/numberKeys/customerNumberDialog.h"
#include "components/screen.h"
#include "components/lists/cartLinesModel.h"
#include "components/lists/cartRootLinesModel.h"
#include "components/lists/followRows.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/creatingRoutes.h"
#include "core/detached.h"
#include "core/hexColor.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/creating/creatingTables.h"
#include "models/pickupTime.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/menu/payment/paymentWidget.h"
#include "widgets/menu/tiles/cartTile.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor cartPageInk = QColor::fromRgba(0xFF00394D);
// A slot closer than this cannot be prepared in time: the list starts again from now.
constexpr qint64 cartPageLeadSeconds = 840;

double cartPageScale()
{
    if (Utils::appMode() != AppMode::kiosk) {
        return 1;
    }
    const QWidget *window = utils::rootWindow();
    // Portrait and more than 1200 wide gives 2.5, other kiosks 1.5; a portrait window of exactly
    // 1200 stays at 1.5. The 56 high pay bar thus becomes 140 or 84.
    return utils::isPortrait(window) && utils::getScreenWidth(window) > 1200 ? 2.5 : 1.5;
}

// "9:00", "13:50": the hour and the minutes as plain numbers, "00" for a whole hour.
QString cartPageSlotTitle(const QTime &time)
{
    return QString::number(time.hour()) + u':'
           + (time.minute() == 0 ? u"00"_s : QString::number(time.minute()));
}

void cartPageRefillTimes(const Branch &branch)
{
    // The arrival goes into setTimes and is stored again afterwards, so the slot list and the
    // saved arrival time change together.
    std::chrono::microseconds arrival = Utils::arrivalTime();
    PickUpTime::setTimes(branch.pickupClosedHour, arrival, Clock::now().time());
    Utils::setArrivalTime(arrival);
}

// The sale sends null, not "", for a value the order does not have.
std::optional<QString> cartPageNoneIfEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A round whose answer was lost is kept for the next confirm to look for; any other outcome
// leaves nothing to look for.
void cartPageKeepLostRound(DataProvider &provider, const MyResult &result, DataProvider::LostRound round)
{
    provider.setLostRound(result.mayHaveLanded ? std::optional(std::move(round)) : std::nullopt);
}

QCoro::Task<bool> cartPageNumberDialog(QWidget *dialog)
{
    const QVariant answer = co_await Navigator::root()->pushDialog(dialog);
    // Any answer but "success", an empty one included, ends the confirm that asked.
    co_return answer.toString() == u"success"_s;
}

}  // namespace

// The arguments are held by value because the coroutine outlives the call: a reference could
// dangle during the loading or while the page is up. An empty result means that no page was shown,
// or that it closed without a value.
QCoro::Task<QVariant> cartModal(QString branchId, QPointer<DataProvider> provider,
                                QPointer<DeviceHub> devices)
{
    // The slot list is shared, so the slots of an earlier opening are dropped before anything can
    // fail or return.
    PickUpTime::times().clear();
    const auto request = [branchId] { return Branch::request(branchId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // The provider may be deleted while the branch loads. Nothing is awaited between here and the
    // push on the good path, so this check also covers the dereference there.
    if (!result.status || !provider) {
        co_return QVariant();
    }
    Parsed<Branch> branch = dataToBranch(result);
    if (!branch) {
        QCoro::Task<QString> shown = showInfoDialog(branch.error().message());
        co_await std::move(shown);
        co_return QVariant();
    }
    if (Utils::orderType() == OrderType::pickup) {
        // Has to come before the page is made, as its constructor builds the chips from this list.
        cartPageRefillTimes(branch.value());
    }
    co_return co_await Navigator::root()->push(
        new CartPage(std::move(branch).value(), *provider, devices), RouteTransition::Fade);
}

CartPage::CartPage(Branch branch, DataProvider &provider, DeviceHub *devices, QWidget *parent)
    : QWidget(parent),
      m_branch(std::move(branch)),
      m_provider(provider),
      m_devices(devices),
      m_lines(new CartLinesModel(provider, this)),
      m_roots(new CartRootLinesModel(m_lines, this)),
      m_brand(HexColor::fromHex(std::as_const(provider).menu().style.defaultColor)),
      m_scale(cartPageScale())
{
    setAccessibleName(u"CartPage"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new PageAppBar;
    column->addWidget(m_appBar);

    auto *list = new QScrollArea;
    list->setWidgetResizable(true);
    list->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    if (m_branch.isPickup) {
        m_rows->addWidget(buildPickupRow());
        // The pickup row holds layout index 0, so the tile of model row 0 goes to index 1. This
        // counts even when the row is built with no height.
        m_firstTileAt = 1;
    }
    m_rows->addStretch();
    list->setWidget(rows);
    column->addWidget(list, 1);
    column->addWidget(buildFooter(m_brand.value_or(cartPageInk)));

    // Connected once the layout, the stretch and m_firstTileAt are in place, since insertTiles
    // works with all of them.
    lists::followRows(m_roots, this, [this](int first, int last) { insertTiles(first, last); },
                      [this](int first, int last) { removeTiles(first, last); },
                      [this](int first, int last) { redrawTiles(first, last); });
    // The take-away flag lives on the menu's product; the total follows the cart and the menu.
    connect(&provider, &DataProvider::menuChanged, this, [this] {
        // With no tiles the last row is -1 and the loop does not run.
        redrawTiles(0, static_cast<int>(m_tiles.size()) - 1);
        showTotal();
    });
    connect(&provider, &DataProvider::cartChanged, this, &CartPage::showTotal);
    showTotal();
    placeSides();
    screen::translated(this, [this] { retranslate(); });
}

// On a landscape screen the lines and the pay bar keep to the middle half; on a portrait one
// they keep 8 from the window's sides, the first line 16 below the app bar.
void CartPage::placeSides()
{
    const bool portrait = utils::isPortrait(this);
    // A quarter of the width on each side: 1920 gives 480 left and right and 960 for the lines.
    const int side = portrait ? 8 : qRound(utils::getScreenWidth(this) / 4);
    m_rows->setContentsMargins(side, 16, side, 0);
    m_footerSides->setContentsMargins(side, 8, side, 8 + qRound(utils::getSafeBottomHeight(this)));
}

void CartPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSides();
}

void CartPage::retranslate()
{
    m_appBar->setTitle(Lang::get(u"confirm_order"_s));
    m_close->setAccessibleName(Lang::get(u"close"_s));
    m_totalLabel->setText(Lang::get(u"total_amount"_s));
    // A vip order is sent to the bill without a payment step, so its button has another title.
    m_pay->setTitle(Lang::get(Utils::orderType() == OrderType::vip ? u"to_order"_s : u"pay1"_s));
}

void CartPage::insertTiles(int first, int last)
{
    // Rows go in from first to last so that each index is right when it is used, and m_tiles keeps
    // the model's row numbers. With the pickup row there, rows 1 and 2 land at layout indexes 2
    // and 3.
    for (int row = first; row <= last; ++row) {
        const MemberSaleItem &line = m_roots->line(row);
        auto *tile = new CartTile(line, resolveProduct(line), m_brand, m_provider);
        m_rows->insertWidget(m_firstTileAt + row, tile);
        m_tiles.insert(row, tile);
    }
    closeWhenEmpty();
}

void CartPage::removeTiles(int first, int last)
{
    // From the back, because takeAt moves the later tiles down. Taking row 1 before row 2 would
    // make the next call remove what used to be row 3.
    for (int row = last; row >= first; --row) {
        // Later: the tap that changed the cart may still be running inside the tile.
        CartTile *tile = m_tiles.takeAt(row);
        // Gone from view at once, though the object lives until the event loop deletes it.
        tile->hide();
        tile->deleteLater();
    }
    closeWhenEmpty();
}

void CartPage::redrawTiles(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const MemberSaleItem &line = m_roots->line(row);
        // The tile is kept and given new values, with the product looked up again so that a change
        // on the menu shows.
        m_tiles.at(row)->setLine(line, resolveProduct(line));
    }
}

void CartPage::closeWhenEmpty()
{
    // m_closing keeps several removals from asking for more than one close.
    if (!m_tiles.isEmpty() || m_closing) {
        return;
    }
    m_closing = true;
    // Put off until the running handler has returned, as this can be reached from a tap inside a
    // tile. With the page as context, the call is dropped if the page is deleted first.
    QTimer::singleShot(0, this, [this] {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this);
        }
    });
}

void CartPage::showTotal()
{
    // The menu prices the cart's lines itself; nothing is added up from the tiles, so their state
    // cannot affect the total.
    m_total->setText(ExtendedDouble::toMoneyWithCurrency(
        std::as_const(m_provider).menu().totalPrice(m_provider.saleItems())));
}

void CartPage::confirm()
{
    // onTap waits on dialogs and requests, and a second tap meanwhile could send the order twice.
    // The flag stays set over all those waits and is cleared by the callback given to detached.
    if (m_confirming) {
        return;
    }
    m_confirming = true;
    detached(onTap(), this, [this] { m_confirming = false; });
}

Product CartPage::resolveProduct(const MemberSaleItem &line) const
{
    const Menu &menu = std::as_const(m_provider).menu();
    const Product *onMenu = menu.findProduct(line.productId);
    // A line whose product has left the menu is still shown, with a product made from the line
    // itself.
    return onMenu ? *onMenu : Product::fromSaleLine(line);
}

QWidget *CartPage::buildPickupRow()
{
    auto *row = new QWidget;
    if (Utils::orderType() != OrderType::pickup || Utils::appMode() == AppMode::kiosk) {
        // An empty row instead of none, as the constructor counts it at layout index 0.
        // m_pickupSlots stays null here, which showPickupTimes checks.
        row->setFixedHeight(0);
        return row;
    }
    row->setFixedHeight(50);
    m_pickupSlots = new QHBoxLayout(row);
    m_pickupSlots->setContentsMargins(16, 12, 0, 12);
    m_pickupSlots->addWidget(new MyText((Lang::get(u"pickupTime"_s) + u":   "_s).toUpper(),
                                        {.fontWeight = QFont::Bold}));
    // The label is at index 0 and this stretch stays last; the chips go in between.
    m_pickupSlots->addStretch();
    showPickupTimes();
    return row;
}

void CartPage::showPickupTimes()
{
    if (!m_pickupSlots) {
        return;
    }
    const QList<PickUpTime> &times = PickUpTime::times();
    while (m_slotChips.size() > times.size()) {
        // Deleted directly, which is why choosePickupSlot puts this call off: a chip must not go
        // while its own tap is running. With five chips and three slots, two are deleted and three
        // restyled.
        delete m_slotChips.takeLast();
    }
    for (int i = 0; i < times.size(); ++i) {
        const bool selected = times.at(i).selected;
        const ButtonOptions look{.title = cartPageSlotTitle(times.at(i).time),
                                 .backgroundColor = selected ? cartPageInk : QColor(Qt::white),
                                 .fontColor = selected ? QColor(Qt::white) : cartPageInk,
                                 .fontSize = 14,
                                 .fontWeight = selected ? QFont::Bold : QFont::Medium,
                                 .titlePadding = QMargins(10, 0, 10, 0),
                                 .borderColor = cartPageInk,
                                 .borderWidth = selected ? 0.0 : 1.0,
                                 .borderStyle = BorderStyle::solid};
        if (i == m_slotChips.size()) {
            // The chip keeps its index, not its time, so it stays right when the slots are filled
            // anew and only its look and title change.
            auto *chip = new Button([this, i] { choosePickupSlot(i); }, look);
            // One past the label: chip 0 goes to index 1, chip 1 to index 2, all before the
            // stretch.
            m_pickupSlots->insertWidget(1 + i, chip);
            m_slotChips.append(chip);
            continue;
        }
        m_slotChips.at(i)->restyle(look);
        m_slotChips.at(i)->setTitle(look.title);
    }
}

void CartPage::choosePickupSlot(int index)
{
    QList<PickUpTime> &times = PickUpTime::times();
    // The index comes from a chip, and the shared list may have become shorter since that chip was
    // made.
    if (index < 0 || index >= times.size()) {
        return;
    }
    // Clearing every slot first leaves exactly one selected.
    for (PickUpTime &slot : times) {
        slot.selected = false;
    }
    times[index].selected = true;
    const QTime chosen = times.at(index).time;
    const QDateTime now = Clock::now();
    QDateTime at(now.date(), QTime(chosen.hour(), chosen.minute()));
    // The list wraps past midnight: a slot earlier than now is tomorrow's.
    if (at < now) {
        // At 23:50 a slot of 00:20 first comes out as this morning's; a day later it is 30 minutes
        // ahead and passes the lead check below.
        at = at.addDays(1);
    }
    // The lead is 14 minutes. At 13:00 a slot of 13:10 is 600 seconds away and refills the list,
    // while 13:20 at 1200 seconds is accepted.
    if (at < now.addSecs(cartPageLeadSeconds)) {
        cartPageRefillTimes(m_branch);
    } else {
        // Just the time of day is stored; the date worked out above serves the lead check.
        Utils::setArrivalTime(TimeOfDayExtension::toDuration(QTime(chosen.hour(), chosen.minute())));
    }
    // After the tap that chose it has ended inside its chip.
    QTimer::singleShot(0, this, [this] { showPickupTimes(); });
}

QWidget *CartPage::buildFooter(const QColor &brand)
{
    auto *outer = new QWidget;
    m_footerSides = new QHBoxLayout(outer);
    auto *bar = new QWidget;
    bar->setObjectName(u"cartPayBar"_s);
    // The radius below is half of this, which rounds the bar's ends fully: 56 gives 28, 84 gives
    // 42.
    const int height = qRound(56 * m_scale);
    bar->setFixedHeight(height);
    bar->setStyleSheet(u"#cartPayBar { background: %1; border-radius: %2px; }"_s.arg(
        brand.name(QColor::HexArgb), QString::number(height / 2)));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 6, 6, 6);
    // At scale 1 this fills the bar exactly: 56 less the two margins of 6 is 44. Half of it is the
    // corner radius of both buttons.
    const int round = qRound(44 * m_scale);
    // The first ink is for what lies on the brand colour, the second for the white pay button.
    const auto [onBar, onButton] = brandInks(brand);
    m_close = new MyIconButton({.icon = Icons::close,
                                .name = Lang::get(u"close"_s),
                                .iconColor = onBar,
                                .iconSize = 20 * m_scale,
                                .padding = QMargins(12, 12, 12, 12),
                                .onTap = [this] { Navigator::root()->close(this); },
                                .backgroundColor = QColor(255, 255, 255, 51),
                                .borderRadius = round / 2.0});
    m_close->setFixedSize(round, round);  // a circle, not stretched to the bar's height
    layout->addWidget(m_close);
    auto *totals = new QVBoxLayout;
    totals->setSpacing(0);
    // Made empty: retranslate sets the label and showTotal the amount, both from the constructor
    // after this footer is built.
    m_totalLabel = new MyText(QString(), {.fontSize = 12 * m_scale, .color = onBar,
                                          .lineHeight = 16 * m_scale});
    totals->addWidget(m_totalLabel);
    m_total = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 16 * m_scale,
                                     .color = onBar, .lineHeight = 20 * m_scale});
    totals->addWidget(m_total);
    layout->addLayout(totals, 1);
    // Goes through confirm(), not straight to onTap(), so that the guard against a second tap
    // holds.
    m_pay = new Button([this] { confirm(); },
                       {.title = Lang::get(Utils::orderType() == OrderType::vip ? u"to_order"_s
                                                                                 : u"pay1"_s),
                        .capitalTitle = true,
                        .backgroundColor = QColor(Qt::white),
                        .fontColor = onButton,
                        .fontSize = 14 * m_scale,
                        .fontWeight = QFont::Bold,
                        // The 44 high pill has no room for more than the title's line.
                        .titlePadding = QMargins(12, 0, 12, 0),
                        .trailingIcon = Icons::arrowForward,
                        .trailingIconColor = onButton,
                        .trailingIconSize = 20 * m_scale,
                        .borderRadius = round / 2.0});
    m_pay->setFixedHeight(round);
    layout->addWidget(m_pay);
    m_footerSides->addWidget(bar);
    return outer;
}

QCoro::Task<void> CartPage::onTap()
{
    // The page can be closed during any wait below, so each answer is checked together with this
    // pointer before a member is used.
    QPointer<CartPage> self(this);
    if (Utils::orderType() == OrderType::vip) {
        const bool sent = co_await sendVip();
        if (sent && self) {
            // The opener takes "back" to mean that the order has been sent, and closes the
            // ordering screen as well. After a failed send the page stays open with the cart as it
            // is.
            Navigator::root()->close(this, u"back"_s);
        }
        co_return;
    }
    // A device without members has the empty member, with the default kiosk settings.
    const Kiosk kiosk = m_devices ? m_devices->currentDeviceMember().kiosk : Kiosk();
    const bool isKiosk = Utils::appMode() == AppMode::kiosk;
    if (isKiosk) {
        // A kiosk serves one customer after another, so the numbers of the one before are cleared
        // before new ones are asked. The pager dialog therefore starts empty.
        setCurrentTableNo(QString());
        setCurrentCustomerNo(std::nullopt);
        const bool customer = co_await askCustomerNumber();
        if (!customer || !self) {
            co_return;
        }
        const bool pager = co_await askPagerNumber();
        if (!pager || !self) {
            co_return;
        }
    }
    // Skipped just on a kiosk whose member has isNoVat set; in the other modes the dialog comes
    // whatever that flag says.
    if (!isKiosk || !kiosk.isNoVat) {
        const bool chosen = co_await showEbarimtDialog(kiosk.hideForeign);
        if (!chosen || !self) {
            co_return;
        }
    }
    pushPaymentWidget();
}

QCoro::Task<bool> CartPage::askCustomerNumber()
{
    if (!m_branch.hasCustomer) {
        // True means go on: a branch that does not use the number is no reason to stop.
        co_return true;
    }
    // Cleared here too, because sendVip calls this without passing the reset in onTap.
    setCurrentCustomerNo(std::nullopt);
    auto *dialog = new CustomerNumberDialog(QString());
    co_return co_await cartPageNumberDialog(dialog);
}

QCoro::Task<bool> CartPage::askPagerNumber()
{
    if (m_branch.saleNoType != SaleNoType::custom) {
        co_return true;
    }
    const ConusNumberOptions options{.text = currentTableNo(),
                                     .minimum = m_branch.conusStartNo.value_or(1),
                                     .maximum = m_branch.conusEndNo.value_or(99),
                                     .kiosk = true};
    auto *dialog = new ConusNumberDialog(options);
    co_return co_await cartPageNumberDialog(dialog);
}

QCoro::Task<bool> CartPage::sendVip()
{
    QPointer<CartPage> self(this);
    // Kept in the coroutine's own frame, so that the outcome of a request can still be recorded on
    // the provider after the page has gone. Members of the page could not be used there.
    DataProvider *provider = &m_provider;
    // Comes before the cart and the sale are read, since settling can change both.
    const bool settled = co_await settleLostRound();
    if (!settled || !self) {
        co_return false;
    }
    if (provider->saleItems().isEmpty()) {
        co_return true;  // the whole cart was on the bill already: sent
    }
    const std::shared_ptr<MemberSale> current = provider->memberSale();
    // A sale already on the books gets the lines added; with none, or one still new, the code goes
    // on to create it.
    if (current && !current->isNewVip()) {
        const QString saleId = current->id;
        // One copy serves both the request and the lost round, so the lines kept are the ones sent
        // even if the cart changes during the wait.
        const QList<MemberSaleItem> items = provider->saleItems();
        const auto request = [saleId, items] { return MemberSale::requestAddSaleItems(saleId, items); };
        const MyResult added = co_await showLoadingWithRequest(request);
        cartPageKeepLostRound(*provider, added, {.route = u"member/sale/add/items"_s, .scope = saleId, .lines = items});
        co_return added.status;
    }
    const bool customer = co_await askCustomerNumber();
    if (!customer || !self) {
        co_return false;
    }
    // Worked on as a copy, so a failed request leaves the provider's sale as it was.
    MemberSale sale = current ? *current : MemberSale();
    sale.branchId = m_branch.id;
    const Menu &menu = provider->menu();
    const bool roomUsed = MemberSale::isVipTableUsed(
        m_branch.vipTable, m_branch.roomCharge && !m_branch.roomCharge->productId.isEmpty());
    const RoomChargeRate rate{
        .productId = m_branch.roomCharge ? m_branch.roomCharge->productId : QString(),
        .vipPercent = m_branch.vipPercent};
    sale.items = roomUsed ? menu.itemsToSaleItemsVipTable(provider->saleItems(), rate)
                          : menu.itemsToSaleItems(provider->saleItems());
    sale.orderType = Utils::orderType();
    sale.tableNo = cartPageNoneIfEmpty(currentTableNo());
    sale.customerNo = currentCustomerNo();
    sale.arrivalTime = Utils::arrivalTime();
    sale.posApiBillType = Utils::ebarimtBillType();
    sale.posApiCustomerNo = cartPageNoneIfEmpty(Utils::ebarimtCustomerNo());
    sale.posApiCustomerName = cartPageNoneIfEmpty(Utils::ebarimtCustomerName());
    const auto request = [sale] { return MemberSale::requestCreate(sale); };
    const MyResult created = co_await showLoadingWithRequest(request);
    // The lines kept are the cart's own, not the converted sale.items. The scope is built from the
    // branch and table, as there is no sale id yet, and a missing table number goes in as an empty
    // string.
    cartPageKeepLostRound(*provider, created,
                  {.route = u"member/sale/create"_s,
                   .scope = tableSaleScope(sale.branchId, sale.tableNo.value_or(QString())),
                   .lines = provider->saleItems()});
    co_return created.status;
}

QCoro::Task<bool> CartPage::settleLostRound()
{
    QPointer<CartPage> self(this);
    DataProvider *provider = &m_provider;
    const std::optional<DataProvider::LostRound> lost = provider->lostRound();
    // Nothing was lost, or the route no longer counts the round as possibly landed: it is
    // forgotten and sending may go on.
    if (!lost || !creatingRoutes::mayHaveLanded(lost->route, lost->scope)) {
        provider->setLostRound(std::nullopt);
        co_return true;
    }
    const auto settle = [lost] { return creatingRoutes::settle(RequestApi::main, lost->route, lost->scope); };
    const MyResult settled = co_await showLoadingWithRequest(settle);
    // The lost round stays on the provider here, so the next confirm asks about it again before it
    // sends anything.
    if (!self || !settled.status) {
        co_return false;  // the overlay says why nothing can be told yet
    }
    const QJsonArray found = settled.data.toArray();
    // An empty answer means the round did not land, so the cart keeps all its lines and is sent
    // whole.
    if (found.isEmpty()) {
        provider->setLostRound(std::nullopt);
        co_return true;
    }
    if (lost->route == u"member/sale/create"_s) {
        // Set before sendVip reads the provider's sale, so that the remaining lines are added to
        // this one and no second sale is created for the table.
        provider->setMemberSaleId(found.first()[u"id"_s].toString());  // the rest joins the sale it made
    }
    // The lines that landed leave the cart with the round. If two of three lines had arrived, one
    // is left to send; if all had, sendVip finds the cart empty and reports success.
    provider->takeLostRound();
    co_return true;
}

void CartPage::pushPaymentWidget()
{
    if (Navigator *navigator = Navigator::root()) {
        // Not awaited: onTap ends here and the confirm guard is released while the payment page is
        // up. The task is tied to the navigator, not to this page.
        detached(navigator->push(new PaymentWidget(m_branch, false)), navigator);
    }
}
