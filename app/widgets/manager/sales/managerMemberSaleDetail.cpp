#include "widgets/manager/sales/managerMemberSaleDetail.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/closeLoadingDialog.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/ebarimt/ebarimtDialog.h"
#include "components/icons/icons.h"
#include "components/lists/saleLinesModel.h"
#include "components/map/mapPreview.h"
#include "components/modals/returnItemDetail.h"
#include "components/modals/saleNoChange.h"
#include "components/modals/shareSheet.h"
#include "components/primaryFill.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "core/config.h"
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
#include "widgets/common/report/reportTab.h"
#include "widgets/common/sales/salesPages.h"
#include "widgets/manager/sales/memberSaleDetailItem.h"
#include "widgets/manager/sales/memberSaleItemReturnDialog.h"
#include "widgets/manager/sales/saleReceipts.h"
#include "widgets/menu/menuOpeners.h"

#include <algorithm>

#include <QCoroTimer>
#include <QDebug>
#include <QHBoxLayout>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int saleDetailInset = 16;
// The overlay is seen before the document is built.
constexpr std::chrono::milliseconds ebarimtPrepareDelay{100};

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
    m_selectAll = new MyIconButton({.icon = Icons::tickSquare,
                                    .iconSize = 22,
                                    .padding = QMargins(12, 12, 12, 12),
                                    .onTap = [this] { selectAllReturnable(); }});
    m_selectAll->setObjectName(u"saleSelectAll"_s);
    m_takeAgain = new MyIconButton({.icon = Icons::receipt,
                                    .iconSize = 22,
                                    .padding = QMargins(12, 12, 12, 12),
                                    .onTap = [this] { detached(ebarimtRequest(), this); }});
    m_takeAgain->setObjectName(u"saleTakeAgain"_s);
    m_appBar = new PageAppBar({.actions = {m_selectAll, m_takeAgain, m_pay, m_print}});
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
    m_chips = new QWidget;
    auto *chipRow = new QHBoxLayout(m_chips);
    chipRow->setContentsMargins(saleDetailInset, 0, saleDetailInset, 8);
    chipRow->setSpacing(8);
    for (const saleReturns::Filter filter :
         {saleReturns::Filter::all, saleReturns::Filter::able, saleReturns::Filter::unable}) {
        auto *chip = new FilterChip(QString(), filter == m_filter);
        chip->setObjectName(u"filter-"_s + saleReturns::filterKey(filter));
        connect(chip, &QAbstractButton::clicked, this, [this, filter] { setFilter(filter); });
        chipRow->addWidget(chip);
        m_filterChips.append(chip);
    }
    chipRow->addStretch(1);
    rows->addWidget(m_chips);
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
    connect(tiles, &CardDelegate::tapped, this, [this](const QModelIndex &tile) { lineTapped(tile); });
    connect(tiles, &CardDelegate::longPressed, this, [this](const QModelIndex &tile) { linePressedLong(tile); });

    ReportTabLoad load;
    load.request = [this]() -> ReportTabLoad::Request {
        return [id = m_id] { return MemberSale::requestGet(id); };
    };
    load.show = [this](const MyResult &result) { return show(result); };
    m_tab = new ReportTab(content, std::move(load));
    column->addWidget(m_tab, 1);

    m_selectionBar = new QWidget;
    m_selectionBar->setObjectName(u"saleSelectionBar"_s);
    auto *bar = new QHBoxLayout(m_selectionBar);
    bar->setContentsMargins(saleDetailInset, 8, saleDetailInset, 8);
    m_selectionBar->setAutoFillBackground(true);
    QPalette barPalette = m_selectionBar->palette();
    barPalette.setColor(QPalette::Window, Theme::colors().background);
    m_selectionBar->setPalette(barPalette);
    // Made with their titles: a button made without one has no label to retitle.
    const PrimaryFill primary = primaryFill();
    m_cancelSelection = new DialogButton([this] { endSelection(); }, Lang::get(u"cancel"_s),
                                         {.backgroundColor = primary.fill, .fontColor = primary.ink});
    m_bulkReturn = new DialogButton([this] { detached(showBulkReturnDialog(), this); }, Lang::get(u"return"_s),
                                    {.backgroundColor = Theme::colors().error, .fontColor = Qt::white});
    m_bulkReturn->setObjectName(u"saleBulkReturn"_s);
    bar->setSpacing(16);
    bar->addWidget(m_cancelSelection, 1);
    bar->addWidget(m_bulkReturn, 1);
    m_selectionBar->hide();
    column->addWidget(m_selectionBar);

    screen::bind(this, &m_provider, &DataProvider::memberChanged, [this] { showActions(); });
    screen::translated(this, [this] {
        m_appBar->setTitle(Lang::get(u"sale"_s).toUpper());
        m_productsCaption->setText(Lang::get(u"product_you_ordered"_s).toUpper());
        m_pay->setAccessibleName(Lang::get(u"pay"_s));
        m_print->setAccessibleName(Lang::get(u"print"_s));
        m_selectAll->setAccessibleName(Lang::get(u"select_all"_s));
        m_takeAgain->setAccessibleName(Lang::get(u"take_again"_s));
        for (qsizetype i = 0; i < m_filterChips.size(); ++i) {
            m_filterChips.at(i)->setText(Lang::get(saleReturns::filterKey(saleReturns::Filter(i))));
        }
        m_cancelSelection->setTitle(Lang::get(u"cancel"_s));
        showLines();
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
    // A reload shows the sale as the back office has it now: every line, nothing chosen.
    m_filter = saleReturns::Filter::all;
    m_isSelectionMode = false;
    m_selectedIds.clear();
    showSale();
    return {};
}

void ManagerMemberSaleDetail::showSale()
{
    m_appBar->setSubTitle(u"#"_s + QString::number(m_sale.no));
    showActions();
    rebuildCards();
    showLines();
}

void ManagerMemberSaleDetail::showActions()
{
    m_pay->setVisible(saleLines::isOpenTableSale(m_sale));
    m_print->setVisible(Utils::appMode() != AppMode::user);
    m_selectAll->setVisible(isManagerContext());
    // Loaded without any receipt: it can be taken again from the bar.
    m_takeAgain->setVisible(!m_sale.id.isEmpty() && m_sale.posapis.isEmpty());
    m_chips->setVisible(isManagerContext());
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

// The fiscal receipts: a good one shows its QR code, a failed one offers to take it again.
QWidget *ManagerMemberSaleDetail::receiptCard()
{
    QList<QWidget *> tiles;
    const qsizetype count = m_sale.posapis.size();
    for (qsizetype i = 0; i < count; ++i) {
        const MemberSalePosApi &receipt = m_sale.posapis.at(i);
        const saleReceipts::Row row = saleReceipts::row(receipt);
        QWidget *trailing = nullptr;
        if (receipt.success) {
            trailing = new TileTrailingText(row.amount);
        } else {
            auto *again = new DialogButton([this] { detached(ebarimtRequest(), this); }, Lang::get(u"take_again"_s),
                                           {.backgroundColor = Theme::colors().error, .fontColor = Qt::white, .fontSize = 13});
            again->setObjectName(u"receiptTakeAgain"_s);
            trailing = again;
        }
        DefaultTileOptions options{.leadingType = LeadingType::icon,
                                   .icon = row.returned ? Icons::refresh : Icons::receipt,
                                   .title = row.title,
                                   .subTitle = row.subTitle,
                                   .trailing = trailing,
                                   .trailingWidth = qreal(trailing->sizeHint().width()),
                                   .borderRadius = utils::listBorderRadius(int(count), int(i)),
                                   .padding = QMargins(0, 10, 0, 10),
                                   .showDivider = i < count - 1,
                                   .context = this};
        if (row.tappable) {
            options.onTap = [this] { detached(showEbarimt(), this); };
        }
        auto *tile = new DefaultTile(options);
        tile->setObjectName(u"receipt-"_s + QString::number(i));
        tiles.append(tile);
    }
    // A member without a business reads their purchase; only a business sends receipts on.
    const bool sends = m_sale.firstPosApi()
        && !(Utils::appMode() == AppMode::user && !m_provider.member().hasMaster);
    QWidget *send = nullptr;
    if (sends) {
        auto *action = new MyIconButton({.icon = Icons::mail,
                                         .name = Lang::get(u"share"_s),
                                         .iconSize = 20,
                                         .padding = QMargins(8, 4, 8, 4),
                                         .onTap = [this] { detached(sendEbarimt(), this); }});
        action->setObjectName(u"receiptSend"_s);
        send = action;
    }
    auto *grouped = new DefaultTileGrouped({.title = Lang::get(u"ebarimt_info"_s), .action = send, .children = tiles});
    grouped->setObjectName(u"ebarimt_info"_s);
    return grouped;
}

// The receipt goes out as its A4 document, opened, printed or saved as the user chooses; the
// mail link carries its facts when there is no document or it could not go out.
QCoro::Task<void> ManagerMemberSaleDetail::sendEbarimt()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    const MemberSale sale = m_sale;
    const QString contactMail = Config::current().contactMail;
    const QPointer<LoadingDialog> overlay = showLoadingDialog(u"И-баримт бэлтгэж байна..."_s);
    co_await QCoro::sleepFor(ebarimtPrepareDelay);
    const Branch seller = saleReceipts::sellerBranch(sale, Branch::current());
    const std::optional<ShareDocument> document = saleReceipts::writeDocument(sale, seller, contactMail);
    co_await closeLoadingDialog(overlay);
    if (!self) {
        co_return;
    }
    const QString subject = saleReceipts::emailSubject(sale);
    const QString body = saleReceipts::emailBody(sale, contactMail);
    if (document) {
        const std::optional<ShareService::Action> action = co_await ShareSheet::open();
        if (!self || !action) {
            co_return;
        }
        const Parsed<bool> shared = ShareService::current().share(*action, *document, window());
        if (shared) {
            co_return;
        }
        qWarning().noquote() << u"Share error: "_s + shared.error().message();
    }
    const bool opened = co_await Utils::launchURL(saleReceipts::mailtoLink(subject, body));
    if (self && !opened) {
        co_await showInfoDialog(u"Имэйл клиент нээх боломжгүй байна."_s);
    }
}

QCoro::Task<void> ManagerMemberSaleDetail::showEbarimt()
{
    const std::optional<MemberSalePosApi> receipt = m_sale.firstPosApi();
    Navigator *navigator = Navigator::root();
    if (!receipt || !navigator) {
        co_return;
    }
    const DialogOptions options{.margins = QMargins(16, 24, 16, 24)};
    co_await navigator->pushDialog(new EbarimtQrContent(*receipt), options);
}

// The buyer is chosen again, stored on the sale, the receipt issued anew; the reloaded sale
// shows its QR code.
QCoro::Task<void> ManagerMemberSaleDetail::ebarimtRequest()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    const MemberSale sale = m_sale;
    const bool chosen = co_await ebarimtModal(sale.posApiBillType, sale.posApiCustomerNo.value_or(QString()), false,
                                              false);
    if (!self || !chosen) {
        co_return;
    }
    const auto update = [id = sale.id, type = enumIndex(Utils::ebarimtBillType()),
                         name = Utils::ebarimtCustomerName(), no = Utils::ebarimtCustomerNo()] {
        return MemberSale::requestUpdateEbarimtInfo(id, type, name, no, QString());
    };
    const LoadingRequestOptions dismissible{.isBarrierDismissible = true};
    const MyResult updated = co_await showLoadingWithRequest(update, dismissible);
    if (!self || !updated.status) {
        co_return;
    }
    const auto takeAgain = [id = sale.id] { return MemberSale::requestEbarimtTakeAgain(id); };
    const MyResult taken = co_await showLoadingWithRequest(takeAgain);
    if (!self || !taken.status) {
        co_return;
    }
    const MyResult loaded = co_await MemberSale::requestGet(m_id);
    if (!self) {
        co_return;
    }
    if (loaded.status && show(loaded).isEmpty() && m_sale.firstPosApi()) {
        co_await showEbarimt();
    }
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
    const QVariant paid = co_await navigator->push(makePaymentPage(*branch, true));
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
    QWidget *menu = makeMenuPage({.branchId = sale.branchId, .memberSaleId = sale.id, .showBackButton = true},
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

bool ManagerMemberSaleDetail::canReturn(const MemberSaleItem &line) const
{
    return saleReturns::canReturn(line, isManagerContext());
}

std::optional<QString> ManagerMemberSaleDetail::effectiveBranchId() const
{
    if (!m_branchId.isEmpty()) {
        return m_branchId;
    }
    if (!m_sale.branchId.isEmpty()) {
        return m_sale.branchId;
    }
    return std::nullopt;
}

FilterChip *ManagerMemberSaleDetail::filterChip(saleReturns::Filter filter) const
{
    return m_filterChips.value(qsizetype(filter));
}

// The grid shows the entries the filter lets through, the chosen ones marked; the chips and
// the selection bar follow.
void ManagerMemberSaleDetail::showLines()
{
    const bool manager = isManagerContext();
    QList<SaleLineEntry> shown;
    for (SaleLineEntry &entry : saleLines::entries(m_sale)) {
        if (!saleReturns::shows(entry, m_filter, manager)) {
            continue;
        }
        entry.selected = m_isSelectionMode && entry.item && m_selectedIds.contains(entry.item->id);
        shown.append(std::move(entry));
    }
    m_lines->assign(std::move(shown));
    for (qsizetype i = 0; i < m_filterChips.size(); ++i) {
        m_filterChips.at(i)->setChecked(saleReturns::Filter(i) == m_filter);
    }
    m_selectionBar->setVisible(m_isSelectionMode);
    m_bulkReturn->setTitle(Lang::get(u"return"_s) + u" ("_s + QString::number(m_selectedIds.size()) + u')');
}

const MemberSaleItem *ManagerMemberSaleDetail::lineOf(const QModelIndex &tile) const
{
    const QString id = tile.data(SaleLinesModel::IdRole).toString();
    for (const MemberSaleItem &line : m_sale.items) {
        if (line.id == id) {
            return &line;
        }
    }
    return nullptr;
}

void ManagerMemberSaleDetail::lineTapped(const QModelIndex &tile)
{
    if (tile.data(SaleLinesModel::PlaceholderRole).toBool()) {
        detached(addProducts(), this);
        return;
    }
    const MemberSaleItem *line = lineOf(tile);
    if (!line || !canReturn(*line)) {
        return;
    }
    if (m_isSelectionMode) {
        toggleSelection(line->id);
    } else {
        detached(returnLine(*line), this);
    }
}

void ManagerMemberSaleDetail::linePressedLong(const QModelIndex &tile)
{
    const MemberSaleItem *line = lineOf(tile);
    if (m_isSelectionMode || !line || !canReturn(*line)) {
        return;
    }
    m_isSelectionMode = true;
    toggleSelection(line->id);
}

void ManagerMemberSaleDetail::setFilter(saleReturns::Filter filter)
{
    m_filter = filter;
    endSelection();
}

void ManagerMemberSaleDetail::toggleSelection(const QString &id)
{
    if (!m_selectedIds.removeOne(id)) {
        m_selectedIds.append(id);
    }
    if (m_selectedIds.isEmpty()) {
        m_isSelectionMode = false;
    }
    showLines();
}

void ManagerMemberSaleDetail::endSelection()
{
    m_isSelectionMode = false;
    m_selectedIds.clear();
    showLines();
}

void ManagerMemberSaleDetail::selectAllReturnable()
{
    QStringList candidates;
    for (const SaleLineEntry &entry : saleLines::entries(m_sale)) {
        if (entry.item && saleReturns::isSelectAllCandidate(*entry.item, isManagerContext())) {
            candidates.append(entry.item->id);
        }
    }
    if (candidates.isEmpty()) {
        detached(showInfoDialog(Lang::get(u"no_items_available_for_return"_s)), this);
        return;
    }
    m_isSelectionMode = true;
    m_selectedIds = candidates;
    if (m_filter == saleReturns::Filter::unable) {
        m_filter = saleReturns::Filter::able;
    }
    showLines();
}

// Any line whose returned quantity differs from what the detail shows: a return went through.
CreateGuard ManagerMemberSaleDetail::returnGuard() const
{
    const QString saleId = m_sale.id;
    const auto find = [shown = m_sale](const MyResult &result) -> std::optional<QJsonValue> {
        const Parsed<std::optional<MemberSale>> sale = dataToMemberSale(result);
        if (!sale || !*sale) {
            return std::nullopt;
        }
        for (const MemberSaleItem &line : (*sale)->items) {
            const auto before = std::find_if(shown.items.cbegin(), shown.items.cend(),
                                             [&line](const MemberSaleItem &old) { return old.id == line.id; });
            if (before == shown.items.cend() || before->returnedQty != line.returnedQty) {
                return result.data;
            }
        }
        return std::nullopt;
    };
    return {u"member/sale/item/return/"_s + saleId,
            {.load = [saleId] { return MemberSale::requestGet(saleId); }, .find = find}};
}

QCoro::Task<bool> ManagerMemberSaleDetail::returnAlreadyMade()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    const CreateGuard guard = returnGuard();
    if (!createMayHaveLanded(guard.kind)) {
        co_return false;
    }
    const auto look = [guard] { return lookUpCreated(guard.kind, guard.lookUp); };
    const MyResult found = co_await showLoadingWithRequest(look);
    if (!self) {
        co_return true;
    }
    if (found.hasData()) {
        refresh();
    }
    // A look-up that failed offers nothing either: the overlay tells why.
    co_return !found.status || found.hasData();
}

// A head with option lines goes back with them, in one request of several entries.
QCoro::Task<void> ManagerMemberSaleDetail::returnLine(MemberSaleItem line)
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    const bool made = co_await returnAlreadyMade();
    if (made || !self) {
        co_return;
    }
    const QString codeHash = Config::current().returnCodeHash;
    const std::optional<ItemReturnAnswer> answer =
        co_await showItemReturnDialog(line.itemName, saleReturns::returnableQty(line), codeHash);
    if (!self || !answer) {
        co_return;
    }
    const MemberSale sale = m_sale;
    const std::optional<QString> branchId = effectiveBranchId();
    const int qty = answer->qty;
    const QString note = answer->note;
    std::function<QCoro::Task<MyResult>()> request;
    if (!saleLines::subProducts(sale, line).isEmpty()) {
        const QList<std::pair<MemberSaleItem, int>> heads{{line, qty}};
        request = [saleId = sale.id, note, entries = saleReturns::returnEntries(sale, heads, note), branchId] {
            return MemberSaleItem::requestReturnBulk(saleId, note, entries, branchId);
        };
    } else {
        request = [line, qty, branchId, note] { return MemberSaleItem::requestReturn(line, qty, branchId, note); };
    }
    const CreateGuard guard = returnGuard();
    request = createOnce(guard.kind, request, guard.lookUp);
    const MyResult result = co_await showLoadingWithRequest(request);
    Q_UNUSED(result);  // a failure shows in the overlay; the reload shows what the back office kept
    if (self) {
        refresh();
    }
}

QCoro::Task<void> ManagerMemberSaleDetail::showBulkReturnDialog()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    const bool made = co_await returnAlreadyMade();
    if (made || !self) {
        co_return;
    }
    QList<MemberSaleItem> lines;
    for (const SaleLineEntry &entry : saleLines::entries(m_sale)) {
        if (entry.item && m_selectedIds.contains(entry.item->id)) {
            lines.append(*entry.item);
        }
    }
    if (lines.isEmpty()) {
        co_return;
    }
    const QString codeHash = Config::current().returnCodeHash;
    const std::optional<BulkReturnAnswer> answer = co_await ::showBulkReturnDialog(lines, codeHash);
    if (!self || !answer) {
        co_return;
    }
    QList<std::pair<MemberSaleItem, int>> heads;
    for (const MemberSaleItem &line : std::as_const(lines)) {
        heads.append({line, answer->quantities.value(line.id, 0)});
    }
    const MemberSale sale = m_sale;
    const QString note = answer->note;
    const OrderedJson entries = saleReturns::returnEntries(sale, heads, note);
    if (entries.size() > 0) {
        const CreateGuard guard = returnGuard();
        const CreateRequest request = createOnce(guard.kind, [saleId = sale.id, note, entries, branchId = effectiveBranchId()] {
            return MemberSaleItem::requestReturnBulk(saleId, note, entries, branchId);
        }, guard.lookUp);
        const MyResult result = co_await showLoadingWithRequest(request);
        Q_UNUSED(result);  // a failure shows in the overlay
    }
    if (self) {
        refresh();
        endSelection();
    }
}
