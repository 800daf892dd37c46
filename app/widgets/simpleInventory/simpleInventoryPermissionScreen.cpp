/*
 * Lists a branch's members as cards of switches and saves each switch as it is changed. Load fills
 * m_members, showMembers rebuilds the cards from it, and each switch calls save with the member's
 * id and a pointer to the flag it stands for. Save changes m_members first and then sends the
 * record; if that fails, load fetches the members again and the cards are rebuilt.
 */
#include "widgets/simpleInventory/simpleInventoryPermissionScreen.h"

#include "components/appBars/pageAppBar.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/widgets/mySwitch.h"
#include "localize/lang.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/simpleInventory/stockScreens.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The five rights under "active", by their labels' keys.
const QList<std::pair<QString, bool SimpleInventoryPermissionMember::*>> &rightRows()
{
    // Pairing a label key with a pointer to member lets one loop build the switches and one save
    // method write any flag. A new row here adds a switch to every card. The isEnabled flag is
    // left out because memberCard gives it its own switch.
    static const QList<std::pair<QString, bool SimpleInventoryPermissionMember::*>> rows{
        {u"purchases"_s, &SimpleInventoryPermissionMember::canPurchase},
        {u"loss"_s, &SimpleInventoryPermissionMember::canLoss},
        {u"movement"_s, &SimpleInventoryPermissionMember::canMovement},
        {u"counting"_s, &SimpleInventoryPermissionMember::canCount},
        {u"history"_s, &SimpleInventoryPermissionMember::canViewHistory}};
    return rows;
}

}  // namespace

SimpleInventoryPermissionScreen::SimpleInventoryPermissionScreen(Branch branch, QWidget *parent)
    : QWidget(parent), m_branch(std::move(branch)), m_requests(this)
{
    setObjectName(u"simpleInventoryPermissionScreen"_s);
    m_bar = new PageAppBar();
    auto *cards = new QWidget;
    m_cards = new QVBoxLayout(cards);
    m_cards->setContentsMargins(8, 8, 8, 8);
    m_cards->setSpacing(8);
    // The trailing stretch keeps the cards at the top and must stay the last item; showMembers
    // inserts in front of it.
    m_cards->addStretch();
    m_state = new ScreenState(stockScreens::scrolling(cards), [this] { detached(load(), this); });

    stockScreens::barOverBody(this, m_bar, m_state);
    // The labels are made with the cards: a language change rebuilds them in place.
    screen::translated(this, [this] {
        m_bar->setTitle(stockScreens::upper(u"permissions"_s));
        showMembers();
    });
    detached(load(), this);
}

void SimpleInventoryPermissionScreen::showMembers()
{
    // Deleting a widget also takes it out of its layout, so only the stretch remains. The list is
    // cleared next so that it holds no dangling pointers.
    qDeleteAll(m_cardWidgets);
    m_cardWidgets.clear();
    for (int row = 0; row < m_members.size(); ++row) {
        QWidget *card = memberCard(row);
        // Inserts just before the stretch: the first card finds a count of 1 and goes to index 0,
        // the second finds 2 and goes to index 1, which keeps the members' order.
        m_cards->insertWidget(m_cards->count() - 1, card);
        m_cardWidgets.append(card);
    }
}

QWidget *SimpleInventoryPermissionScreen::memberCard(int row)
{
    const SimpleInventoryPermissionMember &member = m_members.at(row);
    // The switches hold the id and not the row or the reference, because load replaces m_members.
    const QString memberId = member.branchMemberId;
    QList<QWidget *> rights;
    for (const auto &[key, flag] : rightRows()) {
        // The init-capture gives the lambda its own copy of the flag pointer taken from the
        // structured binding.
        DefaultTile *tile = common::tileSwitch(Lang::get(key), member.*flag, [this, memberId, flag = flag](bool value) {
            detached(save(memberId, flag, value), this);
        });
        tile->setVisible(member.isEnabled);
        tile->setContentsMargins(16, 0, 0, 0);
        rights.append(tile);
    }
    // Switching a member on or off shows or hides the tiles of the same card at once, before the
    // save is answered. The values of the other rights aren't changed by this.
    DefaultTile *active = common::tileSwitch(Lang::get(u"active"_s), member.isEnabled,
                                             [this, memberId, rights](bool value) {
                                                 for (QWidget *tile : rights) {
                                                     tile->setVisible(value);
                                                 }
                                                 detached(save(memberId, &SimpleInventoryPermissionMember::isEnabled, value), this);
                                             });
    QList<QWidget *> children{active};
    children.append(rights);
    return new DefaultTileGrouped({.title = member.memberName, .children = children});
}

QCoro::Task<void> SimpleInventoryPermissionScreen::load()
{
    m_state->showLoading();
    const QString branchId = m_branch.id;
    const auto request = [branchId] { return SimpleInventoryPermissionMember::requestMembers(branchId); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // No result means a newer load replaced this one, so the members and the loading state are
    // left to it.
    if (!result) {
        co_return;
    }
    // A failed request and an unreadable answer both give an empty list, which showLoaded is then
    // told about.
    m_members = result->status ? SimpleInventoryPermissionMember::listFromResult(*result).valueOr({})
                               : QList<SimpleInventoryPermissionMember>();
    showMembers();
    m_state->showLoaded(!m_members.isEmpty());
}

QCoro::Task<void> SimpleInventoryPermissionScreen::save(QString memberId, Flag flag, bool value)
{
    // Looked up again by id because the list may have been replaced since the card was built; a
    // member no longer in it is skipped without a request.
    const auto found = std::find_if(m_members.begin(), m_members.end(), [&](const SimpleInventoryPermissionMember &m) {
        return m.branchMemberId == memberId;
    });
    if (found == m_members.end()) {
        co_return;
    }
    (*found).*flag = value;
    // The whole record is sent, not just the changed flag: turning on canCount for a member who
    // has canLoss sends both as true. The copy keeps the request independent of later changes to
    // m_members.
    const SimpleInventoryPermissionMember member = *found;
    QPointer<SimpleInventoryPermissionScreen> self(this);
    const auto request = [member] { return SimpleInventoryPermissionMember::requestSet(member); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // On success m_members already holds the new value, so no reload is needed. On failure the
    // reload replaces the value set above with what the server returns.
    if (self && !result.status) {
        co_await self->load();
    }
}
