/*
 * Loads wallet movements, collects the businesses they name and shows one business's rows and sum
 * at a time. refresh() fills m_movements and m_masters, and showChosen() then derives the header,
 * the balance and the rows from them. Picking another business also goes through showChosen(), so
 * it filters what is already loaded and sends no request. The row widgets follow the model, which
 * holds the filtered movements only.
 */
#include "widgets/settings/wallet.h"

#include "components/appBars/pageAppBar.h"
#include "components/destructiveText.h"
#include "components/buttons/button.h"
#include "components/lists/followRows.h"
#include "components/lists/walletMovementsModel.h"
#include "components/modals/masterModal.h"
#include "components/screenState.h"
#include "components/successText.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/centredColumn.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The balance and the row amounts share this format, so a sum reads like the rows it adds up.
QString walletMoney(double value)
{
    return ExtendedDouble::toMoney(value) + u"₮"_s;
}

}  // namespace

Wallet::Wallet(QWidget *parent) : QWidget(parent), m_model(new WalletMovementsModel(this))
{
    setObjectName(u"wallet"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar;
    page->addWidget(m_bar);

    m_header = new QWidget;
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 8, 0, 8);
    m_chooser = new Button([this] { detached(pickMaster(), this); },
                           {.trailingIcon = Icons::chooser, .borderStyle = BorderStyle::solid});
    m_chooser->setObjectName(u"walletMaster"_s);
    header->addWidget(m_chooser, 0, Qt::AlignVCenter);
    header->addStretch(1);
    auto *balanceBlock = new QVBoxLayout;
    balanceBlock->setSpacing(0);
    m_balance = new MyText(QString(), {.fontWeight = QFont::ExtraBold, .fontSize = 28, .textAlign = Qt::AlignRight,
                                       .maxLines = 1, .lineHeight = 36});
    m_balance->setObjectName(u"walletBalance"_s);
    m_balanceLabel = new MyText(QString(), {.fontSize = 14, .textAlign = Qt::AlignRight, .maxLines = 1});
    balanceBlock->addWidget(m_balance);
    balanceBlock->addWidget(m_balanceLabel);
    header->addLayout(balanceBlock);
    // The chooser and the balance keep to the rows' column.
    const CentredColumn headerColumn = centredColumn({.top = 0, .bottom = 0});
    headerColumn.rows->addWidget(m_header);
    // Stays hidden until showChosen() finds movements, so the chooser cannot be opened before
    // there is a business to pick.
    m_header->hide();
    page->addWidget(headerColumn.body);

    m_refresh = new PullToRefresh([this] { return refresh(); });
    m_refresh->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const CentredColumn column = centredColumn({.top = 0});
    QVBoxLayout *rows = column.rows;
    rows->addStretch(1);
    m_refresh->setWidget(column.body);
    m_state = new ScreenState(m_refresh, [this] { m_refresh->refresh(); });
    page->addWidget(m_state, 1);

    // rowWidgets() dereferences this shared list without a check, so it has to be set here in the
    // constructor.
    m_rowWidgets = lists::followRowsInColumn(m_model, rows, this, [this](int row) { return makeRow(row); });
    screen::translated(this, [this] {
        m_bar->setTitle(Lang::get(u"wallet"_s).toUpper());
        m_balanceLabel->setText(Lang::get(u"balance"_s));
        // A row takes its title from Lang::get while it is built, so resetting the model to its
        // own records gets the rows made again in the new language.
        m_model->reset(m_model->records());
    });
    // The first load waits for the event loop, so the constructor has returned before refresh()
    // runs.
    QTimer::singleShot(0, m_refresh, [refresh = m_refresh] { refresh->refresh(); });
}

// A name of exactly 10 characters stays whole; one of 11 is cut to 10 and becomes 13 with the
// dots.
QString Wallet::chooserText(const QString &name)
{
    return name.size() > nameLength ? name.left(nameLength) + u"..."_s : name;
}

QCoro::Task<void> Wallet::refresh()
{
    const auto request = [] { return WalletModel::request(); };
    const std::optional<MyResult> answer = co_await m_requests.run(request);
    // Without an answer nothing is touched: the page keeps its state and no failure is shown.
    if (!answer) {
        co_return;
    }
    if (!answer->status) {
        showFailure(answer->messageWS());
        co_return;
    }
    Parsed<QList<WalletModel>> movements = dataToWallets(*answer);
    if (!movements) {
        showFailure(movements.error().message());
        co_return;
    }
    // Replaced only after both the status and the parsing have passed, which is what keeps the old
    // rows through a failed load.
    m_movements = std::move(movements).value();
    // Businesses are matched by id and kept in order of first appearance: movements of A, B, A
    // give A, B. The list only grows, so a business absent from a later answer can still be
    // chosen.
    for (const WalletModel &movement : std::as_const(m_movements)) {
        const bool known = std::any_of(m_masters.cbegin(), m_masters.cend(),
                                       [&movement](const Master &master) { return master.id == movement.masterId; });
        if (!known) {
            Master master;
            master.id = movement.masterId;
            master.name = movement.masterName;
            m_masters.append(master);
        }
    }
    // Only fills an empty choice, so a later pull keeps the business the member picked.
    if (!m_chosen && !m_masters.isEmpty()) {
        m_chosen = m_masters.first();
    }
    showChosen();
}

void Wallet::showFailure(const QString &message)
{
    if (m_movements.isEmpty()) {
        m_state->showError(message);
    }
}

void Wallet::choose(const Master &master)
{
    m_chosen = master;
    showChosen();
}

// Gives an empty list while no business is chosen, which also makes balance() 0.
QList<WalletModel> Wallet::masterWallets() const
{
    QList<WalletModel> list;
    for (const WalletModel &movement : m_movements) {
        if (m_chosen && movement.masterId == m_chosen->id) {
            list.append(movement);
        }
    }
    return list;
}

// Adds the same signed amounts that the rows print: 5000 and -2000 give 3000.
double Wallet::balance() const
{
    double sum = 0;
    for (const WalletModel &movement : masterWallets()) {
        sum += WalletMovementsModel::signedAmount(movement);
    }
    return sum;
}

// The header and the loaded state depend on all movements, not on the chosen business's, so a
// business whose rows are gone still leaves the chooser in reach. Call it after any change to
// m_movements or m_chosen.
void Wallet::showChosen()
{
    m_header->setVisible(!m_movements.isEmpty());
    m_chooser->setTitle(m_chosen ? chooserText(m_chosen->name) : QString());
    m_balance->setText(walletMoney(balance()));
    m_model->assign(masterWallets());
    m_state->showLoaded(!m_movements.isEmpty());
}

QCoro::Task<void> Wallet::pickMaster()
{
    // The page can be destroyed while the modal is open, so self is checked before choose()
    // touches any member.
    const QPointer<Wallet> self(this);
    QCoro::Task<std::optional<Master>> picking = masterModal(m_chosen.value_or(Master()), m_masters);
    const std::optional<Master> picked = co_await std::move(picking);
    if (self && picked) {
        choose(*picked);
    }
}

QWidget *Wallet::makeRow(int row) const
{
    // The row number counts within the model's filtered records; using it on m_movements would
    // fetch another business's movement.
    const WalletModel &movement = m_model->record(row);
    // Only 1 counts as incoming; any other value gets the up arrow and the destructive colour.
    const bool in = movement.att == 1;
    const QColor colour = in ? successText() : destructiveText();
    auto *amount = new MyText(walletMoney(WalletMovementsModel::signedAmount(movement)),
                              {.fontWeight = QFont::Bold, .color = colour, .textAlign = Qt::AlignRight, .maxLines = 1});
    amount->setObjectName(u"walletAmount"_s);
    return new DefaultTile({.leadingType = LeadingType::icon,
                            .icon = in ? Icons::arrowDown : Icons::arrowUp,
                            .title = Lang::get(enumName(movement.type)).toUpper(),
                            .subTitle = ExtendedDateTime::toyyyyMMddHHmmss(movement.date),
                            .trailing = amount,
                            .trailingWidth = 120,
                            .borderRadius = {8, 8, 8, 8},
                            .iconColor = colour,
                            .leadingSize = 48});
}
