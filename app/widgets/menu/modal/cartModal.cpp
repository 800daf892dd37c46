#include "widgets/menu/modal/cartModal.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/ebarimt/ebarimtDialog.h"
#include "components/icons/icons.h"
#include "components/numberKeys/conusNumberDialog.h"
#include "components/numberKeys/customerNumberDialog.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/colorContrast.h"
#include "core/detached.h"
#include "core/hexColor.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/pickupTime.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/menu/payment/paymentWidget.h"
#include "widgets/menu/tiles/cartTile.h"

#include <QHBoxLayout>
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
    std::chrono::microseconds arrival = Utils::arrivalTime();
    PickUpTime::setTimes(branch.pickupClosedHour, arrival, Clock::now().time());
    Utils::setArrivalTime(arrival);
}

// The sale sends null, not "", for a value the order does not have.
std::optional<QString> cartPageNoneIfEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QCoro::Task<bool> cartPageNumberDialog(QWidget *dialog)
{
    const QVariant answer = co_await Navigator::root()->pushDialog(dialog);
    co_return answer.toString() == u"success"_s;
}

}  // namespace

QCoro::Task<QVariant> cartModal(QString branchId)
{
    PickUpTime::times().clear();
    const auto request = [branchId] { return Branch::request(branchId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status) {
        co_return QVariant();
    }
    Parsed<Branch> branch = dataToBranch(result);
    if (!branch) {
        QCoro::Task<QString> shown = showInfoDialog(branch.error().message());
        co_await std::move(shown);
        co_return QVariant();
    }
    if (Utils::orderType() == OrderType::pickup) {
        cartPageRefillTimes(branch.value());
    }
    co_return co_await Navigator::root()->push(new CartPage(std::move(branch).value()),
                                               RouteTransition::Fade);
}

CartPage::CartPage(Branch branch, QWidget *parent)
    : QWidget(parent), m_branch(std::move(branch)), m_scale(cartPageScale())
{
    setAccessibleName(u"CartPage"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *appBar = new PageAppBar({.title = Lang::get(u"confirm_order"_s)});
    screen::translated(appBar, [appBar] { appBar->titleText()->setText(Lang::get(u"confirm_order"_s)); });
    column->addWidget(appBar);
    m_content = new QWidget;
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_content, 1);
    screen::bind(this, DataProvider::current(), &DataProvider::changed, [this] { rebuild(); });
}

void CartPage::confirm()
{
    if (m_confirming) {
        return;
    }
    m_confirming = true;
    detached(onTap(), this, [this] { m_confirming = false; });
}

Product CartPage::resolveProduct(const MemberSaleItem &line) const
{
    const Menu &menu = std::as_const(*DataProvider::current()).menu();
    const Product *onMenu = menu.findProduct(line.productId);
    return onMenu ? *onMenu : Product::fromSaleLine(line);
}

void CartPage::rebuild()
{
    const DataProvider *provider = DataProvider::current();
    QList<MemberSaleItem> roots;
    for (const MemberSaleItem &line : provider->saleItems()) {
        if (line.parentId.value_or(QString()).isEmpty()) {
            roots.append(line);
        }
    }
    if (roots.isEmpty() && !m_closing) {
        m_closing = true;
        QTimer::singleShot(0, this, [this] {
            if (Navigator *navigator = Navigator::root()) {
                navigator->close(this);
            }
        });
    }
    // Later: the tap that changed the cart may still be running inside an old line.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    const std::optional<QColor> brand = HexColor::fromHex(provider->menu().style.defaultColor);
    auto *list = new QScrollArea;
    list->setWidgetResizable(true);
    list->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget;
    auto *rowLayout = new QVBoxLayout(rows);
    const int side = utils::isPortrait(this) ? 0 : qRound(utils::getScreenWidth(this) / 4);
    rowLayout->setContentsMargins(side, 8, side, 0);  // clear of the app bar
    for (int i = 0; i < roots.size(); ++i) {
        if (i == 0 && m_branch.isPickup) {
            rowLayout->addWidget(buildPickupRow());
        }
        rowLayout->addWidget(new CartTile(roots.at(i), resolveProduct(roots.at(i)), brand));
    }
    rowLayout->addStretch();
    list->setWidget(rows);
    m_layout->addWidget(list, 1);
    m_layout->addWidget(buildFooter(brand.value_or(cartPageInk)));
}

QWidget *CartPage::buildPickupRow()
{
    auto *row = new QWidget;
    if (Utils::orderType() != OrderType::pickup || Utils::appMode() == AppMode::kiosk) {
        row->setFixedHeight(0);
        return row;
    }
    row->setFixedHeight(50);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 0, 12);
    layout->addWidget(new MyText((Lang::get(u"pickupTime"_s) + u":   "_s).toUpper(),
                                 {.fontWeight = QFont::Bold}));
    const QList<PickUpTime> &times = PickUpTime::times();
    for (int i = 0; i < times.size(); ++i) {
        const bool selected = times.at(i).selected;
        layout->addWidget(new Button([this, i] { choosePickupSlot(i); },
                                     {.title = cartPageSlotTitle(times.at(i).time),
                                      .backgroundColor = selected ? cartPageInk : QColor(Qt::white),
                                      .fontColor = selected ? QColor(Qt::white) : cartPageInk,
                                      .fontSize = 14,
                                      .fontWeight = selected ? QFont::Bold : QFont::Medium,
                                      .titlePadding = QMargins(10, 0, 10, 0),
                                      .borderColor = cartPageInk,
                                      .borderWidth = selected ? 0.0 : 1.0,
                                      .borderStyle = BorderStyle::solid}));
    }
    layout->addStretch();
    return row;
}

void CartPage::choosePickupSlot(int index)
{
    QList<PickUpTime> &times = PickUpTime::times();
    if (index < 0 || index >= times.size()) {
        return;
    }
    for (PickUpTime &slot : times) {
        slot.selected = false;
    }
    times[index].selected = true;
    const QTime chosen = times.at(index).time;
    const QDateTime now = Clock::now();
    QDateTime at(now.date(), QTime(chosen.hour(), chosen.minute()));
    // The list wraps past midnight: a slot earlier than now is tomorrow's.
    if (at < now) {
        at = at.addDays(1);
    }
    if (at < now.addSecs(cartPageLeadSeconds)) {
        cartPageRefillTimes(m_branch);
    } else {
        Utils::setArrivalTime(TimeOfDayExtension::toDuration(QTime(chosen.hour(), chosen.minute())));
    }
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

QWidget *CartPage::buildFooter(const QColor &brand)
{
    const int side = utils::isPortrait(this) ? 8 : qRound(utils::getScreenWidth(this) / 4);
    auto *outer = new QWidget;
    auto *outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(side, 8, side, 8 + qRound(utils::getSafeBottomHeight(this)));
    auto *bar = new QWidget;
    bar->setObjectName(u"cartPayBar"_s);
    const int height = qRound(56 * m_scale);
    bar->setFixedHeight(height);
    bar->setStyleSheet(u"#cartPayBar { background: %1; border-radius: %2px; }"_s.arg(
        brand.name(QColor::HexArgb), QString::number(height / 2)));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 6, 6, 6);
    const int round = qRound(44 * m_scale);
    // White on the brand colour and the brand colour on the white button, unless the brand
    // colour is too light for that (the demo's orange): then the kit's teal.
    const QColor onBar = readableOn(brand, Qt::white, kitColors::brand);
    const QColor onButton = readableOn(Qt::white, brand, kitColors::brand);
    layout->addWidget(new MyIconButton({.icon = Icons::close,
                                        .name = Lang::get(u"close"_s),
                                        .iconColor = onBar,
                                        .iconSize = 20 * m_scale,
                                        .padding = QMargins(12, 12, 12, 12),
                                        .onTap = [this] { Navigator::root()->close(this); },
                                        .backgroundColor = QColor(255, 255, 255, 51),
                                        .borderRadius = round / 2.0}));
    auto *totals = new QVBoxLayout;
    totals->setSpacing(0);
    const DataProvider *provider = DataProvider::current();
    totals->addWidget(new MyText(Lang::get(u"total_amount"_s),
                                 {.fontSize = 12 * m_scale, .color = onBar, .lineHeight = 16 * m_scale}));
    totals->addWidget(new MyText(
        ExtendedDouble::toMoneyWithCurrency(provider->menu().totalPrice(provider->saleItems())),
        {.fontWeight = QFont::Bold, .fontSize = 16 * m_scale, .color = onBar, .lineHeight = 20 * m_scale}));
    layout->addLayout(totals, 1);
    const QString label = Utils::orderType() == OrderType::vip ? u"to_order"_s : u"pay1"_s;
    auto *pay = new Button([this] { confirm(); },
                           {.title = Lang::get(label),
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
    pay->setFixedHeight(round);
    layout->addWidget(pay);
    outerLayout->addWidget(bar);
    return outer;
}

QCoro::Task<void> CartPage::onTap()
{
    QPointer<CartPage> guard(this);
    if (Utils::orderType() == OrderType::vip) {
        const bool sent = co_await sendVip();
        if (sent && guard) {
            Navigator::root()->close(this, u"back"_s);
        }
        co_return;
    }
    // A device without members has the empty member, with the default kiosk settings.
    const Kiosk kiosk = DeviceHub::current() ? DeviceHub::current()->currentDeviceMember().kiosk
                                             : Kiosk();
    const bool isKiosk = Utils::appMode() == AppMode::kiosk;
    if (isKiosk) {
        setCurrentTableNo(QString());
        setCurrentCustomerNo(std::nullopt);
        const bool customer = co_await askCustomerNumber();
        if (!customer || !guard) {
            co_return;
        }
        const bool pager = co_await askPagerNumber();
        if (!pager || !guard) {
            co_return;
        }
    }
    if (!isKiosk || !kiosk.isNoVat) {
        const bool chosen = co_await showEbarimtDialog(kiosk.hideForeign);
        if (!chosen || !guard) {
            co_return;
        }
    }
    pushPaymentWidget();
}

QCoro::Task<bool> CartPage::askCustomerNumber()
{
    if (!m_branch.hasCustomer) {
        co_return true;
    }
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
    QPointer<CartPage> guard(this);
    const DataProvider *provider = DataProvider::current();
    const std::shared_ptr<MemberSale> current = provider->memberSale();
    if (current && !current->isNewVip()) {
        const QString saleId = current->id;
        const QList<MemberSaleItem> items = provider->saleItems();
        const auto request = [saleId, items] { return MemberSale::requestAddSaleItems(saleId, items); };
        const MyResult added = co_await showLoadingWithRequest(request);
        co_return added.status;
    }
    const bool customer = co_await askCustomerNumber();
    if (!customer || !guard) {
        co_return false;
    }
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
    co_return created.status;
}

void CartPage::pushPaymentWidget()
{
    if (Navigator *navigator = Navigator::root()) {
        detached(navigator->push(new PaymentWidget(m_branch, false)), navigator);
    }
}
