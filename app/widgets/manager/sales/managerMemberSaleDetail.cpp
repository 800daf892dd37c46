#include "widgets/manager/sales/managerMemberSaleDetail.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/lists/saleLinesModel.h"
#include "components/map/mapPreview.h"
#include "components/modals/returnItemDetail.h"
#include "components/modals/saleNoChange.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "models/localServices.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/manager/sales/memberSaleDetailItem.h"
#include "widgets/manager/sales/salesPages.h"
#include "widgets/menu/menuWidget.h"
#include "widgets/menu/payment/paymentWidget.h"
#include "widgets/report/reportTab.h"

#include <QLocale>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int saleDetailInset = 16;

QString saleMoney(double value)
{
    return ExtendedDouble::toMoneyWithCurrency(value);
}

// The placeholder sale shown until the first load: nothing in it.
MemberSale placeholderSale()
{
    MemberSale sale;
    sale.orderType = OrderType::restaurant;
    sale.orderStatus = OrderStatus::pending;
    return sale;
}

// A caption over its rows, as the cards of the detail read.
QWidget *saleDetailCard(const QString &titleKey, QList<QWidget *> rows)
{
    auto *grouped = new DefaultTileGrouped({.title = Lang::get(titleKey), .children = std::move(rows)});
    grouped->setObjectName(titleKey);
    return grouped;
}

}  // namespace

namespace saleDetail {

QList<InfoRow> infoRows(const MemberSale &sale)
{
    QList<InfoRow> rows;
    rows.append({u"number"_s, u"#"_s + sale.tableNo.value_or(QString())});
    rows.append({u"type"_s, sale.typeName()});
    if (sale.orderType == OrderType::delivery) {
        rows.append({u"address"_s, sale.memberAddressName.value_or(QString())});
    }
    if (sale.orderType == OrderType::pickup) {
        rows.append({u"pickup_time"_s, ExtendedDuration::toHHmm(sale.arrivalTime)});
    }
    rows.append({u"status"_s, sale.statusName()});
    if (sale.customerNo) {
        rows.append({u"customer_no"_s, QString::number(*sale.customerNo)});
    }
    if (sale.price != sale.pricePay) {
        rows.append({u"total_payment"_s, saleMoney(sale.price)});
    }
    if (sale.priceService > 0) {
        rows.append({u"service_charge"_s, saleMoney(sale.priceService)});
    }
    if (sale.voucherPercent > 0) {
        rows.append({u"discount_percentage"_s, ExtendedDouble::toMoney(sale.voucherPercent) + u"%"_s});
    }
    rows.append({u"pay_amount"_s, saleMoney(sale.pricePay)});
    rows.append({u"paid_amount"_s, saleMoney(sale.pricePaid)});
    return rows;
}

bool showsMap(const MemberSale &sale)
{
    return sale.orderType == OrderType::delivery && sale.pointSent && sale.latitude && sale.longitude;
}

}  // namespace saleDetail

ManagerMemberSaleDetail::ManagerMemberSaleDetail(QString id, bool isManager, QString branchId, DataProvider &provider,
                                                 DeviceHub *devices, QWidget *parent)
    : QWidget(parent),
      m_id(std::move(id)),
      m_isManager(isManager),
      m_branchId(std::move(branchId)),
      m_provider(provider),
      m_devices(devices),
      m_sale(placeholderSale())
{
    setObjectName(u"managerMemberSaleDetail"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pay = new MyIconButton({.icon = Icons::payments,
                              .iconSize = 22,
                              .padding = QMargins(12, 12, 12, 12),
                              .onTap = [this] { detached(pay(), this); }});
    m_pay->setObjectName(u"salePay"_s);
    m_print = new MyIconButton({.icon = Icons::print,
                                .iconSize = 22,
                                .padding = QMargins(12, 12, 12, 12),
                                .onTap = [this] { detached(print(), this); }});
    m_print->setObjectName(u"salePrint"_s);
    m_appBar = new PageAppBar({.actions = {m_pay, m_print}});
    column->addWidget(m_appBar);

    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 8, 0, 16);
    rows->setSpacing(0);
    m_cards = new QVBoxLayout;
    m_cards->setContentsMargins(saleDetailInset, 0, saleDetailInset, 0);
    m_cards->setSpacing(16);
    rows->addLayout(m_cards);
    m_productsCaption = new MyText(QString(), {.fontWeight = QFont::Medium, .fontSize = 12, .lineHeight = 32});
    auto *caption = new QVBoxLayout;
    caption->setContentsMargins(saleDetailInset + 4, 16, saleDetailInset, 0);
    caption->addWidget(m_productsCaption);
    rows->addLayout(caption);
    m_lines = new SaleLinesModel(this);
    auto *tiles = new MemberSaleDetailItem;
    m_grid = new SalesCardList(
        tiles, [this](int width) { return SaleTileSize::forWidth(width + 2 * saleDetailInset).perRow(); },
        [this](int cellWidth) {
            const SaleTileSize size = SaleTileSize::forWidth(m_grid->width() + 2 * saleDetailInset);
            return int((cellWidth - MemberSaleDetailItem::gap) * size.rows / double(size.columns))
                + MemberSaleDetailItem::gap;
        });
    m_grid->setModel(m_lines);
    auto *grid = new QVBoxLayout;
    grid->setContentsMargins(saleDetailInset - MemberSaleDetailItem::gap / 2, 0,
                             saleDetailInset - MemberSaleDetailItem::gap / 2, 0);
    grid->addWidget(m_grid);
    rows->addLayout(grid);
    rows->addStretch();
    connect(tiles, &CardDelegate::tapped, this, [this](const QModelIndex &tile) {
        if (tile.data(SaleLinesModel::PlaceholderRole).toBool()) {
            detached(addProducts(), this);
        }
    });

    ReportTabLoad load;
    load.request = [this]() -> ReportTabLoad::Request {
        return [id = m_id] { return MemberSale::requestGet(id); };
    };
    load.show = [this](const MyResult &result) { return show(result); };
    m_tab = new ReportTab(content, std::move(load));
    column->addWidget(m_tab, 1);

    screen::bind(this, &m_provider, &DataProvider::memberChanged, [this] { showActions(); });
    screen::translated(this, [this] {
        m_appBar->setTitle(Lang::get(u"sale"_s).toUpper());
        m_productsCaption->setText(Lang::get(u"product_you_ordered"_s).toUpper());
        m_pay->setAccessibleName(Lang::get(u"pay"_s));
        m_print->setAccessibleName(Lang::get(u"print"_s));
        m_lines->retranslate();
        rebuildCards();
    });
    showSale();
    // After the first frame.
    QTimer::singleShot(0, m_tab, &ReportTab::refresh);
}

bool ManagerMemberSaleDetail::isManagerContext() const
{
    return Utils::appMode() == AppMode::manager || m_isManager;
}

bool ManagerMemberSaleDetail::isUser() const
{
    return Utils::appMode() == AppMode::user && !m_isManager;
}

// The rows are laid out for the window's width: a new width lays them out again.
void ManagerMemberSaleDetail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize().width() >= 0 && event->size().width() != event->oldSize().width()) {
        rebuildCards();
    }
}

void ManagerMemberSaleDetail::refresh()
{
    m_tab->refresh();
}

QString ManagerMemberSaleDetail::show(const MyResult &result)
{
    Parsed<std::optional<MemberSale>> sale = dataToMemberSale(result);
    if (!sale) {
        return sale.error().message();
    }
    if (!*sale) {
        return Lang::get(u"empty_info"_s);
    }
    m_sale = std::move(**sale);
    showSale();
    return {};
}

void ManagerMemberSaleDetail::showSale()
{
    m_appBar->setSubTitle(u"#"_s + QString::number(m_sale.no));
    showActions();
    rebuildCards();
    m_lines->assign(saleLines::entries(m_sale));
}

void ManagerMemberSaleDetail::showActions()
{
    m_pay->setVisible(saleLines::isOpenTableSale(m_sale));
    m_print->setVisible(Utils::appMode() != AppMode::user);
}

void ManagerMemberSaleDetail::rebuildCards()
{
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_map = nullptr;
    m_mapCard = nullptr;
    m_facts = infoCard();
    m_cards->addWidget(m_facts);
    if (saleDetail::showsMap(m_sale)) {
        const QString latitude = QString::number(*m_sale.latitude, 'g', QLocale::FloatingPointShortest);
        const QString longitude = QString::number(*m_sale.longitude, 'g', QLocale::FloatingPointShortest);
        const int height = int(std::max(160.0, (window() ? window()->height() : 800) / 4.0));
        m_map = new MapPreview({*m_sale.latitude, *m_sale.longitude}, latitude, longitude, height);
        m_mapCard = saleDetailCard(u"delivery_location"_s, {m_map});
        m_cards->addWidget(m_mapCard);
    }
    m_payments = paymentCard();
    m_cards->addWidget(m_payments);
    m_receipts = receiptCard();
    m_cards->addWidget(m_receipts);
}

QWidget *ManagerMemberSaleDetail::infoCard()
{
    const QList<saleDetail::InfoRow> rows = saleDetail::infoRows(m_sale);
    QList<QWidget *> tiles;
    for (int i = 0; i < rows.size(); ++i) {
        const saleDetail::InfoRow &row = rows.at(i);
        auto *value = new TileTrailingText(row.value, std::nullopt, row.key == u"address"_s ? 100 : 1);
        DefaultTileOptions options{.title = Lang::get(row.key),
                                   .trailing = value,
                                   .trailingWidth = qreal(value->sizeHint().width()),
                                   .borderRadius = utils::listBorderRadius(int(rows.size()), i),
                                   .padding = QMargins(0, 12, 0, 12),
                                   .showDivider = i < rows.size() - 1,
                                   .context = this};
        if (row.key == u"number"_s) {
            options.onLongPress = [this] { detached(changeTable(), this); };
        }
        auto *tile = new DefaultTile(options);
        tile->setObjectName(u"info-"_s + row.key);
        tiles.append(tile);
    }
    return saleDetailCard(u"order_info"_s, tiles);
}

QWidget *ManagerMemberSaleDetail::paymentCard()
{
    QList<QWidget *> tiles;
    const qsizetype count = m_sale.payments.size();
    for (qsizetype i = 0; i < count; ++i) {
        const MemberSalePayment payment = m_sale.payments.at(i);
        auto *value = new TileTrailingText(saleMoney(payment.price));
        tiles.append(new DefaultTile({.title = payment.paymentTypeName,
                                      .subTitle = payment.date ? ExtendedDateTime::toyyyyMMddHHmmss(*payment.date) : QString(),
                                      .trailing = value,
                                      .trailingWidth = qreal(value->sizeHint().width()),
                                      .borderRadius = utils::listBorderRadius(int(count), int(i)),
                                      .onTap = [this, payment] { detached(openPayment(payment), this); },
                                      .padding = QMargins(0, 10, 0, 10),
                                      .showDivider = i < count - 1,
                                      .context = this}));
    }
    return saleDetailCard(u"payments"_s, tiles);
}

// The fiscal receipts: the amount and the bill of each; their actions come with the receipts'
// own screen.
QWidget *ManagerMemberSaleDetail::receiptCard()
{
    QList<QWidget *> tiles;
    const qsizetype count = m_sale.posapis.size();
    for (qsizetype i = 0; i < count; ++i) {
        const MemberSalePosApi &receipt = m_sale.posapis.at(i);
        auto *value = new TileTrailingText(ExtendedString::toMoney(receipt.amount) + u"₮"_s);
        tiles.append(new DefaultTile({.title = receipt.billType == u"1"_s && !receipt.lottery.isEmpty() ? receipt.lottery
                                                                                                        : receipt.billId,
                                      .subTitle = receipt.date ? ExtendedDateTime::toyyyyMMddHHmmss(*receipt.date) : QString(),
                                      .trailing = value,
                                      .trailingWidth = qreal(value->sizeHint().width()),
                                      .borderRadius = utils::listBorderRadius(int(count), int(i)),
                                      .padding = QMargins(0, 10, 0, 10),
                                      .showDivider = i < count - 1,
                                      .context = this}));
    }
    return saleDetailCard(u"ebarimt_info"_s, tiles);
}

// Paid with the sale's own branch: a sale opened from a notification or another branch's
// view is not the device's.
QCoro::Task<void> ManagerMemberSaleDetail::pay()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    const MemberSale sale = m_sale;
    const auto request = [branchId = sale.branchId] { return Branch::request(branchId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    Navigator *navigator = Navigator::root();
    if (!self || !result.status || !navigator) {
        co_return;
    }
    const Parsed<Branch> branch = dataToBranch(result);
    if (!branch) {
        co_await showInfoDialog(branch.error().message());
        co_return;
    }
    m_provider.setMemberSale(sale);
    const QVariant paid = co_await navigator->push(new PaymentWidget(*branch, true));
    if (self && paid.toString() == u"refresh"_s) {
        QTimer::singleShot(0, m_tab, &ReportTab::refresh);
    }
}

// The receipt goes to this device's kiosk printer; a device without one says so.
QCoro::Task<void> ManagerMemberSaleDetail::print()
{
    const BranchMember member = m_devices ? m_devices->currentDeviceMember() : BranchMember();
    if (member.kiosk.printerName.isEmpty()) {
        co_await showInfoDialog(Lang::get(u"no_receipt_printer"_s));
        co_return;
    }
    const auto request = [sale = m_sale, printer = member.kiosk.printerName, noVat = member.kiosk.isNoVat] {
        return LocalService::print(sale, printer, noVat);
    };
    const MyResult result = co_await showLoadingWithRequest(request);
    Q_UNUSED(result);  // a failure shows in the overlay
}

QCoro::Task<void> ManagerMemberSaleDetail::addProducts()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    const MemberSale sale = m_sale;
    Utils::setOrderType(OrderType::vip);
    Utils::setSelectedOrderType(OrderType::vip);
    co_await MemberSale::clear();
    Navigator *navigator = Navigator::root();
    if (!self || !navigator) {
        co_return;
    }
    auto *menu = new MenuWidget({.branchId = sale.branchId, .memberSaleId = sale.id, .showBackButton = true},
                                m_provider, m_devices);
    const QVariant answer = co_await navigator->push(menu);
    if (answer.toString() != u"refreshData"_s) {
        co_return;
    }
    if (Utils::appMode() == AppMode::kiosk) {
        Utils::setOrderType(OrderType::restaurant);
        Utils::setSelectedOrderType(OrderType::restaurant);
    }
    if (self) {
        m_tab->refresh();
    }
}

// Shown again once stored, so the number row reads the new table.
QCoro::Task<void> ManagerMemberSaleDetail::changeTable()
{
    if (isUser()) {
        co_return;
    }
    const QPointer<ManagerMemberSaleDetail> self(this);
    const MemberSale sale = m_sale;
    YesNoDialogOptions question;
    question.title = u"#"_s + sale.tableNo.value_or(QString());
    question.note = Lang::get(u"change_table_number"_s);
    const QString answer = co_await showYesNoDialog(question);
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    const QVariant stored = co_await saleNoChange(sale.tableNo.value_or(QString()), sale.id);
    if (self && stored.toString() == u"refresh"_s) {
        m_tab->refresh();
    }
}

QCoro::Task<void> ManagerMemberSaleDetail::openPayment(MemberSalePayment payment)
{
    if (payment.price < 0) {
        co_await returnItemDetail(saleLines::returnItems(m_sale));
    }
}
