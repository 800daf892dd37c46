/*
 * Lists the social accounts of one business and sends what the account sheet answers. take fills
 * m_accounts from each load; adding and tapping both go through openSheet, where an empty id marks
 * an account that is not stored yet. Changes are sent through the base class, whose reload renews
 * m_accounts, so the list is not edited in place.
 */
#include "widgets/loyalty/sns/masterSnsAccounts.h"

#include "core/detached.h"
#include "widgets/common/sns/masterSnsDetailModal.h"
#include "widgets/common/sns/snsTypeModal.h"

#include <QPointer>

using namespace Qt::StringLiterals;

MasterSnsAccounts::MasterSnsAccounts(QString masterId, QWidget *parent)
    : LoyaltyList({.title = u"sns_accounts"_s, .empty = u"sns_accounts_empty"_s}, parent), m_masterId(std::move(masterId))
{
    setObjectName(u"masterSnsAccounts"_s);
}

QCoro::Task<MyResult> MasterSnsAccounts::request()
{
    return MasterSns::requestItems(m_masterId);
}

std::optional<QString> MasterSnsAccounts::take(const MyResult &result)
{
    Parsed<QList<MasterSns>> read = dataToMasterSnsList(result);
    if (!read) {
        // Returning before the assignment keeps the accounts of the previous load.
        return read.error().message();
    }
    m_accounts = std::move(read).value();
    return std::nullopt;
}

QList<StaffRow> MasterSnsAccounts::shownRows() const
{
    QList<StaffRow> rows;
    for (const MasterSns &account : m_accounts) {
        rows.append({account.id, snsTypeLabel(account.type), QString(), account.url});
    }
    return rows;
}

void MasterSnsAccounts::openNew()
{
    MasterSns account;
    // The id is left unset, which is how openSheet knows the account as new.
    account.masterId = m_masterId;
    detached(openSheet(account), this);
}

void MasterSnsAccounts::openRow(const QString &id)
{
    for (const MasterSns &account : std::as_const(m_accounts)) {
        if (account.id == id) {
            // The sheet gets its own copy, so a reload that replaces m_accounts meanwhile does not
            // affect it. An id that is not in the list opens nothing.
            detached(openSheet(account), this);
            return;
        }
    }
}

QCoro::Task<void> MasterSnsAccounts::openSheet(MasterSns account)
{
    const QPointer<MasterSnsAccounts> self(this);
    const bool isNew = account.id.isEmpty();
    const std::optional<SnsDetailAnswer> answer = co_await masterSnsDetailModal(account);
    if (!self || !answer) {
        co_return;  // dismissed: nothing is sent
    }
    const MasterSns chosen = answer->account;
    const bool deleted = answer->kind == SnsDetailAnswer::Kind::deleted;
    // An account that was never stored has nothing to delete at the back office.
    if (deleted && isNew) {
        co_return;
    }
    const std::function<QCoro::Task<MyResult>()> send = [chosen, deleted, isNew] {
        // Deletion is decided first, then the empty id: a stored account that was edited has both
        // flags false and is sent as an update.
        return deleted ? chosen.requestDelete() : isNew ? chosen.requestCreate() : chosen.requestUpdate();
    };
    co_await change(send);
}
