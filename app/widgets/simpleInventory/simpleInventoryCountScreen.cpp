/*
 * Runs a stock take over two stacked pages, the product picker and then the count entry. Taps on
 * products build m_chosen; startCount() creates the count, finds it in the branch's list, stores
 * it in m_count and turns the page. From there a tapped row leads through enterLine() to
 * updateItem(), which changes the line locally before sending it. m_lineUpdates and m_failed
 * record how those requests stand, and finalizeWhenSaved() reads both before it asks for the
 * finish. The coroutines hold a QPointer to the screen and check it after each wait.
 */
#include "widgets/simpleInventory/simpleInventoryCountScreen.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/lists/stockLists.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/checkBoxIcon.h"
#include "components/widgets/myText.h"
#include "components/screen.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "widgets/simpleInventory/countLines.h"
#include "widgets/simpleInventory/stockScreens.h"

#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor finishColor(0xF4, 0x84, 0x1A);

// A page of rows (scrolling, or a list that scrolls itself) above its button.
QWidget *pageWith(QWidget *rows, QWidget *button, bool scrolls = true)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(16);
    column->addWidget(scrolls ? stockScreens::scrolling(rows) : rows, 1);
    auto *buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(16, 0, 16, 0);
    buttonRow->addWidget(button);
    column->addLayout(buttonRow);
    return page;
}

}  // namespace

SimpleInventoryCountScreen::SimpleInventoryCountScreen(Branch branch, QList<SimpleInventoryBalanceItem> balances,
                                                       QWidget *parent)
    : QWidget(parent), m_branch(std::move(branch)), m_balances(std::move(balances))
{
    setObjectName(u"simpleInventoryCountScreen"_s);
    m_bar = new PageAppBar();
    auto *pages = new QWidget;
    m_pages = new QStackedLayout(pages);
    // The order fixes the indexes: the picker is 0 and the count entry 1, the page startCount()
    // switches to.
    m_pages->addWidget(buildPicker());
    m_pages->addWidget(buildCountEntry());
    stockScreens::barOverBody(this, m_bar, pages);
    // Comes last because retranslate() dereferences the buttons and the list that the two builders
    // create.
    screen::translated(this, [this] { retranslate(); });
}

// Built anew on each call, so the field name in it follows the current language.
typedNumber::Rule SimpleInventoryCountScreen::countRule()
{
    return typedNumber::Rule::measure(Lang::get(u"qty"_s));
}

std::optional<double> SimpleInventoryCountScreen::readCount(const QString &text)
{
    return typedNumber::read(text, countRule()).value;
}

QWidget *SimpleInventoryCountScreen::buildPicker()
{
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);
    for (const SimpleInventoryBalanceItem &balance : std::as_const(m_balances)) {
        const QString productId = balance.productId;
        auto *check = new CheckBoxIcon(false);
        column->addWidget(new DefaultTile({.leadingType = LeadingType::icon,
                                           .icon = Icons::inventory,
                                           .title = balance.productName,
                                           .trailing = check,
                                           .trailingWidth = CheckBoxIcon::iconSize + 16,
                                           .onTap = [this, productId] { toggle(productId); },
                                           .padding = QMargins(0, 8, 0, 8),
                                           .leadingSize = 40}));
        // Keeps each box with its product id, since toggle() sets the ticks from m_chosen rather
        // than from the box that was tapped.
        m_checks.append({productId, check});
    }
    column->addStretch();
    m_start = new NextButton([this] { detached(startCount(), this); }, QString());
    m_start->setActive(false);
    return pageWith(rows, m_start);
}

QWidget *SimpleInventoryCountScreen::buildCountEntry()
{
    m_lines = new CountLinesModel(this);
    m_lineList = new StockCardList(new CountLineCard);
    m_lineList->setModel(m_lines);
    // The line's id is read at the tap and passed by value; the index itself would not be
    // dependable once the coroutine has waited for the sheet.
    connect(m_lineList->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card) {
        detached(enterLine(m_lines->record(card.row()).item.id), this);
    });
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(m_lineList);
    m_finish = new NextButton([this] { detached(finalize(), this); }, QString(), {.backgroundColor = finishColor});
    return pageWith(rows, m_finish, false);
}

void SimpleInventoryCountScreen::retranslate()
{
    m_bar->setTitle(stockScreens::upper(u"counting"_s));
    m_start->setTitle(stockScreens::upper(u"start"_s));
    m_finish->setTitle(stockScreens::upper(u"finish"_s));
    // The rows read their texts as they paint.
    m_lineList->viewport()->update();
}

void SimpleInventoryCountScreen::toggle(const QString &productId)
{
    // removeOne() reports whether the id was there, so one call decides between taking it out and
    // adding it. Tapping p-1, p-2, p-1 leaves only p-2.
    if (!m_chosen.removeOne(productId)) {
        m_chosen.append(productId);
    }
    for (const auto &[id, check] : std::as_const(m_checks)) {
        check->setTicked(m_chosen.contains(id));
    }
    m_start->setActive(!m_chosen.isEmpty());
}

// One row per line: the name, the system's quantity, the difference or the failure, the count.
void SimpleInventoryCountScreen::showLines()
{
    // Needs m_count to be set. A line without a failure gets an empty string from m_failed, which
    // the row reads as not failed.
    QList<CountLine> lines;
    for (const SimpleInventoryHeaderItem &line : std::as_const(m_count->items)) {
        lines << CountLine{line, m_failed.value(line.id)};
    }
    m_lines->reset(lines);
}

// Passes the model the one changed line, read afresh from m_count and m_failed, so both must be up
// to date before the call.
void SimpleInventoryCountScreen::showLine(const QString &lineId)
{
    for (const SimpleInventoryHeaderItem &line : std::as_const(m_count->items)) {
        if (line.id == lineId) {
            m_lines->update({CountLine{line, m_failed.value(lineId)}});
        }
    }
}

QCoro::Task<void> SimpleInventoryCountScreen::startCount()
{
    if (m_chosen.isEmpty()) {
        co_return;
    }
    QPointer<SimpleInventoryCountScreen> self(this);
    const QString branchId = m_branch.id;
    // The branch and the choice are copied before the first wait, so the request sends what was
    // chosen at the tap and does not read the screen's members.
    const QStringList productIds = m_chosen;
    const auto create = [branchId, productIds] { return SimpleInventoryHeader::requestCountCreate(branchId, productIds); };
    const MyResult created = co_await showLoadingWithRequest(create);
    if (!self || !created.status) {
        co_return;
    }
    const Parsed<QString> countId = SimpleInventoryHeader::countIdFromResult(created);
    // Only the id is taken from the create answer; the lines to count come from the branch's list.
    const MyResult listed = co_await SimpleInventoryHeader::requestCounts(branchId);
    if (!self || !listed.status || !countId) {
        co_return;
    }
    const Parsed<QList<SimpleInventoryHeader>> counts = SimpleInventoryHeader::listFromResult(listed);
    if (!counts) {
        co_return;
    }
    for (const SimpleInventoryHeader &count : *counts) {
        if (count.id == *countId) {
            // The count is stored first because showLines() reads it, and the page turns once the
            // rows are in place.
            m_count = count;
            showLines();
            m_pages->setCurrentIndex(1);
            co_return;
        }
    }
    // Never another count in its place: it may be someone else's, or finished.
    if (!counts->isEmpty()) {
        detached(showInfoDialog(Lang::get(u"count_not_found"_s)), this);
    }
}

// The id is taken by value so that it lives in the coroutine's frame while the sheet is open.
QCoro::Task<void> SimpleInventoryCountScreen::enterLine(QString lineId)
{
    if (!m_count) {
        co_return;
    }
    // This iterator serves only to fill the sheet. After the wait the line is looked up again by
    // id in updateItem(), as m_count may have changed by then.
    const auto line = std::find_if(m_count->items.cbegin(), m_count->items.cend(),
                                   [&](const SimpleInventoryHeaderItem &item) { return item.id == lineId; });
    if (line == m_count->items.cend()) {
        co_return;
    }
    QPointer<SimpleInventoryCountScreen> self(this);
    // Prefilled as the list shows it ("1,234" reads back as it stands); a refused count keeps the
    // sheet open with its message.
    const typedNumber::Rule rule = countRule();
    TextFieldModalOptions options{.text = typedNumber::text(line->countedQty, rule), .keyboardType = KeyboardKind::number};
    QCoro::Task<std::optional<typedNumber::Reading>> typing =
        numberFieldModal(u"0"_s, line->productName, rule, std::move(options));
    const std::optional<typedNumber::Reading> typed = co_await std::move(typing);
    // A sheet closed without a reading, or a reading without a value, sends nothing and leaves the
    // line as it was.
    if (self && typed && typed->value) {
        co_await self->updateItem(lineId, *typed->value);
    }
}

QCoro::Task<void> SimpleInventoryCountScreen::applyTyped(QString lineId, QString typed)
{
    if (const std::optional<double> counted = readCount(typed)) {
        co_await updateItem(lineId, *counted);
    }
}

QCoro::Task<void> SimpleInventoryCountScreen::updateItem(QString lineId, double counted)
{
    if (!m_count) {
        co_return;
    }
    // The new quantity shows before the server answers and stays if the request fails. With 24 in
    // the system and 26 entered, the row says "+2" at once; after a failure it keeps 26 and shows
    // the message in place of "+2".
    for (SimpleInventoryHeaderItem &line : m_count->items) {
        if (line.id == lineId) {
            line.countedQty = counted;
        }
    }
    // A new attempt clears the old failure. While it is on its way the ticket below holds the
    // finish back instead.
    m_failed.remove(lineId);
    showLine(lineId);
    QPointer<SimpleInventoryCountScreen> self(this);
    // Held until the failure below is noted, so a finish waiting for it sees the failure.
    const WorkInFlight::Ticket updating = m_lineUpdates.start();
    const MyResult result = co_await SimpleInventoryHeader::requestCountItemUpdate(lineId, counted);
    if (!self) {
        co_return;
    }
    if (!result.status) {
        // Noted before showLine(), which takes the row's failure text from m_failed.
        m_failed.insert(lineId, result.messageWS());
        showLine(lineId);
        detached(showInfoDialog(result.messageWS()), this);
    }
}

// Static, with the screen as a QPointer, so it can go on after the screen is gone and notice that
// at each step.
QCoro::Task<MyResult> SimpleInventoryCountScreen::finalizeWhenSaved(QPointer<SimpleInventoryCountScreen> self)
{
    // An update sent while the finish waited is waited for too.
    while (self && self->m_lineUpdates.running() > 0) {
        const OncePromise<bool> settled = self->m_lineUpdates.settled();
        co_await settled;
    }
    if (!self) {
        co_return MyResult::error(QString());
    }
    // One failed line is enough to stop the finish. With several, the message is that of whichever
    // the hash gives first, as QHash keeps no order.
    if (!self->m_failed.isEmpty()) {
        co_return MyResult::error(self->m_failed.cbegin().value());
    }
    // m_count needs no check here: finalize() has made sure of it, and nothing empties it once it
    // is set.
    const QString countId = self->m_count->id;
    co_return co_await SimpleInventoryHeader::requestCountFinalize(countId);
}

QCoro::Task<void> SimpleInventoryCountScreen::finalize()
{
    if (!m_count) {
        co_return;
    }
    QPointer<SimpleInventoryCountScreen> self(this);
    // The wait for the line updates is part of the request itself, so the loading covers it along
    // with the finish call.
    const auto request = [self] { return finalizeWhenSaved(self); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // Only a successful finish closes the screen. After a failure the count and its marked lines
    // remain, so a line can be entered again and the finish repeated.
    if (self && result.status) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(self);
        }
    }
}
