/*
 * Loads the branches of one business and offers QR codes for the chosen one. The page is drawn
 * from the chosen branch and the list of table numbers: a change of branch clears the tables and
 * calls showBranch, which remakes the branch tile and ends in showTables, while a change of the
 * tables alone calls only showTables. Taps start coroutines through detached with the widget as
 * context. Those that use the widget again after a modal or a pause check a QPointer first, as the
 * page may be gone by then.
 */
#include "widgets/restaurant/tableQr/tableQrWidget.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/icons/icons.h"
#include "components/primaryFill.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/restaurant/branch/modals/branchesModal.h"
#include "widgets/restaurant/branch/modals/tableNoRangeModal.h"
#include "widgets/restaurant/tableQr/qrSheet.h"
#include "widgets/restaurant/tableQr/tableGrid.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The widest the branch's content gets, padding included: 720 less 16 on both sides leaves 688 for
// the tiles and the grid.
constexpr int qrColumnWidth = 720;
constexpr int qrColumnPadding = 16;
constexpr int qrBusyPaintMs = 50;

QString qrWebMenuHost()
{
    return Config::current().webMenuHost;
}

// An outlined tile with an icon and its label.
Button *qrActionTile(const QString &title, QChar icon, std::function<void()> onTap)
{
    return new Button(std::move(onTap), {.title = title,
                                         .fontColor = Theme::colors().outline,
                                         .fontSize = 14,
                                         .leadingIcon = icon,
                                         .leadingIconColor = kitColors::accent,
                                         .mainAxisAlignment = MainAxisAlignment::center,
                                         .mainAxisSize = MainAxisSize::max,
                                         .borderColor = Theme::colors().outlineVariant,
                                         .borderWidth = 1,
                                         .borderStyle = BorderStyle::solid});
}

}  // namespace

// The content is built before the translation hook and the first load are set up, because
// retranslate and showBranch use the bar, the tiles, the grid and the bulk button without null
// checks.
TableQrWidget::TableQrWidget(QString masterId, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_provider(provider), m_requests(this)
{
    setObjectName(u"TableQrWidget"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar();
    page->addWidget(m_bar);
    // The callback runs the same load as the first one, so a repeat also goes back to the first
    // branch and drops the tables.
    m_state = new ScreenState(buildContent(), [this] { detached(load(), this); });
    page->addWidget(m_state, 1);
    screen::translated(this, [this] { retranslate(); });
    detached(load(), this);
}

// Holds two alternatives in one column, the text for a business without branches and the scrolled
// codes; showBranch makes one of them visible and hides the other.
QWidget *TableQrWidget::buildContent()
{
    auto *content = new QWidget;
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    m_noBranches = new MyText(QString(), {.textAlign = Qt::AlignCenter});
    m_noBranches->setObjectName(u"table-qr-no-branches"_s);
    stack->addWidget(m_noBranches, 1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    auto *centre = new QHBoxLayout(body);
    centre->setContentsMargins(0, 8, 0, 24);
    m_branchContent = new QWidget;
    m_branchContent->setMaximumWidth(qrColumnWidth);
    auto *column = new QVBoxLayout(m_branchContent);
    column->setContentsMargins(qrColumnPadding, 0, qrColumnPadding, 0);
    column->setSpacing(16);
    column->addWidget(buildActions());
    m_tableModel = new TableNumbersModel(this);
    m_grid = tableQr::newTableGrid();
    m_grid->setObjectName(u"table-qr-grid"_s);
    m_grid->setModel(m_tableModel);
    // showQr takes a table number, not a position in the grid, so the tapped row is looked up in
    // the model first.
    connect(m_grid->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &cell) { detached(showQr(m_tableModel->record(cell.row())), this); });
    column->addWidget(m_grid);
    const PrimaryFill primary = primaryFill();
    // The title given here is provisional: showTables replaces it with the table count or the busy
    // text.
    m_bulk = new Button([this] { detached(bulkDownload(), this); },
                        {.title = Lang::get(u"download_qr"_s),
                         .backgroundColor = primary.fill,
                         .fontColor = primary.ink,
                         .leadingIcon = Icons::download,
                         .leadingIconColor = primary.ink,
                         .mainAxisAlignment = MainAxisAlignment::center,
                         .mainAxisSize = MainAxisSize::max});
    m_bulk->setObjectName(u"table-qr-bulk"_s);
    column->addWidget(m_bulk);
    column->addStretch(1);
    centre->addStretch(1);
    // The large stretch gives the content nearly the full width until its maximum is reached, and
    // the two outer stretches then share the rest. In a view 1000 wide the content stops at 720
    // and 140 stays free on both sides.
    centre->addWidget(m_branchContent, 100);
    centre->addStretch(1);
    scroll->setWidget(body);
    stack->addWidget(scroll, 100);
    m_scroll = scroll;
    return content;
}

// The branch tile (made again for each branch: its chevron depends on the list) and the three
// codes' tiles.
QWidget *TableQrWidget::buildActions()
{
    auto *actions = new QWidget;
    auto *column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // The key is the tile's first title, the end of its object name ("table-qr-delivery") and what
    // retranslate looks up later, so a changed key changes the three together.
    const QList<std::tuple<QString, QChar, std::function<void()>>> tiles{
        {u"table"_s, Icons::table, [this] { detached(askRange(), this); }},
        {u"delivery"_s, Icons::delivery, [this] { detached(showDeliveryQr(), this); }},
        {u"general"_s, Icons::qrCode, [this] { detached(showGeneralQr(), this); }}};
    for (const auto &[key, icon, onTap] : tiles) {
        Button *tile = qrActionTile(key, icon, onTap);
        tile->setObjectName(u"table-qr-"_s + key);
        m_actions.append({key, tile});
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
    return actions;
}

// Sets the texts that follow the language. The general tile has a fixed text, while the other
// action tiles look up their key. It ends in showTables because the bulk button's title is
// translated too, but also depends on the table count and the busy flag.
void TableQrWidget::retranslate()
{
    m_bar->setTitle(Lang::get(u"create_qr_code"_s));
    m_noBranches->setText(Lang::get(u"table_qr_no_branches"_s));
    for (const auto &[key, tile] : std::as_const(m_actions)) {
        tile->setTitle(key == u"general" ? u"Динамик QR"_s : Lang::get(key));
    }
    m_grid->setAccessibleName(Lang::get(u"table"_s));
    showTables();
}

// Starts the page anew from the server's list: the first branch is chosen and the tables are
// emptied. showBranch comes before showContent, so the content is filled by the time it is shown.
QCoro::Task<void> TableQrWidget::load()
{
    m_state->showLoading();
    // A copy for the lambda, so that the request does not reach into the widget.
    const QString masterId = m_masterId;
    const auto request = [masterId] { return Branch::requestBranches(masterId); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // Without a result this run changes nothing more: the branches, the choice and the tables stay
    // as they were.
    if (!result) {
        co_return;
    }
    // A refused or unreadable list reads as a business without branches.
    const Parsed<QList<Branch>> read = result->status ? dataToBranches(*result) : Parsed<QList<Branch>>(QList<Branch>());
    m_branches = read ? *read : QList<Branch>();
    // An empty list leaves no choice, and showBranch then shows the text instead of the codes.
    m_chosen = m_branches.isEmpty() ? std::nullopt : std::optional<Branch>(m_branches.first());
    m_tables.clear();
    showBranch();
    m_state->showContent();
}

// Brings the page in line with m_chosen; callers set the branch and clear the tables first. The
// old tile is deleted and its pointer reset before a new one is made, so there is at most one tile
// and the pointer is null without a branch.
void TableQrWidget::showBranch()
{
    const bool hasBranch = m_chosen.has_value();
    m_noBranches->setVisible(!hasBranch);
    m_scroll->setVisible(hasBranch);
    delete m_branchTile;
    m_branchTile = nullptr;
    if (hasBranch) {
        // With a single branch there is nothing to pick, so the tile gets an empty tap and no
        // trailing icon; from two branches on it opens the sheet.
        const bool several = m_branches.size() > 1;
        m_branchTile = new DefaultTile({.leadingType = LeadingType::icon,
                                        .icon = Icons::store,
                                        .title = m_chosen->name,
                                        .borderRadius = {8, 8, 8, 8},
                                        .onTap = several ? std::function<void()>([this] { detached(pickBranch(), this); })
                                                         : std::function<void()>(),
                                        .showTrailingIcon = several,
                                        .borderStyle = BorderStyle::solid,
                                        .context = this});
        m_branchTile->setObjectName(u"table-qr-branch"_s);
        // Position 0 puts the tile above the action tiles, which buildContent has already added.
        // The cast relies on buildContent giving this widget a QVBoxLayout.
        static_cast<QVBoxLayout *>(m_branchContent->layout())->insertWidget(0, m_branchTile);
    }
    showTables();
}

// Has to run after each change of m_tables or m_bulkBusy, since the model and the button do not
// follow them on their own. No tables hide both the grid and the button. With the tables 5 to 8
// the title ends in "(4)"; during a download it is the loading text and the button is disabled.
void TableQrWidget::showTables()
{
    m_tableModel->assign(m_tables);
    m_grid->setVisible(!m_tables.isEmpty());
    m_bulk->setVisible(!m_tables.isEmpty());
    m_bulk->setTitle(m_bulkBusy ? Lang::get(u"loading"_s)
                                : Lang::get(u"download_qr"_s) + u" ("_s + QString::number(m_tables.size()) + u')');
    m_bulk->setEnabled(!m_bulkBusy);
}

QCoro::Task<void> TableQrWidget::pickBranch()
{
    const QPointer<TableQrWidget> self(this);
    BranchesModalOptions choose;
    choose.branches = m_branches;
    choose.isChoose = true;
    choose.chosenName = m_chosen ? m_chosen->name : QString();
    choose.isShowCreateButton = false;
    const std::optional<Branch> picked = co_await branchesModal(m_masterId, choose, m_provider);
    // The order of the tests matters: m_chosen belongs to the widget, so self is tested before it.
    // Picking the branch already chosen ends here too, which keeps its range of tables.
    if (!self || !picked || (m_chosen && picked->id == m_chosen->id)) {
        co_return;
    }
    m_chosen = *picked;
    m_tables.clear();
    showBranch();
}

QCoro::Task<void> TableQrWidget::askRange()
{
    const QPointer<TableQrWidget> self(this);
    if (!m_chosen) {
        co_return;
    }
    // The sheet opens with the branch's own table numbers, or with 1 and 10 where it has none.
    const QString start = QString::number(m_chosen->conusStartNo.value_or(1));
    const QString end = QString::number(m_chosen->conusEndNo.value_or(10));
    TableNoRangeOptions options;
    options.subTitle = m_chosen->name;
    options.buttonText = Lang::get(u"confirm"_s).toUpper();
    options.isValid = tableQr::rangeIsValid;
    const QString title = Lang::get(u"table_number"_s);
    const std::optional<QString> answer = co_await tableNoRangeModal(title, start, end, options);
    if (!self || !answer) {
        co_return;
    }
    // Both ends come back in one text, so "3:7" gives 3 and 7. They are checked again before
    // toInt, and an answer that does not split into exactly two parts changes nothing.
    const QStringList ends = answer->split(u':');
    if (ends.size() == 2 && tableQr::rangeIsValid(ends.first(), ends.last())) {
        setRange(ends.first().toInt(), ends.last().toInt());
    }
}

void TableQrWidget::setRange(int start, int end)
{
    // This method is public and can be called without the sheet, so it applies the same rule
    // itself. A refused range returns before the clear and leaves the earlier tables in place.
    if (!tableQr::rangeIsValid(QString::number(start), QString::number(end))) {
        return;
    }
    m_tables.clear();
    // Both ends count: 3 to 7 gives the five tables 3, 4, 5, 6 and 7.
    for (int number = start; number <= end; ++number) {
        m_tables.append(number);
    }
    showTables();
}

// Opens the sheet only when there are texts for this table. Nothing of the widget is used after
// the sheet closes, so no QPointer is needed here.
QCoro::Task<void> TableQrWidget::showQr(int number)
{
    if (!m_chosen) {
        co_return;
    }
    const std::optional<tableQr::QrCodeTexts> texts = tableQr::tableTexts(qrWebMenuHost(), *m_chosen, number);
    if (texts) {
        co_await tableQr::qrSheet(*texts, m_chosen->name);
    }
}

// No table number is involved, so a chosen branch is the only condition, as in showDeliveryQr.
QCoro::Task<void> TableQrWidget::showGeneralQr()
{
    if (m_chosen) {
        co_await tableQr::qrSheet(tableQr::generalTexts(qrWebMenuHost(), *m_chosen), m_chosen->name);
    }
}

QCoro::Task<void> TableQrWidget::showDeliveryQr()
{
    if (m_chosen) {
        co_await tableQr::qrSheet(tableQr::deliveryTexts(qrWebMenuHost(), *m_chosen), m_chosen->name);
    }
}

QCoro::Task<void> TableQrWidget::bulkDownload()
{
    if (m_tables.isEmpty() || !m_chosen || m_bulkBusy) {
        co_return;
    }
    // Set before the first suspension, so a second tap during the pause is turned away by the test
    // above.
    m_bulkBusy = true;
    showTables();
    QList<tableQr::QrPage> pages;
    // A table without data still gets an entry, with an empty text and its caption, so there are
    // as many pages as tables.
    for (const int number : std::as_const(m_tables)) {
        pages.append({.data = tableQr::tableQrData(qrWebMenuHost(), m_chosen->id, number).value_or(QString()),
                      .caption = tableQr::tableCaption(number)});
    }
    // The busy label is drawn before the document is made.
    const QPointer<TableQrWidget> self(this);
    // The wait returns control to the event loop, which is what lets the label be painted;
    // saveDocument below is a plain call that is not awaited.
    co_await QCoro::sleepFor(std::chrono::milliseconds(qrBusyPaintMs));
    if (!self) {
        co_return;
    }
    const QString told = tableQr::saveDocument(pages, tableQr::rangeFileName(*m_chosen), this);
    // The flag is lowered before showTables, which reads it to bring back the count and enable the
    // button.
    m_bulkBusy = false;
    showTables();
    if (!told.isEmpty()) {
        SnackBar::show(this, told);
    }
}
