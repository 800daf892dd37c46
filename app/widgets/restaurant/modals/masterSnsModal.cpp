#include "widgets/restaurant/modals/masterSnsModal.h"

#include "components/buttons/nextButton.h"
#include "components/lists/followRows.h"
#include "components/lists/tileRowsModel.h"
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
        m_shown->assign(tileRows());
        lists::followRowsInColumn(m_shown, m_listRows, this, [this](int row) { return makeTile(row); });
        m_empty = new MyText(Lang::get(u"sns_accounts_empty"_s), {.textAlign = Qt::AlignCenter});
        m_empty->setObjectName(u"snsEmpty"_s);
        m_empty->setMinimumHeight(snsListRowHeight);
        m_listRows->addWidget(m_empty);
        rows()->addWidget(m_list);
        rows()->addSpacing(16);
        auto *add = new NextButton([this] { detached(addAccount(), this); }, Lang::get(u"new_sns"_s).toUpper());
        add->setObjectName(u"snsAdd"_s);
        rows()->addWidget(add);
        rows()->addStretch(1);
        setSizeRule([this] {
            return std::optional(listSheetSize(snsListRowHeight, int(m_master->snsAccounts.size()) + 1,
                                               snsListHeaderHeight + snsListFooterHeight, utils::safeAreaHeight(),
                                               snsListSheetCap));
        });
        m_empty->setVisible(m_master->snsAccounts.isEmpty());
        updateSize();
        refit(this);
    }

private:
    // An account not yet created is known by its place.
    QList<TileRow> tileRows() const
    {
        QList<TileRow> shown;
        const QList<MasterSns> &accounts = m_master->snsAccounts;
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            const MasterSns &account = accounts.at(i);
            shown.append({.key = account.id.isEmpty() ? u"#"_s + QString::number(i) : account.id,
                          .title = snsTypeLabel(account.type),
                          .value = account.url});
        }
        return shown;
    }

    QWidget *makeTile(int row)
    {
        const TileRow &shown = m_shown->record(row);
        auto *url = new TileTrailingText(shown.value);
        auto *tile = new DefaultTile({.title = shown.title,
                                      .trailing = url,
                                      .trailingWidth = 240,
                                      .borderRadius = {8, 8, 8, 8},
                                      .onTap = [this, key = shown.key] { detached(editAccount(key), this); },
                                      .margin = QMargins(0, 0, 0, 8)});
        tile->setObjectName(u"snsRow"_s);
        return tile;
    }

    // Only the rows that changed are made anew.
    void showAccounts()
    {
        m_shown->assign(tileRows());
        m_empty->setVisible(m_master->snsAccounts.isEmpty());
        updateSize();
        refit(this);
    }

    QCoro::Task<void> addAccount()
    {
        const QPointer<SnsListSheet> self(this);
        const std::shared_ptr<Master> master = m_master;
        const std::optional<SnsDetailAnswer> answered = co_await masterSnsDetailModal(MasterSns());
        if (!answered || answered->kind != SnsDetailAnswer::Kind::saved) {
            co_return;
        }
        master->snsAccounts.append(answered->account);
        if (self) {
            showAccounts();
        }
    }

    QCoro::Task<void> editAccount(QString key)
    {
        const QPointer<SnsListSheet> self(this);
        const std::shared_ptr<Master> master = m_master;
        const int row = m_shown->rowOf(key);
        const qsizetype index = row;
        if (row < 0 || index >= master->snsAccounts.size()) {
            co_return;
        }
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
    TileRowsModel *m_shown = new TileRowsModel(this);
    MyText *m_empty = nullptr;
};

}  // namespace

QCoro::Task<void> masterSnsModal(std::shared_ptr<Master> master)
{
    const SheetSize size = listSheetSize(snsListRowHeight, int(master->snsAccounts.size()) + 1,
                                         snsListHeaderHeight + snsListFooterHeight, utils::safeAreaHeight(),
                                         snsListSheetCap);
    auto *sheet = new SnsListSheet(std::move(master));
    co_await ListSheet::open(sheet, size);
}
