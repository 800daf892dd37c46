/*
 * Builds the sheet of a branch's further actions and carries out the deletion. The sheet works on
 * its own copy of the branch: one row opens that branch's products, the other starts a coroutine
 * that asks, sends the delete request and, on success, takes the branch out of the provider's list
 * before answering. The answer travels through ListSheet::open to branchMoreModal, which returns
 * it as a string.
 */
#include "widgets/restaurant/branch/modals/branchMoreModal.h"

#include "components/buttons/button.h"
#include "components/deleteColour.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/tiles/defaultTile.h"
#include "core/detached.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/products/productsOpeners.h"
#include "widgets/restaurant/branch/modals/branchPages.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int moreHeaderHeight = 32;

class BranchMoreSheet : public ListSheet {
public:
    BranchMoreSheet(Branch branch, DataProvider &provider)
        : ListSheet(new ModalAppBar(QString(), {.showTitle = false}), moreHeaderHeight),
          m_branch(std::move(branch)), m_provider(&provider)
    {
        auto *products = new DefaultTile({.leadingType = LeadingType::icon,
                                          .icon = Icons::category,
                                          .title = Lang::get(u"products"_s),
                                          .borderRadius = {8, 8, 8, 8},
                                          .onTap = [masterId = m_branch.masterId, branchId = m_branch.id] {
                                              // The ids are captured by value and the task is tied
                                              // to the root navigator rather than to this sheet,
                                              // unlike the deletion below.
                                              detached(openProducts(masterId, branchId), Navigator::root());
                                          },
                                          .showTrailingIcon = true,
                                          .margin = QMargins(0, 0, 0, 8)});
        products->setObjectName(u"branchProducts"_s);
        auto *remove = new Button([this] { detached(deleteBranch(), this); },
                                  {.title = Lang::get(u"delete"_s),
                                   .fontColor = branchColours::deleteRed(),
                                   .leadingIcon = Icons::trash,
                                   .leadingIconColor = branchColours::deleteRed()});
        remove->setObjectName(u"branchDelete"_s);
        rows()->addWidget(products);
        rows()->addWidget(remove);
    }

private:
    QCoro::Task<void> deleteBranch()
    {
        // The sheet may be destroyed while the coroutine waits, so this guard is checked after
        // each co_await before a member is touched.
        const QPointer<BranchMoreSheet> self(this);
        YesNoDialogOptions question;
        question.note = Lang::getDynamic(u"are_you_remove_branch"_s, m_branch.name.toUpper());
        question.yesBtnTitle = Lang::get(u"delete"_s);
        question.yesBtnTitleColor = branchColours::deleteRed();
        const QString sure = co_await showYesNoDialog(question);
        if (!self || sure != u"yes"_s) {
            co_return;
        }
        const Branch gone = m_branch;
        // The lambda holds its own copy of the branch, so the request does not reach into a sheet
        // that may be gone.
        const auto request = [gone] { return gone.requestDelete(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        // A failed request leaves the list as it was and the sheet unanswered.
        if (!self || !result.status) {
            co_return;
        }
        if (m_provider) {
            m_provider->deleteMasterBranch(gone.masterId, gone.id);
        }
        // Comes last, so whoever receives "pop" finds the branch already taken from the list; with
        // the provider gone, the answer is still given.
        answer(u"pop"_s);
    }

    Branch m_branch;
    QPointer<DataProvider> m_provider;
};

}  // namespace

QCoro::Task<QString> branchMoreModal(Branch branch, DataProvider &provider)
{
    auto *sheet = new BranchMoreSheet(std::move(branch), provider);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // An invalid variant turns into the empty string here.
    co_return answer.toString();
}
