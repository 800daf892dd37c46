/*
 * Holds one sale and derives from it the card rows, the grid entries and the requests. take
 * replaces the sale, resets the filter and the selection and emits saleChanged; changes of filter
 * or selection emit linesChanged. The signals carry no data, so a listener reads the state back
 * through the getters. The request builders send nothing themselves: they return functions that
 * hold copies of their values, so a later load does not alter a request already built. Until take
 * succeeds the sale is a placeholder, so returns and receipt requests make sense only after it.
 */
#include "widgets/manager/sales/saleDetailSession.h"

#include "components/icons/icons.h"
#include "components/lists/saleDetailRowsModel.h"
#include "core/creatingRoutes.h"
#include "core/myTextFormats.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/manager/sales/saleReceipts.h"

#include <QJsonObject>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString saleMoney(double value)
{
    return ExtendedDouble::toMoneyWithCurrency(value);
}

// The placeholder sale shown until the first load: nothing in it.
MemberSale placeholderSale()
{
    MemberSale sale;
    // With this type the order card has no address or pickup row and showsMap is false, so the
    // empty sale needs no special case.
    sale.orderType = OrderType::restaurant;
    sale.orderStatus = OrderStatus::pending;
    return sale;
}

}  // namespace

namespace saleDetail {

// The order of the appends is the order on the card. Number, type, status and the two closing
// amounts are there for every sale; the other rows are left out when they do not apply.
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
    // The full price appears only when it differs from what is to be paid: 50000 against 45000
    // gives both rows, while equal amounts would just repeat pay_amount.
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

// SaleDetailCards dereferences both coordinates on the strength of this answer, so the two
// presence checks must stay.
bool showsMap(const MemberSale &sale)
{
    return sale.orderType == OrderType::delivery && sale.pointSent && sale.latitude && sale.longitude;
}

}  // namespace saleDetail

// The provider is held by reference and must outlive the session.
SaleDetailSession::SaleDetailSession(QString id, bool isManager, QString branchId, DataProvider &provider,
                                     DeviceHub *devices, QObject *parent)
    : QObject(parent),
      m_id(std::move(id)),
      m_isManager(isManager),
      m_branchId(std::move(branchId)),
      m_provider(provider),
      m_devices(devices),
      m_sale(placeholderSale())
{
}

bool SaleDetailSession::isManagerContext() const
{
    return Utils::appMode() == AppMode::manager || m_isManager;
}

// Not the plain opposite of isManagerContext: without m_isManager, a mode that is neither user nor
// manager makes both false.
bool SaleDetailSession::isUser() const
{
    return Utils::appMode() == AppMode::user && !m_isManager;
}

// Captures a copy of the id and not the session, so the request can still run after the session is
// gone.
ResultRequest SaleDetailSession::loadRequest() const
{
    return [id = m_id] { return MemberSale::requestGet(id); };
}

QString SaleDetailSession::take(const MyResult &result)
{
    // Two layers: the outer one fails when the answer cannot be read, the inner one is empty when
    // it was read but holds no sale. Both return before m_sale is touched, so the former sale
    // stays.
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
    // Comes after the resets, so a listener calling shownLines gets the new sale with the new
    // filter and selection.
    Q_EMIT saleChanged();
    return {};
}

// The session may be destroyed while the answer is awaited. The guard is therefore tested first,
// and take, which writes members, is reached only when the session still lives and the load
// succeeded. The reason for a failure is dropped; the caller learns only false.
QCoro::Task<bool> SaleDetailSession::reload()
{
    const QPointer<SaleDetailSession> self(this);
    const MyResult loaded = co_await loadRequest()();
    co_return self && loaded.status && take(loaded).isEmpty();
}

QList<SaleDetailRow> SaleDetailSession::infoRows() const
{
    QList<SaleDetailRow> rows;
    for (const saleDetail::InfoRow &info : saleDetail::infoRows(m_sale)) {
        // The id is the key, not the translated title, so a row keeps its identity when the
        // language changes. Only the address may run over many lines, and only the number answers
        // a long press.
        rows.append({.id = info.key,
                     .title = Lang::get(info.key),
                     .value = info.value,
                     .valueLines = info.key == u"address"_s ? 100 : 1,
                     .pressable = info.key == u"number"_s});
    }
    return SaleDetailRowsModel::placed(std::move(rows));
}

QList<SaleDetailRow> SaleDetailSession::paymentRows() const
{
    QList<SaleDetailRow> rows;
    for (qsizetype i = 0; i < m_sale.payments.size(); ++i) {
        const MemberSalePayment &payment = m_sale.payments.at(i);
        // makeRow parses the number back to tell which payment was tapped: the third is
        // "payment-2". It is a position, so it holds only for the sale loaded at that time.
        rows.append({.id = u"payment-"_s + QString::number(i),
                     .title = payment.paymentTypeName,
                     .subTitle = payment.date ? ExtendedDateTime::toyyyyMMddHHmmss(*payment.date) : QString(),
                     .value = saleMoney(payment.price),
                     .tappable = true});
    }
    return SaleDetailRowsModel::placed(std::move(rows));
}

// The fiscal receipts: a good one shows its QR code, a failed one offers to take it again.
QList<SaleDetailRow> SaleDetailSession::receiptRows() const
{
    QList<SaleDetailRow> rows;
    for (qsizetype i = 0; i < m_sale.posapis.size(); ++i) {
        const MemberSalePosApi &receipt = m_sale.posapis.at(i);
        const saleReceipts::Row row = saleReceipts::row(receipt);
        rows.append({.id = u"receipt-"_s + QString::number(i),
                     .title = row.title,
                     .subTitle = row.subTitle,
                     .value = receipt.success ? row.amount : Lang::get(u"take_again"_s),
                     .icon = row.returned ? Icons::refresh : Icons::receipt,
                     .tappable = row.tappable,
                     .takeAgain = !receipt.success});
    }
    return SaleDetailRowsModel::placed(std::move(rows));
}

// Needs a receipt first; after that only the user mode without hasMaster is refused. Unlike
// isUser, this does not look at m_isManager.
bool SaleDetailSession::sendsReceipt() const
{
    return m_sale.firstPosApi() && !(Utils::appMode() == AppMode::user && !m_provider.member().hasMaster);
}

QList<SaleLineEntry> SaleDetailSession::shownLines() const
{
    const bool manager = isManagerContext();
    QList<SaleLineEntry> shown;
    for (SaleLineEntry &entry : saleLines::entries(m_sale)) {
        if (!saleReturns::shows(entry, m_filter, manager)) {
            continue;
        }
        // An entry may have no item, so that is tested before its id is read; such an entry is
        // never marked.
        entry.selected = m_isSelectionMode && entry.item && m_selectedIds.contains(entry.item->id);
        shown.append(std::move(entry));
    }
    return shown;
}

// The pointer leads into m_sale, so it must not be kept across a take. Null when no line has the
// id.
const MemberSaleItem *SaleDetailSession::line(const QString &id) const
{
    const auto found = std::find_if(m_sale.items.cbegin(), m_sale.items.cend(),
                                    [&id](const MemberSaleItem &line) { return line.id == id; });
    return found == m_sale.items.cend() ? nullptr : &*found;
}

bool SaleDetailSession::canReturn(const MemberSaleItem &line) const
{
    return saleReturns::canReturn(line, isManagerContext());
}

void SaleDetailSession::setFilter(saleReturns::Filter filter)
{
    // Set before endSelection, whose one linesChanged then announces both changes.
    m_filter = filter;
    endSelection();
}

// Walks the sale's entries and not the ids, so the order of taps does not matter and an id without
// an entry drops out. The lines are copies and survive a reload.
QList<MemberSaleItem> SaleDetailSession::selectedLines() const
{
    QList<MemberSaleItem> lines;
    for (const SaleLineEntry &entry : saleLines::entries(m_sale)) {
        if (entry.item && m_selectedIds.contains(entry.item->id)) {
            lines.append(*entry.item);
        }
    }
    return lines;
}

// Taking out the last line also leaves selection mode: with a and b chosen, toggling a leaves b,
// and toggling b then ends the mode. Adding a line does not start the mode; beginSelection does
// that.
void SaleDetailSession::toggleSelection(const QString &id)
{
    if (!m_selectedIds.removeOne(id)) {
        m_selectedIds.append(id);
    }
    if (m_selectedIds.isEmpty()) {
        m_isSelectionMode = false;
    }
    Q_EMIT linesChanged();
}

// Expects a line not yet chosen, since toggling a chosen one would take it out. The mode is set
// first so that the one signal covers both.
void SaleDetailSession::beginSelection(const QString &id)
{
    m_isSelectionMode = true;
    toggleSelection(id);
}

void SaleDetailSession::endSelection()
{
    m_isSelectionMode = false;
    m_selectedIds.clear();
    Q_EMIT linesChanged();
}

bool SaleDetailSession::selectAllReturnable()
{
    QStringList candidates;
    for (const SaleLineEntry &entry : saleLines::entries(m_sale)) {
        if (entry.item && saleReturns::isSelectAllCandidate(*entry.item, isManagerContext())) {
            candidates.append(entry.item->id);
        }
    }
    if (candidates.isEmpty()) {
        return false;
    }
    m_isSelectionMode = true;
    // Replaces what was chosen before instead of adding to it.
    m_selectedIds = candidates;
    // The unable filter gives way to able so that the chosen lines are not left behind it. The
    // member is set directly because setFilter would end the selection just made.
    if (m_filter == saleReturns::Filter::unable) {
        m_filter = saleReturns::Filter::able;
    }
    Q_EMIT linesChanged();
    return true;
}

std::optional<QString> SaleDetailSession::effectiveBranchId() const
{
    if (!m_branchId.isEmpty()) {
        return m_branchId;
    }
    if (!m_sale.branchId.isEmpty()) {
        return m_sale.branchId;
    }
    return std::nullopt;
}

QCoro::Task<MyResult> SaleDetailSession::lookUpReturn() const
{
    return creatingRoutes::settle(RequestApi::main, u"member/sale/item/return"_s, m_sale.id);
}

// A line with option lines goes as a bulk return with one head, from which returnEntries makes the
// entries; a line without them takes the single request. The quantity is passed on as given, so
// its bounds are the caller's to keep.
ResultRequest SaleDetailSession::returnRequest(const MemberSaleItem &line, int qty, const QString &note) const
{
    const std::optional<QString> branchId = effectiveBranchId();
    ResultRequest request;
    if (!saleLines::subProducts(m_sale, line).isEmpty()) {
        const QList<std::pair<MemberSaleItem, int>> heads{{line, qty}};
        request = [saleId = m_sale.id, note, entries = saleReturns::returnEntries(m_sale, heads, note), branchId] {
            return MemberSaleItem::requestReturnBulk(saleId, note, entries, branchId);
        };
    } else {
        request = [line, qty, branchId, note] { return MemberSaleItem::requestReturn(line, qty, branchId, note); };
    }
    return request;
}

std::optional<ResultRequest> SaleDetailSession::bulkReturnRequest(const QList<std::pair<MemberSaleItem, int>> &heads,
                                                                  const QString &note) const
{
    const OrderedJson entries = saleReturns::returnEntries(m_sale, heads, note);
    // Without entries there is no request at all, so the caller must test the result before
    // sending.
    if (entries.size() == 0) {
        return std::nullopt;
    }
    return [saleId = m_sale.id, note, entries, branchId = effectiveBranchId()] {
        return MemberSaleItem::requestReturnBulk(saleId, note, entries, branchId);
    };
}

// The buyer is read from the process-wide values now, not when the request runs, so a choice made
// in between does not change it.
ResultRequest SaleDetailSession::ebarimtUpdateRequest() const
{
    return [id = m_sale.id, type = enumIndex(Utils::ebarimtBillType()), name = Utils::ebarimtCustomerName(),
            no = Utils::ebarimtCustomerNo()] {
        return MemberSale::requestUpdateEbarimtInfo(id, type, name, no, QString());
    };
}

// Carries only the sale's id, not the buyer, so a changed buyer has to be stored through
// ebarimtUpdateRequest first.
ResultRequest SaleDetailSession::ebarimtTakeAgainRequest() const
{
    return [id = m_sale.id] { return MemberSale::requestEbarimtTakeAgain(id); };
}
