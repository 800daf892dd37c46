/*
 * Shows the balances of one chosen branch and starts the stock actions allowed there. The
 * constructor picks the first branch, builds the widgets and starts refresh, which fetches
 * balances and rights and hands them to showRights to set what is visible and enabled. Purchase,
 * loss and movement all go through create, which asks for lines, sends them and refreshes;
 * counting, history and permissions are pages pushed by open. Since these flows wait on dialogs
 * and requests, they hold a QPointer to the screen and check it before touching members again.
 */
#include "widgets/simpleInventory/simpleInventoryHome.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/lists/stockLists.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/emptyWidget.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/common/staff/fixedTilesModal.h"
#include "widgets/simpleInventory/simpleInventoryCountScreen.h"
#include "widgets/simpleInventory/simpleInventoryHistoryScreen.h"
#include "widgets/simpleInventory/simpleInventoryPermissionScreen.h"
#include "widgets/simpleInventory/simpleInventoryQtyPickerModal.h"
#include "widgets/simpleInventory/stockActionButton.h"
#include "widgets/simpleInventory/stockScreens.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int actionGap = 8;

}  // namespace

SimpleInventoryHome::SimpleInventoryHome(std::shared_ptr<Master> master, QWidget *parent)
    : QWidget(parent), m_master(std::move(master)), m_requests(this)
{
    setObjectName(u"simpleInventoryHome"_s);
    // Without a master or branches m_branch stays null; showRights then disables the actions and
    // refresh sends nothing.
    if (m_master && !m_master->branches.isEmpty()) {
        m_branch = m_master->branches.first();
    }
    const auto action = [this](QChar icon, std::function<void()> onTap) {
        return new MyIconButton({.icon = icon, .onTap = std::move(onTap)});
    };
    // Both callbacks dereference m_branch, so they rely on showRights making the buttons inactive
    // while no branch is chosen. It is read at the tap, so the page opens for the branch shown at
    // that moment.
    m_rightsAction = action(Icons::key, [this] {
        detached(open(new SimpleInventoryPermissionScreen(*m_branch), false), this);
    });
    m_historyAction = action(Icons::history, [this] {
        // The history page gets a copy of the current rights. It reloads this screen on closing
        // because edits and deletes made there can change the balances.
        detached(open(new SimpleInventoryHistoryScreen(*m_branch, m_rights), true), this);
    });
    m_bar = new PageAppBar({.actions = {m_rightsAction, m_historyAction}});

    auto *content = new QWidget;
    m_body = new QStackedLayout(content);
    m_noPermission = new MyText(QString(), {.textAlign = Qt::AlignCenter});
    // Index 0 is the text and index 1 the working view; showRights selects by these numbers.
    m_body->addWidget(m_noPermission);
    m_body->addWidget(buildWorkingView());
    m_state = new ScreenState(content, [this] { detached(refresh(), this); });

    stockScreens::barOverBody(this, m_bar, m_state);
    screen::translated(this, [this] { retranslate(); });
    // Applies the default rights until the first answer arrives. It touches the buttons, the
    // branch name and the balances model, so it has to follow buildWorkingView.
    showRights();
    detached(refresh(), this);
}

QWidget *SimpleInventoryHome::buildWorkingView()
{
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    m_branchName = new MyText(QString(), {.textAlign = Qt::AlignRight, .maxLines = 1});
    m_branchTile = new DefaultTile({.trailing = m_branchName,
                                    .trailingWidth = 200,
                                    .onTap = [this] { detached(pickBranch(), this); },
                                    .showTrailingIcon = true,
                                    .margin = QMargins(8, 0, 8, 0)});
    // With a single branch there is nothing to choose, so the tile is hidden.
    m_branchTile->setVisible(m_master && m_master->branchLength() >= 2);
    column->addWidget(m_branchTile);
    column->addWidget(buildActions());

    m_balances = new BalancesModel(this);
    auto *list = new StockCardList(new BalanceCard);
    list->setModel(m_balances);
    list->setAccessibleName(u"balances"_s);
    auto *lists = new QWidget;
    m_list = new QStackedLayout(lists);
    // Cards at index 0 and placeholder at index 1, as showRights expects.
    m_list->addWidget(list);
    m_list->addWidget(new EmptyWidget);
    column->addWidget(lists, 1);
    return view;
}

QWidget *SimpleInventoryHome::buildActions()
{
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->setSpacing(actionGap);
    // The senders read m_branch when they are called, which is after the picker has returned its
    // lines, not when the buttons are built.
    const auto purchase = [this](QList<SimpleInventoryCreateItem> lines) {
        return SimpleInventoryHeader::requestPurchaseCreate(m_branch->id, lines);
    };
    const auto loss = [this](QList<SimpleInventoryCreateItem> lines) {
        return SimpleInventoryHeader::requestLossCreate(m_branch->id, lines);
    };
    m_purchase = new StockActionButton(Icons::cart, [this, purchase] {
        detached(create(u"purchases"_s, purchase), this);
    });
    m_loss = new StockActionButton(Icons::trendDown, [this, loss] { detached(create(u"loss"_s, loss), this); });
    m_movement = new StockActionButton(Icons::sync, [this] { detached(doMovement(), this); });
    m_count = new StockActionButton(Icons::taskDone, [this] {
        // The count page starts from the records held at the tap. The model is created after this
        // button, which works because the lambda reads m_balances only when it runs.
        detached(open(new SimpleInventoryCountScreen(*m_branch, m_balances->records()), true), this);
    });
    // Equal stretch shares the width evenly, and the layout skips hidden buttons, so the visible
    // ones fill the row.
    for (StockActionButton *button : {m_purchase, m_loss, m_movement, m_count}) {
        buttons->addWidget(button, 1);
    }
    return row;
}

void SimpleInventoryHome::retranslate()
{
    m_bar->setTitle(stockScreens::upper(u"inventory"_s));
    m_rightsAction->setAccessibleName(Lang::get(u"permissions"_s));
    m_historyAction->setAccessibleName(Lang::get(u"history"_s));
    m_noPermission->setText(Lang::get(u"no_permission"_s));
    m_branchTile->setTitle(Lang::get(u"branch"_s));
    m_purchase->setLabel(Lang::get(u"purchases"_s));
    m_loss->setLabel(Lang::get(u"loss"_s));
    m_movement->setLabel(Lang::get(u"movement"_s));
    m_count->setLabel(Lang::get(u"counting"_s));
}

// What the rights open, for the chosen branch.
void SimpleInventoryHome::showRights()
{
    // Rights decide what is visible, and the chosen branch decides what is active. It only reads
    // state, so it must run again whenever the rights, branch or balances change.
    const bool chosen = m_branch != nullptr;
    m_rightsAction->setVisible(m_rights.canManagePermissions);
    m_rightsAction->setActive(chosen);
    m_historyAction->setVisible(m_rights.canViewHistory);
    m_historyAction->setActive(chosen);
    m_body->setCurrentIndex(m_rights.isEnabled ? 1 : 0);
    m_branchName->setText(chosen ? m_branch->name : QString());
    // A movement needs a second branch as its target, so the right alone isn't enough: with one
    // branch the button stays hidden.
    const bool branches = m_master && m_master->branchLength() >= 2;
    m_purchase->setVisible(m_rights.canPurchase);
    m_loss->setVisible(m_rights.canLoss);
    m_movement->setVisible(m_rights.canMovement && branches);
    m_count->setVisible(m_rights.canCount);
    for (StockActionButton *button : {m_purchase, m_loss, m_movement, m_count}) {
        button->setEnabled(chosen);
    }
    // Depends on the model's current rows, which is why refresh assigns the balances before
    // calling this method.
    m_list->setCurrentIndex(m_balances->rowCount() > 0 ? 0 : 1);
}

void SimpleInventoryHome::chooseBranch(std::shared_ptr<Branch> branch)
{
    // The branch is replaced before refresh starts, because refresh reads the id from m_branch.
    m_branch = std::move(branch);
    detached(refresh(), this);
}

QCoro::Task<void> SimpleInventoryHome::refresh()
{
    if (!m_branch) {
        // With no branch there is no new request to replace the old ones, so answers still under
        // way are dropped explicitly.
        m_requests.forget();
        m_state->showContent();
        co_return;
    }
    m_state->showLoading();
    const QString branchId = m_branch->id;
    const auto balanceRequest = [branchId] { return SimpleInventoryBalanceItem::request(branchId); };
    const auto rightsRequest = [branchId] { return SimpleInventoryMyPermission::request(branchId); };
    // Both start now; a later refresh drops both answers.
    QCoro::Task<std::optional<MyResult>> balanceTask = m_requests.run(balanceRequest);
    QCoro::Task<std::optional<MyResult>> rightsTask = m_requests.runBeside(rightsRequest);
    const std::optional<MyResult> balanceResult = co_await std::move(balanceTask);
    const std::optional<MyResult> rightsResult = co_await std::move(rightsTask);
    // A missing answer means a newer refresh has taken over; it will also end the loading state.
    if (!balanceResult || !rightsResult) {
        co_return;
    }
    Parsed<QList<SimpleInventoryBalanceItem>> balances = SimpleInventoryBalanceItem::listFromResult(*balanceResult);
    Parsed<SimpleInventoryMyPermission> rights = SimpleInventoryMyPermission::fromResult(*rightsResult);
    // Only the first problem is reported, with balances ahead of rights. If the balance request
    // failed and the rights couldn't be parsed, the user sees just the balance message.
    QString message;
    if (!balanceResult->status) {
        message = balanceResult->messageWS();
    } else if (!balances) {
        message = balances.error().message();
    } else if (!rightsResult->status) {
        message = rightsResult->messageWS();
    } else if (!rights) {
        message = rights.error().message();
    }
    // Must come after the message is chosen, since the value is moved out of balances here. Each
    // half is applied by itself: failed rights don't discard good balances.
    m_balances->assign(balanceResult->status && balances ? std::move(balances).value()
                                                         : QList<SimpleInventoryBalanceItem>());
    // Failed or unreadable rights fall back to the defaults instead of keeping those of the
    // previous load.
    m_rights = rightsResult->status && rights ? *rights : SimpleInventoryMyPermission();
    showRights();
    m_state->showContent();
    if (!message.isEmpty()) {
        // Detached so that refresh finishes without waiting for the user to close the dialog.
        detached(showInfoDialog(message), this);
    }
}

QCoro::Task<void> SimpleInventoryHome::pickBranch()
{
    // Works on a copy of the list, so the picked index still matches the names shown even if the
    // master's list changes while the sheet is open.
    const QList<std::shared_ptr<Branch>> branches = m_master->branches;
    QStringList names;
    for (const std::shared_ptr<Branch> &branch : branches) {
        names << branch->name;
    }
    QPointer<SimpleInventoryHome> self(this);
    QCoro::Task<std::optional<int>> picking = fixedTilesModal::pick(names, Lang::get(u"branch"_s));
    const std::optional<int> picked = co_await std::move(picking);
    if (!self || !picked) {
        co_return;
    }
    chooseBranch(branches.value(*picked));
}

QCoro::Task<void> SimpleInventoryHome::create(QString titleKey, CreateRequest send)
{
    if (!m_branch) {
        co_return;
    }
    QPointer<SimpleInventoryHome> self(this);
    QCoro::Task<std::optional<QList<SimpleInventoryCreateItem>>> picking =
        simpleInventoryQtyPickerModal(m_balances->records(), Lang::get(titleKey));
    const std::optional<QList<SimpleInventoryCreateItem>> lines = co_await std::move(picking);
    // A closed screen, a missing result or an empty list of lines ends the flow before a request
    // is made.
    if (!self || !lines || lines->isEmpty()) {
        co_return;
    }
    // Binds the lines to the sender, giving the overlay a request without arguments; both are held
    // by value.
    const auto request = [send, lines = *lines] { return send(lines); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // A document whose answer never came shows in the balances at once, if it was made.
    if (self && (result.status || result.mayHaveLanded)) {
        co_await self->refresh();
    }
}

QCoro::Task<void> SimpleInventoryHome::doMovement()
{
    if (!m_branch) {
        co_return;
    }
    // Targets and names grow together, so an index into one fits the other. With branches A, B and
    // C and B chosen, the names are A and C, and picking index 1 gives C.
    QList<std::shared_ptr<Branch>> targets;
    QStringList names;
    // std::as_const keeps the loop from detaching the shared list, which would copy it.
    for (const std::shared_ptr<Branch> &branch : std::as_const(m_master->branches)) {
        if (branch->id != m_branch->id) {
            targets << branch;
            names << branch->name;
        }
    }
    if (targets.isEmpty()) {
        co_return;
    }
    QPointer<SimpleInventoryHome> self(this);
    QCoro::Task<std::optional<int>> picking = fixedTilesModal::pick(names, Lang::get(u"movement"_s));
    const std::optional<int> picked = co_await std::move(picking);
    if (!self || !picked) {
        co_return;
    }
    // Both ids are fixed before the line picker opens, so the movement keeps its two ends whatever
    // branch is shown later.
    const QString from = m_branch->id;
    const QString to = targets.value(*picked)->id;
    const CreateRequest move = [from, to](QList<SimpleInventoryCreateItem> lines) {
        return SimpleInventoryHeader::requestMovementCreate(from, to, lines);
    };
    // From here a movement runs like a purchase or loss: create handles the line picker, the
    // request and the refresh.
    QCoro::Task<void> creating = create(u"movement"_s, move);
    co_await std::move(creating);
}

QCoro::Task<void> SimpleInventoryHome::open(QWidget *page, bool reload)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        // The page arrives without a parent, so if it can't be pushed it has to be deleted here or
        // it would leak.
        delete page;
        co_return;
    }
    QPointer<SimpleInventoryHome> self(this);
    co_await navigator->push(page);
    if (self && reload) {
        co_await self->refresh();
    }
}
