#include "widgets/simpleInventory/simpleInventoryCountScreen.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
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
#include "widgets/simpleInventory/stockScreens.h"

#include <QCoroSignal>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor finishColor(0xF4, 0x84, 0x1A);
const QColor notSavedColor(0xD1, 0x06, 0x06);

// A page of rows that scroll above its button.
QWidget *pageWith(QWidget *rows, QWidget *button)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(16);
    column->addWidget(stockScreens::scrolling(rows), 1);
    auto *buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(16, 0, 16, 0);
    buttonRow->addWidget(button);
    column->addLayout(buttonRow);
    return page;
}

// counted − system: empty when equal, "+2" above, "-2" below.
QString countDifference(const SimpleInventoryHeaderItem &line)
{
    const double change = line.countedQty - line.systemQty;
    if (change == 0) {
        return {};
    }
    return (change > 0 ? u"+"_s : QString()) + ExtendedDouble::toMoney(change);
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
    m_pages->addWidget(buildPicker());
    m_pages->addWidget(buildCountEntry());
    stockScreens::barOverBody(this, m_bar, pages);
    screen::translated(this, [this] { retranslate(); });
}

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
        m_checks.append({productId, check});
    }
    column->addStretch();
    m_start = new NextButton([this] { detached(startCount(), this); }, QString());
    m_start->setActive(false);
    return pageWith(rows, m_start);
}

QWidget *SimpleInventoryCountScreen::buildCountEntry()
{
    auto *rows = new QWidget;
    m_lineRows = new QVBoxLayout(rows);
    m_lineRows->setContentsMargins(8, 8, 8, 8);
    m_lineRows->setSpacing(0);
    m_lineRows->addStretch();
    m_finish = new NextButton([this] { detached(finalize(), this); }, QString(), {.backgroundColor = finishColor});
    return pageWith(rows, m_finish);
}

void SimpleInventoryCountScreen::retranslate()
{
    m_bar->setTitle(stockScreens::upper(u"counting"_s));
    m_start->setTitle(stockScreens::upper(u"start"_s));
    m_finish->setTitle(stockScreens::upper(u"finish"_s));
    if (m_count) {
        showLines();
    }
}

void SimpleInventoryCountScreen::toggle(const QString &productId)
{
    if (!m_chosen.removeOne(productId)) {
        m_chosen.append(productId);
    }
    for (const auto &[id, check] : std::as_const(m_checks)) {
        check->setTicked(m_chosen.contains(id));
    }
    m_start->setActive(!m_chosen.isEmpty());
}

// One row per line: the name, the system's quantity, the countDifference or the failure, the count.
void SimpleInventoryCountScreen::showLines()
{
    qDeleteAll(m_lineTiles);
    m_lineTiles.clear();
    for (const SimpleInventoryHeaderItem &line : std::as_const(m_count->items)) {
        const QString lineId = line.id;
        const bool failed = m_failed.contains(lineId);
        auto *counted = new MyText(ExtendedDouble::toMoney(line.countedQty),
                                   {.fontWeight = QFont::Bold, .textAlign = Qt::AlignRight, .maxLines = 1});
        auto *tile = new DefaultTile({.title = line.productName,
                                      .subTitle = stockScreens::balanceLine(line.systemQty),
                                      .hint = failed ? m_failed.value(lineId) : countDifference(line),
                                      .hintSize = 14,
                                      .trailing = counted,
                                      .trailingWidth = 120,
                                      .onTap = [this, lineId] { detached(enterLine(lineId), this); },
                                      .hintColor = failed ? std::optional<QColor>(notSavedColor) : std::nullopt,
                                      .padding = QMargins(0, 8, 0, 8)});
        m_lineRows->insertWidget(m_lineRows->count() - 1, tile);
        m_lineTiles.append(tile);
    }
}

QCoro::Task<void> SimpleInventoryCountScreen::startCount()
{
    if (m_chosen.isEmpty()) {
        co_return;
    }
    QPointer<SimpleInventoryCountScreen> self(this);
    const QString branchId = m_branch.id;
    const QStringList productIds = m_chosen;
    const auto create = [branchId, productIds] { return SimpleInventoryHeader::requestCountCreate(branchId, productIds); };
    const MyResult created = co_await showLoadingWithRequest(create);
    if (!self || !created.status) {
        co_return;
    }
    const Parsed<QString> countId = SimpleInventoryHeader::countIdFromResult(created);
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

QCoro::Task<void> SimpleInventoryCountScreen::enterLine(QString lineId)
{
    if (!m_count) {
        co_return;
    }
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
    for (SimpleInventoryHeaderItem &line : m_count->items) {
        if (line.id == lineId) {
            line.countedQty = counted;
        }
    }
    m_failed.remove(lineId);
    showLines();
    QPointer<SimpleInventoryCountScreen> self(this);
    ++m_inFlight;
    const MyResult result = co_await SimpleInventoryHeader::requestCountItemUpdate(lineId, counted);
    if (!self) {
        co_return;
    }
    --m_inFlight;
    if (!result.status) {
        m_failed.insert(lineId, result.messageWS());
        showLines();
        detached(showInfoDialog(result.messageWS()), this);
    }
    Q_EMIT lineSettled();
}

QCoro::Task<MyResult> SimpleInventoryCountScreen::finalizeWhenSaved(QPointer<SimpleInventoryCountScreen> self)
{
    while (self && self->m_inFlight > 0) {
        co_await qCoro(self.data(), &SimpleInventoryCountScreen::lineSettled);
    }
    if (!self) {
        co_return MyResult::error(QString());
    }
    if (!self->m_failed.isEmpty()) {
        co_return MyResult::error(self->m_failed.cbegin().value());
    }
    const QString countId = self->m_count->id;
    co_return co_await SimpleInventoryHeader::requestCountFinalize(countId);
}

QCoro::Task<void> SimpleInventoryCountScreen::finalize()
{
    if (!m_count) {
        co_return;
    }
    QPointer<SimpleInventoryCountScreen> self(this);
    const auto request = [self] { return finalizeWhenSaved(self); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (self && result.status) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(self);
        }
    }
}
