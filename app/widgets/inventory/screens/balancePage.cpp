/*
 * Shows a branch's stock lines and takes a count through its stages: typed, stored, closed. The
 * sheet comes either ready from the caller or from getInventory, and setSheet copies its items
 * into the line model. What the page allows is not kept as a separate state: mode() derives it
 * from m_sheet and m_countMode, and redraw() sets the titles, the note and the bottom button from
 * that, so it has to run after either changes. The bottom button leads to createInventory or
 * endInventory. Coroutines that go on after a wait check a QPointer first, because the page may
 * have closed meanwhile.
 */
#include "widgets/inventory/screens/balancePage.h"
#include "widgets/inventory/shared/loadFailed.h"

#include "components/widgets/stackPage.h"
#include "components/appBars/pageAppBar.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/screen.h"
#include "components/screenState.h"
#include "components/textfields/myTextArea.h"
#include "core/detached.h"
#include "core/theme.h"
#include "inventory/inventoryProvider.h"
#include "localize/lang.h"
#include "widgets/inventory/shared/commonMinis.h"
#include "widgets/inventory/widgets/chooseBranchButton.h"
#include "widgets/inventory/widgets/stockLines.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

BalancePage::BalancePage(IMaster master, bool countMode, std::optional<IInventory> inventory,
                         InventoryProvider &inventory_, QWidget *parent)
    : QWidget(parent), m_master(std::move(master)), m_countMode(countMode), m_inventory(inventory_), m_requests(this)
{
    m_lines = new StockLinesModel(this);
    m_branchButton = new ChooseBranchButton(m_inventory.branches(), m_inventory.branch(), m_inventory,
                                            [this](IBranch branch) -> QCoro::Task<void> {
                                                // The old branch's lines go before the request
                                                // starts, so they cannot be saved while the new
                                                // sheet is on its way.
                                                dropSheet();
                                                co_await getInventory(branch.id(), true);
                                            });
    m_bar = new PageAppBar({.actions = {m_branchButton}});
    // The look is worked out from mode() when the view asks, so the lines turn read-only once the
    // count is stored.
    m_linesView = new StockLinesView(m_lines, [this](const StockLine &) {
        ParentItemOptions look;
        look.showQty = true;
        look.isBalanceLine = true;
        look.isReadOnly = mode() != Mode::newCount;
        return look;
    });
    m_note = stockLines::noteField([this](const QString &text) {
        if (m_sheet) {
            m_sheet->note = text;
        }
    });
    QScrollArea *scroll = stockLines::linesPage(m_linesView, m_note, 16, 0);
    m_state = new ScreenState(scroll, [this] {
        // Read when the callback runs, not when the page is built: the branch may have changed
        // since. Without a branch the id sent is empty.
        const std::optional<IBranch> &branch = m_inventory.branch();
        detached(getInventory(branch ? branch->id() : QString(), false), this);
    });

    screen::translated(this, [this] { m_state->setEmptyText(commonMinis::emptyText()); });
    m_bottom = new NextButton([this] { detached(pressBottom(), this); }, u"Хадгалах"_s);
    stackPage(this, m_bar, m_state, m_bottom);

    if (inventory) {
        const std::optional<IBranch> &current = m_inventory.branch();
        // The sheet's own branch goes before the one chosen now. setSheet has to run ahead of
        // setText: no sheet has been shown yet, so the still empty field does not replace the
        // sheet's note.
        setSheet(*inventory, inventory->branchId.value_or(current ? current->id() : QString()));
        m_note->setText(inventory->note.value_or(QString()));
        m_state->showContent();
        redraw();
        return;
    }
    m_state->showLoading();
    redraw();
    const std::optional<IBranch> &branch = m_inventory.branch();
    detached(getInventory(branch ? branch->id() : QString(), false), this);
}

BalancePage::~BalancePage() = default;

YesNoDialogOptions BalancePage::uncountedQuestion(qsizetype uncounted)
{
    YesNoDialogOptions question;
    question.title = Lang::get(u"uncounted_lines_title"_s);
    question.note = Lang::getDynamic(u"uncounted_lines_note"_s, QString::number(uncounted));
    return question;
}

// A stored sheet outranks m_countMode: with isClosed unset or false it gives storedCount, with
// true closedCount. An unstored or absent sheet gives newCount or balance by the flag alone.
BalancePage::Mode BalancePage::mode() const
{
    if (m_sheet && m_sheet->isStored()) {
        return m_sheet->isClosed.value_or(false) ? Mode::closedCount : Mode::storedCount;
    }
    return m_countMode ? Mode::newCount : Mode::balance;
}

void BalancePage::redraw()
{
    const Mode now = mode();
    const std::optional<IBranch> &branch = m_inventory.branch();
    m_bar->setTitle(now == Mode::balance ? u"Үлдэгдэл"_s : u"Тооллого"_s);
    m_bar->setSubTitle(branch ? branch->name.value_or(QString()) : QString());
    // A stored count belongs to one branch, so the branch cannot be changed over it.
    m_branchButton->setVisible(!m_sheet || !m_sheet->isStored());
    m_note->setVisible(now != Mode::balance);
    m_note->setEnabled(now == Mode::newCount);
    m_bottom->setTitle(now == Mode::storedCount ? u"Хаалт хийх"_s : u"Хадгалах"_s);
    // A sheet without lines has nothing to count.
    m_bottom->setVisible((now == Mode::newCount && m_sheet && m_lines->rowCount() > 0) || now == Mode::storedCount);
}

void BalancePage::setSheet(IInventory sheet, const QString &branchId)
{
    if (m_countMode && m_sheetShown) {
        // The note field keeps its text over a change of sheet: what it shows is what is saved.
        sheet.note = m_note->text();
    }
    m_sheet = std::move(sheet);
    m_sheetBranchId = branchId;
    m_sheetShown = true;
    // A row is known by its line's id, or by the branch for a line without one: another sheet
    // makes every row anew.
    const QString branchKey = m_inventory.branch() ? m_inventory.branch()->id() : QString();
    QList<StockLine> lines;
    const QList<IInventoryItem> items = m_sheet->items.value_or(QList<IInventoryItem>());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const IInventoryItem &item = items.at(i);
        // Example: on branch `b1` a line without an id gets the key `b1#0` at index 0 and `b1#2`
        // at index 2. The index keeps such lines apart within one sheet.
        const QString key = item.oid && !item.oid->isEmpty() ? *item.oid : branchKey + u'#' + QString::number(i);
        lines << StockLine{key, std::make_shared<ParentItemModel>(item)};
    }
    m_lines->reset(lines);
}

QCoro::Task<void> BalancePage::getInventory(QString branchId, bool showLoading)
{
    const QPointer<BalancePage> self(this);
    const QString masterId = m_master.oid;
    const auto load = [masterId, branchId] { return IInventory::getInventory(masterId, branchId); };
    LoadingRequestOptions options;
    options.showLoading = showLoading;
    const auto request = [load, options] { return showLoadingWithRequest(load, options); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result || !self) {
        co_return;
    }
    if (!result->status) {
        dropSheet();
        m_state->showError(result->message.value_or(inventoryLoadFailed()));
        co_return;
    }
    Parsed<IInventory> sheet = IInventory::fromJson(result->data.toObject());
    if (!sheet) {
        dropSheet();
        m_state->showError(sheet.error().message());
        co_return;
    }
    // Marked with the branch that was asked for, not the one chosen now, so createInventory can
    // tell when the two differ.
    setSheet(std::move(sheet).value(), branchId);
    m_state->showLoaded(m_lines->rowCount() > 0);
    redraw();
}

void BalancePage::dropSheet()
{
    // Another branch's lines must never be saved as this branch's count: without this
    // branch's sheet there is nothing to save.
    if (m_sheet && m_sheet->isStored()) {
        // A stored count is closed by its own id, whatever branch is chosen, so it stays.
        return;
    }
    m_sheet.reset();
    m_sheetBranchId.clear();
    m_lines->reset({});
    redraw();
}

QCoro::Task<void> BalancePage::pressBottom()
{
    if (mode() == Mode::storedCount) {
        co_await endInventory();
    } else if (mode() == Mode::newCount) {
        co_await createInventory();
    }
}

// Saves a copy of the sheet with the lines as typed, then turns the page into the stored count. A
// refused number, a sheet of another branch, a declined question and a failed request each end it
// with the typed lines left in place.
QCoro::Task<void> BalancePage::createInventory()
{
    const QPointer<BalancePage> self(this);
    if (!m_sheet || mode() != Mode::newCount) {
        co_return;
    }
    // What a line shows is what is saved: nothing goes while its open field shows a refusal.
    if (!m_linesView->numbersTaken()) {
        co_return;
    }
    // Comes before the lines are read, so a value that a field hands over on losing focus is still
    // in the copy.
    if (QWidget *focused = focusWidget()) {
        focused->clearFocus();
    }
    IInventory sheet = *m_sheet;
    QList<IInventoryItem> items;
    for (const std::shared_ptr<ParentItemModel> &line : m_lines->lines()) {
        items << IInventoryItem{*line};
    }
    sheet.items = items;
    const QString masterId = m_master.oid;
    const QString branchId = m_inventory.branch() ? m_inventory.branch()->id() : QString();
    if (branchId != m_sheetBranchId) {
        co_return;  // the sheet on screen is not this branch's
    }
    // Quantities 5, none and 0 give one uncounted line: a typed 0 is a count.
    const qsizetype uncounted = std::count_if(items.cbegin(), items.cend(), [](const IInventoryItem &item) {
        return !item.qty.has_value();
    });
    if (uncounted > 0) {
        // An uncounted line is stored as 0, and closing the count writes that stock down.
        YesNoDialogOptions question = uncountedQuestion(uncounted);
        const QString answer = co_await showYesNoDialog(question);
        // The page may have changed while the question was open, so the mode and the sheet's
        // branch are checked again.
        if (!self || answer != u"yes"_s || mode() != Mode::newCount || m_sheetBranchId != branchId) {
            co_return;
        }
    }
    const auto request = [sheet, masterId, branchId] { return IInventory::createInventory(sheet, masterId, branchId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    Parsed<IInventory> stored = IInventory::fromJson(result.data.toObject());
    if (!stored || !stored->isStored()) {
        // Stored, but the answer does not say as what: the page shows the failure rather than
        // offer a second save of the same count.
        m_state->showError(stored ? inventoryLoadFailed() : stored.error().message());
        // mode() now gives balance, because the sheet held here is unstored, and createInventory
        // returns at its first check.
        m_countMode = false;
        co_return;
    }
    // Cleared before setSheet, which would otherwise put the field's text into the sheet it is
    // given.
    m_countMode = false;
    const QString typed = m_note->text();
    setSheet(std::move(stored).value(), branchId);
    m_note->setText(typed);
    redraw();
}

// On success only isClosed is changed here; the lines stay and the answer's data is not read.
// dropSheet leaves a stored sheet alone, so a dropped load during the wait does not empty m_sheet.
QCoro::Task<void> BalancePage::endInventory()
{
    const QPointer<BalancePage> self(this);
    if (!m_sheet || mode() != Mode::storedCount) {
        co_return;
    }
    const QString inventoryId = m_sheet->oid.value_or(QString());
    const QString masterId = m_master.oid;
    const auto request = [inventoryId, masterId] { return IInventory::endInventory(inventoryId, masterId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    m_sheet->isClosed = true;
    redraw();
}
