/*
 * Builds a list page that loads records for one branch and one date range, and fills it with stock
 * documents of one type. StockListPage owns the widgets, the range and the request slot, while the
 * subclass supplies the request, the reading of its answer and the pages to open. The list loads
 * through fetch, which takes its parameters from the provider and the range, awaits the subclass's
 * request, and ends in an error, the rows or the empty state. InvoicesPage loads the materials
 * before its first fetch, since the invoice pages it opens are handed them.
 */
#include "widgets/inventory/screens/invoicesPage.h"
#include "widgets/inventory/shared/loadFailed.h"

#include "components/widgets/stackPage.h"
#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
#include "components/screenState.h"
#include "components/widgets/emptyState.h"
#include "core/clock.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "inventory/inventoryProvider.h"
#include "localize/lang.h"
#include "widgets/inventory/screens/invoicePage.h"
#include "widgets/inventory/shared/commonMinis.h"
#include "components/unsureCreates.h"
#include "widgets/inventory/widgets/chooseBranchButton.h"
#include "widgets/inventory/widgets/iDateRangeSliver.h"
#include "widgets/inventory/widgets/stockLines.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int stockTileHeight = 64;

}  // namespace

QString stockTileSubtitle(const std::optional<QString> &note, const std::optional<QDateTime> &date)
{
    // Presence decides, not the text: a note that is an empty string gives an empty subtitle, and
    // the date is not consulted.
    if (note) {
        return *note;
    }
    if (!date) {
        return QString();
    }
    // The pattern prints no zone, so the Z is added by hand, and a time in any other spec gets no
    // suffix.
    const bool utc = date->timeSpec() == Qt::UTC;
    return date->toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s) + (utc ? u"Z"_s : QString());
}

// The clock is read once and m_end copies m_start, which relies on m_start being declared before
// m_end. The branch at this moment is kept as a fallback for fetch.
StockListPage::StockListPage(IMaster master, InventoryProvider &inventory, const QString &title,
                             const QString &newTitle, const QString &createRoute, QWidget *parent)
    : QWidget(parent), m_master(std::move(master)), m_inventory(inventory), m_startBranch(inventory.branch()),
      m_start(Clock::now()), m_end(m_start), m_requests(this)
{
    // The branch passed to the callback is ignored: redraw and fetch both read the provider, so it
    // must already hold the new branch when this runs.
    m_branchButton = new ChooseBranchButton(m_inventory.branches(), m_inventory.branch(), m_inventory,
                                            [this](IBranch) -> QCoro::Task<void> {
                                                redraw();
                                                co_await fetch(true);
                                            });
    auto *refresh = new MyIconButton({.icon = Icons::refresh, .onTap = [this] { detached(fetch(true), this); }});
    m_bar = new PageAppBar({.title = title, .actions = {m_branchButton, refresh}});
    m_range = new IDateRangeSliver(m_start.date(), m_end.date(), [this] { detached(chooseRange(), this); });
    m_list = new IconRowsView(stockTileHeight, false);
    m_list->setAccessibleName(title);
    connect(m_list->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card) { detached(openRow(card.row()), this); });
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_range);
    column->addWidget(m_list, 1);
    // Under the range: another range or branch is how an empty list is left.
    m_empty = new EmptyState;
    m_empty->hide();
    column->addWidget(m_empty, 1);
    m_state = new ScreenState(content, [this] { detached(fetch(false), this); });
    m_new = new NextButton([this] { detached(openNew(), this); }, newTitle);
    stackPage(this, m_bar, m_state, m_new);
    screen::translated(this, [this, refresh] {
        refresh->setAccessibleName(Lang::get(u"refresh"_s));
        m_empty->setText(commonMinis::emptyText());
    });
    // Only the header follows this signal; the reload for a picked branch is in the chooser's
    // callback above.
    screen::bind(this, &m_inventory, &InventoryProvider::branchChanged, [this] { redraw(); });
    unsureCreates::reloadOn(this, {createRoute}, {}, [this] { detached(fetch(false), this); });
    m_state->showLoading();
}

void StockListPage::redraw()
{
    const std::optional<IBranch> &branch = m_inventory.branch();
    m_bar->setSubTitle(branch ? branch->name.value_or(QString()) : QString());
    m_range->setRange(m_start.date(), m_end.date());
}

QCoro::Task<void> StockListPage::fetch(bool showLoading)
{
    // When the provider has no branch, the one held at construction is used; with neither,
    // branchId stays unset.
    const std::optional<IBranch> branch = m_inventory.branch() ? m_inventory.branch() : m_startBranch;
    const std::optional<QString> branchId = branch ? branch->oid : std::nullopt;
    const QPointer<StockListPage> self(this);
    const QString masterId = m_master.oid;
    // The range is copied before the wait, so a range chosen while the request is under way does
    // not alter what that request asks for.
    const QDateTime start = m_start;
    const QDateTime end = m_end;
    // The request is a virtual call on the page, so the load first checks that the page still
    // exists and otherwise answers with a failure.
    const auto load = [self, masterId, branchId, start, end]() -> QCoro::Task<MyResult> {
        if (!self) {
            co_return MyResult::error(std::nullopt);
        }
        co_return co_await self->request(masterId, branchId, start, end);
    };
    LoadingRequestOptions options;
    options.showLoading = showLoading;
    const auto request = [load, options] { return showLoadingWithRequest(load, options); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // No result means that the page is gone or a newer load took over; the state is then left
    // alone, as the newer load will set it.
    if (!result || !self) {
        co_return;
    }
    // The overlay has shown a failure it covered; the page says only that the load failed.
    if (!result->status || !show(*result)) {
        // Reached by a failed request and by an answer that show cannot read. InvoicesPage::show
        // returns before it assigns anything in the second case, so the earlier rows stay in the
        // model.
        m_state->showError(inventoryLoadFailed());
        co_return;
    }
    // show has already filled the model, so this counts the new rows. Either the list or the empty
    // state is visible, not both.
    const bool empty = m_list->rowsModel()->rowCount() == 0;
    m_list->setVisible(!empty);
    m_empty->setVisible(empty);
    m_state->showContent();
}

QCoro::Task<void> StockListPage::chooseRange()
{
    const QPointer<StockListPage> self(this);
    const std::optional<node::DateRange> range = co_await node::monthDialogBetween(std::nullopt, std::nullopt);
    if (!self) {
        co_return;
    }
    if (range) {
        m_start = range->first;
        m_end = range->second;
        redraw();
        co_await fetch(true);
        co_return;
    }
    // Without a chosen range the stored dates stay, nothing is loaded, and the header is set back
    // to them.
    redraw();
}

// Fills in the branch subtitle and the range header only; the request is launched separately by
// the subclass, as InvoicesPage does with init.
void StockListPage::start()
{
    redraw();
}

InvoicesPage::InvoicesPage(IMaster master, InvoiceType type, InventoryProvider &inventory, QWidget *parent)
    : StockListPage(std::move(master), inventory, invoiceTypeWord(type), u"Шинэ бүртгэл"_s, u"invoice"_s, parent),
      m_type(type)
{
    // The base constructor cannot reach the overrides of request and show, so loading begins here,
    // once the subclass's own members exist.
    start();
    detached(init(), this);
}

QCoro::Task<void> InvoicesPage::init()
{
    const auto request = [masterId = m_master.oid] { return IMaterial::getMaterials(masterId); };
    const std::optional<MyResult> result = co_await m_materialRequests.run(request);
    // This return also covers a page that is gone: the members used below must not be touched
    // after an empty result.
    if (!result) {
        co_return;
    }
    // A failed load of the materials leaves the pick dialogs what they know: nothing is shown.
    if (result->status) {
        if (const Parsed<QList<IMaterial>> materials = IMaterial::fromListJson(result->data)) {
            m_materials = *materials;
        }
    }
    co_await fetch(false);
}

QCoro::Task<MyResult> InvoicesPage::request(QString masterId, std::optional<QString> branchId, QDateTime start,
                                            QDateTime end) const
{
    return IInvoice::getInvoices(masterId, branchId, enumIndex(m_type), start, end);
}

bool InvoicesPage::show(const MyResult &result)
{
    Parsed<QList<IInvoice>> invoices = IInvoice::fromJsonList(result.data);
    if (!invoices) {
        return false;
    }
    // The documents and the rows are replaced together and in the same order, which lets openRow
    // use a tapped row's number as an index into m_invoices.
    m_invoices = std::move(invoices).value();
    QList<IconRow> rows;
    for (qsizetype i = 0; i < m_invoices.size(); ++i) {
        const IInvoice &invoice = m_invoices.at(i);
        // A document without an oid is identified by its position: at index 2 its row id is "2".
        rows << IconRow{.id = invoice.oid.value_or(QString::number(i)),
                        .title = invoice.code.value_or(QString()),
                        .subTitle = stockTileSubtitle(invoice.note, invoice.date)};
    }
    list()->rowsModel()->assign(rows);
    return true;
}

QCoro::Task<void> InvoicesPage::openRow(int row)
{
    if (row < 0 || row >= m_invoices.size()) {
        co_return;
    }
    const IInvoice invoice = m_invoices.at(row);
    if (Navigator *navigator = Navigator::root()) {
        // The document's own type wins; the page's type stands in when the document carries none.
        co_await navigator->push(new InvoicePage(invoice.type.value_or(m_type), m_master, m_materials, invoice, m_inventory));
    }
}

QCoro::Task<void> InvoicesPage::openNew()
{
    if (Navigator *navigator = Navigator::root()) {
        // No document is passed, so the page opens as a new entry. The list is not reloaded on
        // return: that comes through the "invoice" route given to the base constructor.
        co_await navigator->push(new InvoicePage(m_type, m_master, m_materials, std::nullopt, m_inventory));
    }
}
