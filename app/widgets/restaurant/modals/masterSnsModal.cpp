/*
 * Shows the social accounts of a shared business record as tappable rows with an add button below
 * them. Adding and editing both open a detail sheet, wait for its answer, write the result
 * straight into the record's list and then rebuild the rows from that list. The record is thus the
 * only state; the rows are a view that has to be rebuilt after each change, because every row
 * remembers its position in the list.
 */
#include "widgets/restaurant/modals/masterSnsModal.h"

#include "components/buttons/nextButton.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "localize/lang.h"
#include "widgets/common/sns/masterSnsDetailModal.h"
#include "widgets/common/sns/snsTypeModal.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int snsListRowHeight = 64;
constexpr int snsListHeaderHeight = 76;
constexpr int snsListFooterHeight = 88;
constexpr qreal snsListSheetCap = 0.95;

class SnsListSheet : public ListSheet {
public:
    explicit SnsListSheet(std::shared_ptr<Master> master)
        : ListSheet(new ModalAppBar(Lang::get(u"sns_accounts"_s)), snsListHeaderHeight), m_master(std::move(master))
    {
        m_list = new QWidget;
        m_listRows = new QVBoxLayout(m_list);
        m_listRows->setContentsMargins(0, 0, 0, 0);
        m_listRows->setSpacing(0);
        rows()->addWidget(m_list);
        rows()->addSpacing(16);
        auto *add = new NextButton([this] { detached(addAccount(), this); }, Lang::get(u"new_sns"_s).toUpper());
        add->setObjectName(u"snsAdd"_s);
        rows()->addWidget(add);
        rows()->addStretch(1);
        // Reads the current number of accounts each time it runs, so the sheet can follow
        // additions and removals. One row is added to the count: three accounts ask for four rows
        // of 64, and an empty list still has room for its message. Header and footer together take
        // 76 + 88 = 164.
        setSizeRule([this] {
            return std::optional(listSheetSize(snsListRowHeight, int(m_master->snsAccounts.size()) + 1,
                                               snsListHeaderHeight + snsListFooterHeight, utils::safeAreaHeight(),
                                               snsListSheetCap));
        });
        showAccounts();
    }

private:
    // Rebuilds the rows from the record, with a message in their place when there are no accounts,
    // and then has the sheet's size worked out again.
    void showAccounts()
    {
        // takeAt hands over only the layout item; the widget remains a child of m_list and must be
        // deleted as well, or old rows would stay on screen under the new ones.
        while (QLayoutItem *item = m_listRows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const QList<MasterSns> &accounts = m_master->snsAccounts;
        if (accounts.isEmpty()) {
            auto *empty = new MyText(Lang::get(u"sns_accounts_empty"_s), {.textAlign = Qt::AlignCenter});
            empty->setObjectName(u"snsEmpty"_s);
            empty->setMinimumHeight(snsListRowHeight);
            m_listRows->addWidget(empty);
        }
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            const MasterSns &account = accounts.at(i);
            auto *url = new TileTrailingText(account.url);
            auto *tile = new DefaultTile({.title = snsTypeLabel(account.type),
                                          .trailing = url,
                                          .trailingWidth = 240,
                                          .borderRadius = {8, 8, 8, 8},
                                          .onTap = [this, i] { detached(editAccount(i), this); },
                                          .margin = QMargins(0, 0, 0, 8)});
            tile->setObjectName(u"snsRow"_s);
            m_listRows->addWidget(tile);
        }
        updateSize();
        refit(this);
    }

    QCoro::Task<void> addAccount()
    {
        const QPointer<SnsListSheet> self(this);
        // The coroutine keeps its own reference to the record, since the sheet and its member may
        // be gone after the wait. The account is then still stored, and only the redraw needs the
        // sheet.
        const std::shared_ptr<Master> master = m_master;
        const std::optional<SnsDetailAnswer> answered = co_await masterSnsDetailModal(MasterSns());
        // A new account has nothing to delete, so any answer other than a save adds nothing.
        if (!answered || answered->kind != SnsDetailAnswer::Kind::saved) {
            co_return;
        }
        master->snsAccounts.append(answered->account);
        if (self) {
            showAccounts();
        }
    }

    QCoro::Task<void> editAccount(qsizetype index)
    {
        const QPointer<SnsListSheet> self(this);
        const std::shared_ptr<Master> master = m_master;
        if (index >= master->snsAccounts.size()) {
            co_return;
        }
        // A copy, because a reference into the list could dangle if the list changed during the
        // wait.
        const MasterSns shown = master->snsAccounts.at(index);
        const std::optional<SnsDetailAnswer> answered = co_await masterSnsDetailModal(shown);
        // The row still holds the account the sheet was opened on (nothing else edits the list
        // while the sheet is open, but a stale index must not hit another account).
        if (!answered || index >= master->snsAccounts.size()) {
            co_return;
        }
        if (answered->kind == SnsDetailAnswer::Kind::deleted) {
            master->snsAccounts.removeAt(index);
        } else {
            // Only the type and the address are taken over; whatever else the stored account holds
            // is kept.
            master->snsAccounts[index].type = answered->account.type;
            master->snsAccounts[index].url = answered->account.url;
        }
        if (self) {
            showAccounts();
        }
    }

    std::shared_ptr<Master> m_master;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listRows = nullptr;
};

}  // namespace

QCoro::Task<void> masterSnsModal(std::shared_ptr<Master> master)
{
    // Worked out before the pointer is moved into the sheet, which leaves `master` null. It uses
    // the same formula as the sheet's size rule, so the opening size agrees with the later ones.
    const SheetSize size = listSheetSize(snsListRowHeight, int(master->snsAccounts.size()) + 1,
                                         snsListHeaderHeight + snsListFooterHeight, utils::safeAreaHeight(),
                                         snsListSheetCap);
    auto *sheet = new SnsListSheet(std::move(master));
    co_await ListSheet::open(sheet, size);
}
