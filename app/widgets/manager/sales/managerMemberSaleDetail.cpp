/*
 * Shows one sale as cards of facts and payments above a grid of its lines, with the actions on it:
 * pay, print, receipt, table change and returns. The sale, the filter and the selection live in
 * SaleDetailSession, which also builds most of the requests. A gesture either changes the session
 * or starts a coroutine, and the page draws itself again from the session on saleChanged and
 * linesChanged. Dialogs and requests can outlast the page, so a coroutine that touches it after a
 * wait holds a QPointer and tests it first.
 */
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
#include "components/modals/returnItemDetail.h"
#include "components/modals/saleNoChange.h"
#include "components/modals/shareSheet.h"
#include "components/primaryFill.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/creatingRoutes.h"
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
#include "widgets/manager/sales/saleDetailCards.h"
#include "widgets/manager/sales/saleReceipts.h"
#include "widgets/menu/menuOpeners.h"

#include <algorithm>

#include <QCoroTimer>
#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Side inset shared by the caption, the chips, the grid and the selection bar. The grid's size
// lambdas add it back on both sides, so a change here also shifts the tile size they pick.
constexpr int saleDetailInset = 16;
// The overlay is seen before the document is built.
constexpr std::chrono::milliseconds ebarimtPrepareDelay{100};

}  // namespace

// The session is a child of the page and goes with it, so it can't be used once the page is gone.
// devices may be null, as print() allows for.
ManagerMemberSaleDetail::ManagerMemberSaleDetail(QString id, bool isManager, QString branchId, DataProvider &provider,
                                                 DeviceHub *devices, QWidget *parent)
    : QWidget(parent),
      m_session(new SaleDetailSession(std::move(id), isManager, std::move(branchId), provider, devices, this))
{
    setObjectName(u"managerMemberSaleDetail"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // All four bar buttons are built whatever the sale or role, and showActions() decides which
    // are seen. Handlers that have to wait are coroutines started through detached() with the page
    // as their context.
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
    m_cards = new SaleDetailCards(*m_session);
    rows->addWidget(m_cards);
    connect(m_cards, &SaleDetailCards::numberPressedLong, this, [this] { detached(changeTable(), this); });
    // value() gives a default-made payment for an index past the end, where at() would be out of
    // range. The payment is handed on as a copy.
    connect(m_cards, &SaleDetailCards::paymentTapped, this, [this](int index) {
        detached(openPayment(m_session->sale().payments.value(index)), this);
    });
    connect(m_cards, &SaleDetailCards::receiptTapped, this, [this] { detached(showEbarimt(), this); });
    connect(m_cards, &SaleDetailCards::takeAgainTapped, this, [this] { detached(ebarimtRequest(), this); });
    connect(m_cards, &SaleDetailCards::sendTapped, this, [this] { detached(sendEbarimt(), this); });
    m_productsCaption = new MyText(QString(), {.fontWeight = QFont::Medium, .fontSize = 12, .lineHeight = 32});
    auto *caption = new QVBoxLayout;
    caption->setContentsMargins(saleDetailInset + 4, 16, saleDetailInset, 0);
    caption->addWidget(m_productsCaption);
    rows->addLayout(caption);
    m_chips = new QWidget;
    auto *chipRow = new QHBoxLayout(m_chips);
    chipRow->setContentsMargins(saleDetailInset, 0, saleDetailInset, 8);
    chipRow->setSpacing(8);
    // The order of this list must match the enum's values: showLines() and the translation code
    // turn a chip's position into a Filter by a cast, and filterChip() goes the other way.
    for (const saleReturns::Filter filter :
         {saleReturns::Filter::all, saleReturns::Filter::able, saleReturns::Filter::unable}) {
        auto *chip = new FilterChip(QString(), filter == m_session->filter());
        chip->setObjectName(u"filter-"_s + saleReturns::filterKey(filter));
        connect(chip, &QAbstractButton::clicked, this, [this, filter] { setFilter(filter); });
        chipRow->addWidget(chip);
        m_filterChips.append(chip);
    }
    chipRow->addStretch(1);
    rows->addWidget(m_chips);
    m_lines = new SaleLinesModel(this);
    auto *tiles = new MemberSaleDetailItem;
    // Both lambdas read sizes at layout time. The second goes through m_grid, which this very
    // statement assigns, so it must not be called before the constructor of the list has returned.
    m_grid = new SalesCardList(
        tiles, [this](int width) { return SaleTileSize::forWidth(width + 2 * saleDetailInset).perRow(); },
        [this](int cellWidth) {
            // The tile size is picked as in the lambda above, from a width with both insets added,
            // so that the tiles per row and their height follow the same SaleTileSize.
            const SaleTileSize size = SaleTileSize::forWidth(m_grid->width() + 2 * saleDetailInset);
            // The cell includes the gap, so the gap is taken off before scaling and put back
            // after. With a gap of 10, a cell 210 wide and a size of 4 columns by 3 rows, the
            // height is 200 * 3 / 4 + 10 = 160.
            return int((cellWidth - MemberSaleDetailItem::gap) * size.rows / double(size.columns))
                + MemberSaleDetailItem::gap;
        });
    m_grid->setModel(m_lines);
    auto *grid = new QVBoxLayout;
    // Half a gap is taken off each side because the cells carry the gap themselves; with the full
    // inset the tiles would stand further in than the chips above.
    grid->setContentsMargins(saleDetailInset - MemberSaleDetailItem::gap / 2, 0,
                             saleDetailInset - MemberSaleDetailItem::gap / 2, 0);
    grid->addWidget(m_grid);
    rows->addLayout(grid);
    rows->addStretch();
    connect(tiles, &CardDelegate::tapped, this, [this](const QModelIndex &tile) { lineTapped(tile); });
    connect(tiles, &CardDelegate::longPressed, this, [this](const QModelIndex &tile) { linePressedLong(tile); });

    // Every load takes this path, the first one and each refresh(): the tab asks the session for a
    // request and hands the result back to take(), whose answer it gets in return.
    ReportTabLoad load;
    load.request = [this]() -> ReportTabLoad::Request { return m_session->loadRequest(); };
    load.show = [this](const MyResult &result) { return m_session->take(result); };
    m_tab = new ReportTab(content, std::move(load));
    column->addWidget(m_tab, 1);

    // The bar stands in the outer column under the tab, not in the tab's content, and stays hidden
    // until showLines() finds the session in selection mode.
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

    // saleChanged redraws the whole page, lines included, while linesChanged redraws just the
    // grid, the chips' marks and the selection bar. A change of member touches only which actions
    // are offered.
    connect(m_session, &SaleDetailSession::saleChanged, this, [this] { showSale(); });
    connect(m_session, &SaleDetailSession::linesChanged, this, [this] { showLines(); });
    screen::bind(this, &m_session->provider(), &DataProvider::memberChanged, [this] { showActions(); });
    // The caption and the chips are made with empty text and get their words here. The return
    // button is not retitled directly, since its title carries a count that showLines() writes.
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
        m_cards->retranslate();
        m_cards->showSale();
    });
    // Draws the page once from the session as it stands, before the load below has brought
    // anything.
    showSale();
    // After the first frame.
    QTimer::singleShot(0, m_tab, &ReportTab::refresh);
}

bool ManagerMemberSaleDetail::isManagerContext() const
{
    return m_session->isManagerContext();
}

bool ManagerMemberSaleDetail::isUser() const
{
    return m_session->isUser();
}

MapPreview *ManagerMemberSaleDetail::mapPreview() const
{
    return m_cards->mapPreview();
}

QWidget *ManagerMemberSaleDetail::factsCard() const
{
    return m_cards->factsCard();
}

QWidget *ManagerMemberSaleDetail::paymentsCard() const
{
    return m_cards->paymentsCard();
}

// Goes through the tab, not straight to the session, so a reload follows the same path as the
// first load.
void ManagerMemberSaleDetail::refresh()
{
    m_tab->refresh();
}

// The full redraw. showLines() is part of it because the grid, too, is drawn from the session.
void ManagerMemberSaleDetail::showSale()
{
    m_appBar->setSubTitle(u"#"_s + QString::number(sale().no));
    showActions();
    m_cards->showSale();
    showLines();
}

// Runs with each showSale() and whenever the member changes. Paying is offered for an open table
// sale, printing in every mode but the user's, and selecting and filtering in the manager's
// context alone.
void ManagerMemberSaleDetail::showActions()
{
    m_pay->setVisible(saleLines::isOpenTableSale(sale()));
    m_print->setVisible(Utils::appMode() != AppMode::user);
    m_selectAll->setVisible(isManagerContext());
    // Loaded without any receipt: it can be taken again from the bar.
    m_takeAgain->setVisible(!sale().id.isEmpty() && sale().posapis.isEmpty());
    m_chips->setVisible(isManagerContext());
}

// The receipt goes out as its A4 document, opened, printed or saved as the user chooses; the
// mail link carries its facts when there is no document or it could not go out.
QCoro::Task<void> ManagerMemberSaleDetail::sendEbarimt()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    // A copy, so the document and the mail are written from the same sale even if the page reloads
    // during the waits below.
    const MemberSale sale = m_session->sale();
    const QString contactMail = Config::current().contactMail;
    const QPointer<LoadingDialog> overlay = showLoadingDialog(u"И-баримт бэлтгэж байна..."_s);
    co_await QCoro::sleepFor(ebarimtPrepareDelay);
    const Branch seller = saleReceipts::sellerBranch(sale, Branch::current());
    const std::optional<ShareDocument> document = saleReceipts::writeDocument(sale, seller, contactMail);
    // The overlay is closed before the page is tested, so it does not stay up when the page has
    // gone in the meantime.
    co_await closeLoadingDialog(overlay);
    if (!self) {
        co_return;
    }
    const QString subject = saleReceipts::emailSubject(sale);
    const QString body = saleReceipts::emailBody(sale, contactMail);
    if (document) {
        const std::optional<ShareService::Action> action = co_await ShareSheet::open();
        // Closing the sheet without a choice ends the whole action; it does not fall back to the
        // mail link.
        if (!self || !action) {
            co_return;
        }
        const Parsed<bool> shared = ShareService::current().share(*action, *document, window());
        // Success ends here. A failed share is logged and falls through to the mail link, the same
        // way as a sale for which no document could be written.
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
    // The receipt is copied out of the sale, and the dialog content is made only once both a
    // receipt and a navigator are there, so no widget is built with nobody to take it.
    const std::optional<MemberSalePosApi> receipt = sale().firstPosApi();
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
    // The sale as it was when the dialog opened supplies the buyer type and number to start from;
    // a missing number goes in as empty text.
    const MemberSale sale = m_session->sale();
    const bool chosen = co_await ebarimtModal(sale.posApiBillType, sale.posApiCustomerNo.value_or(QString()), false,
                                              false);
    if (!self || !chosen) {
        co_return;
    }
    // The dialog's answer says only whether a buyer was chosen. The choice is not passed on from
    // here: the session builds the request on its own, so this must come after the dialog.
    const ResultRequest update = m_session->ebarimtUpdateRequest();
    const LoadingRequestOptions dismissible{.isBarrierDismissible = true};
    const MyResult updated = co_await showLoadingWithRequest(update, dismissible);
    if (!self || !updated.status) {
        co_return;
    }
    // The receipt is asked for only after the update has succeeded, or it could be issued for the
    // previous buyer.
    const ResultRequest takeAgain = m_session->ebarimtTakeAgainRequest();
    const MyResult taken = co_await showLoadingWithRequest(takeAgain);
    if (!self || !taken.status) {
        co_return;
    }
    // The new receipt is not taken from the answer but from the reloaded sale. If the reload is
    // not shown, or the sale still has no receipt, no QR dialog opens.
    const bool shown = co_await m_session->reload();
    if (self && shown && m_session->sale().firstPosApi()) {
        co_await showEbarimt();
    }
}

// Paid with the sale's own branch: a sale opened from a notification or another branch's
// view is not the device's.
QCoro::Task<void> ManagerMemberSaleDetail::pay()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    // Copied before the wait, so the branch that is asked for and the sale that is paid belong
    // together.
    const MemberSale sale = m_session->sale();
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
    // The payment page is given the branch but not the sale, so the sale has to be in the provider
    // before the page is made.
    m_session->provider().setMemberSale(sale);
    const QVariant paid = co_await navigator->push(makePaymentPage(*branch, true));
    // The payment page answers "refresh" when the sale should be loaded again; any other answer
    // leaves the page as it is. The reload is queued on the tab, so it is dropped if the tab is
    // destroyed first.
    if (self && paid.toString() == u"refresh"_s) {
        QTimer::singleShot(0, m_tab, &ReportTab::refresh);
    }
}

// The receipt goes to this device's kiosk printer; a device without one says so.
QCoro::Task<void> ManagerMemberSaleDetail::print()
{
    // Without a device hub a default member stands in, and its empty printer name leads to the
    // same message as a device with no printer.
    DeviceHub *devices = m_session->devices();
    const BranchMember member = devices ? devices->currentDeviceMember() : BranchMember();
    if (member.kiosk.printerName.isEmpty()) {
        co_await showInfoDialog(Lang::get(u"no_receipt_printer"_s));
        co_return;
    }
    // The sale, the printer name and the VAT setting are captured by value, so the request does
    // not reach back into the page or the hub.
    const auto request = [sale = m_session->sale(), printer = member.kiosk.printerName, noVat = member.kiosk.isNoVat] {
        return LocalService::print(sale, printer, noVat);
    };
    const MyResult result = co_await showLoadingWithRequest(request);
    Q_UNUSED(result);  // a failure shows in the overlay
}

QCoro::Task<void> ManagerMemberSaleDetail::addProducts()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    const MemberSale sale = m_session->sale();
    // The order type is app-wide state and is set before the menu page is made.
    Utils::setOrderType(OrderType::vip);
    Utils::setSelectedOrderType(OrderType::vip);
    co_await MemberSale::clear();
    Navigator *navigator = Navigator::root();
    if (!self || !navigator) {
        co_return;
    }
    QWidget *menu = makeMenuPage({.branchId = sale.branchId, .memberSaleId = sale.id, .showBackButton = true},
                                 m_session->provider(), m_session->devices());
    const QVariant answer = co_await navigator->push(menu);
    // The menu answers "refreshData", whereas the payment page and the table change answer
    // "refresh"; the two words are not interchangeable.
    if (answer.toString() != u"refreshData"_s) {
        co_return;
    }
    // A kiosk goes back to restaurant orders once products were added. This is done before self is
    // tested because it concerns the app and not this page.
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
    // The long press reaches this for everyone, so the user is turned away here and not at the
    // connection.
    if (isUser()) {
        co_return;
    }
    const QPointer<ManagerMemberSaleDetail> self(this);
    const MemberSale sale = m_session->sale();
    YesNoDialogOptions question;
    question.title = u"#"_s + sale.tableNo.value_or(QString());
    question.note = Lang::get(u"change_table_number"_s);
    // Only an explicit "yes" goes on; closing the question gives some other answer and changes
    // nothing.
    const QString answer = co_await showYesNoDialog(question);
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    const QVariant stored = co_await saleNoChange(sale.tableNo.value_or(QString()), sale.id);
    if (self && stored.toString() == u"refresh"_s) {
        m_tab->refresh();
    }
}

// Takes the payment by value, since a reload may replace the sale's list while the dialog is open.
// Only a negative price, money given back, opens the returned items: -5000 does, 5000 does
// nothing.
QCoro::Task<void> ManagerMemberSaleDetail::openPayment(MemberSalePayment payment)
{
    if (payment.price < 0) {
        co_await returnItemDetail(saleLines::returnItems(sale()));
    }
}

bool ManagerMemberSaleDetail::canReturn(const MemberSaleItem &line) const
{
    return m_session->canReturn(line);
}

std::optional<QString> ManagerMemberSaleDetail::effectiveBranchId() const
{
    return m_session->effectiveBranchId();
}

// Gives null for a filter without a chip, as value() does for a position past the end.
FilterChip *ManagerMemberSaleDetail::filterChip(saleReturns::Filter filter) const
{
    return m_filterChips.value(qsizetype(filter));
}

// The grid shows the entries the filter lets through, the chosen ones marked; the chips and
// the selection bar follow.
void ManagerMemberSaleDetail::showLines()
{
    // The session has already applied the filter and marked the chosen lines, so the model only
    // takes over the list.
    m_lines->assign(m_session->shownLines());
    for (qsizetype i = 0; i < m_filterChips.size(); ++i) {
        m_filterChips.at(i)->setChecked(saleReturns::Filter(i) == m_session->filter());
    }
    m_selectionBar->setVisible(m_session->isSelectionMode());
    // The count is of the chosen ids in the session, not of the lines in the grid: three chosen
    // give the translated word followed by "(3)".
    m_bulkReturn->setTitle(Lang::get(u"return"_s) + u" ("_s + QString::number(m_session->selectedIds().size()) + u')');
}

// Finds the line through the id the tile carries, not through its row, because a filtered grid has
// other positions than the sale. Null when the session has no such line. The pointer is into the
// session, so copy the line before any wait.
const MemberSaleItem *ManagerMemberSaleDetail::lineOf(const QModelIndex &tile) const
{
    return m_session->line(tile.data(SaleLinesModel::IdRole).toString());
}

void ManagerMemberSaleDetail::lineTapped(const QModelIndex &tile)
{
    // The placeholder tile is no line of the sale and would be dropped by the check below, so it
    // is handled first: it opens the menu to add products.
    if (tile.data(SaleLinesModel::PlaceholderRole).toBool()) {
        detached(addProducts(), this);
        return;
    }
    const MemberSaleItem *line = lineOf(tile);
    if (!line || !canReturn(*line)) {
        return;
    }
    // The same tap has two meanings: in selection mode it adds or removes the line, otherwise it
    // starts the return of that one line.
    if (m_session->isSelectionMode()) {
        toggleSelection(line->id);
    } else {
        detached(returnLine(*line), this);
    }
}

// Starts selection mode with the pressed line already chosen. Once in that mode a long press does
// nothing, so it can't begin the selection anew and lose the lines picked so far.
void ManagerMemberSaleDetail::linePressedLong(const QModelIndex &tile)
{
    const MemberSaleItem *line = lineOf(tile);
    if (m_session->isSelectionMode() || !line || !canReturn(*line)) {
        return;
    }
    m_session->beginSelection(line->id);
}

// Only the session is changed here, as in the two methods below; the page redraws when the session
// signals.
void ManagerMemberSaleDetail::setFilter(saleReturns::Filter filter)
{
    m_session->setFilter(filter);
}

void ManagerMemberSaleDetail::toggleSelection(const QString &id)
{
    m_session->toggleSelection(id);
}

void ManagerMemberSaleDetail::endSelection()
{
    m_session->endSelection();
}

void ManagerMemberSaleDetail::selectAllReturnable()
{
    // False means there was nothing to choose, and a notice says so, since the page itself would
    // show no change.
    if (!m_session->selectAllReturnable()) {
        detached(showInfoDialog(Lang::get(u"no_items_available_for_return"_s)), this);
    }
}

// Guards against returning the same goods twice. True tells the caller to stop: an earlier return
// was found, the look-up failed, or the page is gone. False lets it go on: no return was in doubt,
// or the look-up succeeded with an empty list.
QCoro::Task<bool> ManagerMemberSaleDetail::returnAlreadyMade()
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    if (!creatingRoutes::mayHaveLanded(u"member/sale/item/return"_s, m_session->sale().id)) {
        co_return false;
    }
    const auto look = [session = m_session] { return session->lookUpReturn(); };
    const MyResult found = co_await showLoadingWithRequest(look);
    if (!self) {
        co_return true;
    }
    // A failed look-up can also yield an empty array, so this alone does not prove that nothing
    // landed; the status is weighed in the answer below.
    const bool landed = !found.data.toArray().isEmpty();
    if (landed) {
        refresh();
    }
    // A look-up that failed offers nothing either: the overlay tells why.
    co_return !found.status || landed;
}

// Takes the line by value, because the look-up can reload the sale and the pointer the tap handler
// had may then no longer hold.
QCoro::Task<void> ManagerMemberSaleDetail::returnLine(MemberSaleItem line)
{
    const QPointer<ManagerMemberSaleDetail> self(this);
    const bool made = co_await returnAlreadyMade();
    if (made || !self) {
        co_return;
    }
    const QString codeHash = Config::current().returnCodeHash;
    // The dialog is given the quantity that can still be returned, not the quantity sold.
    const std::optional<ItemReturnAnswer> answer =
        co_await showItemReturnDialog(line.itemName, saleReturns::returnableQty(line), codeHash);
    if (!self || !answer) {
        co_return;
    }
    const ResultRequest request = m_session->returnRequest(line, answer->qty, answer->note);
    const MyResult result = co_await showLoadingWithRequest(request);
    Q_UNUSED(result);  // a failure shows in the overlay; the reload shows what the back office kept
    // Reloads whether or not the return succeeded, so the page does not go on showing quantities
    // from before the request.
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
    // Read after the look-up and copied, so the dialog and the request work on the same lines even
    // if the selection changes meanwhile.
    const QList<MemberSaleItem> lines = m_session->selectedLines();
    if (lines.isEmpty()) {
        co_return;
    }
    const QString codeHash = Config::current().returnCodeHash;
    // The leading :: picks the free function; without it the name would mean this method itself.
    const std::optional<BulkReturnAnswer> answer = co_await ::showBulkReturnDialog(lines, codeHash);
    // Cancelling leaves the selection as it was, so the user can change it and try again.
    if (!self || !answer) {
        co_return;
    }
    QList<std::pair<MemberSaleItem, int>> heads;
    for (const MemberSaleItem &line : lines) {
        // A line missing from the answer goes in with 0: for lines A and B and an answer that
        // names only A with 2, the pairs are (A, 2) and (B, 0).
        heads.append({line, answer->quantities.value(line.id, 0)});
    }
    // The session may give no request at all. Nothing is sent then, but the page still reloads and
    // leaves selection mode.
    const std::optional<ResultRequest> request = m_session->bulkReturnRequest(heads, answer->note);
    if (request) {
        const MyResult result = co_await showLoadingWithRequest(*request);
        Q_UNUSED(result);  // a failure shows in the overlay
    }
    if (self) {
        refresh();
        endSelection();
    }
}
