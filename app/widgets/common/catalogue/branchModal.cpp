/*
 * Lets the user tick branches in a sheet, editing the caller's list directly. A tap goes through
 * tapBranch(), which adds or removes the branch, and then showBranches() rebuilds the rows from
 * the offered branches and that list. The list must outlive the awaited sheet, and taps already
 * made stay in it when the sheet is dismissed.
 */
#include "widgets/common/catalogue/branchModal.h"

#include "components/screen.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/catalogue/cataloguePickSheet.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal branchRowHeight = 64;

// One offered branch and whether the chosen list holds it.
struct BranchPickRow {
    QString id;
    QString name;
    bool selected = false;
};

BranchHandles offeredBranches()
{
    return DataProvider::required().defaultMaster()->branches;
}

// Compares ids, not pointers, so a chosen branch still matches if the master's branches are
// replaced by new objects.
bool holds(const BranchHandles &chosen, const QString &id)
{
    return std::any_of(chosen.begin(), chosen.end(), [&id](const auto &branch) { return branch->id == id; });
}

void showBranches(CatalogueRowsModel<BranchPickRow> &model, const BranchHandles &chosen)
{
    QList<BranchPickRow> rows;
    for (const std::shared_ptr<Branch> &branch : offeredBranches()) {
        rows.append({branch->id, branch->name, holds(chosen, branch->id)});
    }
    model.assign(std::move(rows));
}

void tapBranch(BranchHandles &chosen, const QString &id)
{
    if (holds(chosen, id)) {
        chosen.removeIf([&id](const auto &branch) { return branch->id == id; });
        return;
    }
    // An id that is no longer offered matches nothing here and leaves the list unchanged.
    for (const std::shared_ptr<Branch> &branch : offeredBranches()) {
        if (branch->id == id) {
            chosen.append(branch);
            return;
        }
    }
}

}  // namespace

QCoro::Task<BranchModalAnswer> branchModal(BranchHandles &chosen)
{
    auto *sheet = new CataloguePickSheet(Lang::get(u"branches"_s), {.rowHeight = branchRowHeight});
    auto *model = new CatalogueRowsModel<BranchPickRow>(sheet);
    sheet->setModel(model);
    BranchHandles *list = &chosen;
    const auto redraw = [model, list] { showBranches(*model, *list); };
    screen::bind(sheet, &DataProvider::required(), &DataProvider::mastersChanged, redraw);
    QObject::connect(sheet, &CataloguePickSheet::rowTapped, sheet, [model, list, redraw](int row) {
        tapBranch(*list, model->record(row).id);
        redraw();
    });
    QObject::connect(sheet, &CataloguePickSheet::chooseTapped, sheet, [sheet] { sheet->answer(true); });
    const std::function<int()> rows = [] { return int(offeredBranches().size()); };
    const QVariant answer = co_await CataloguePickSheet::open(sheet, rows);
    // The button's true only says that the sheet was confirmed; the selection itself is in
    // `chosen`. Confirming with nothing ticked therefore gives clear, not dismissed.
    if (!answer.isValid()) {
        co_return BranchModalAnswer::dismissed;
    }
    co_return chosen.isEmpty() ? BranchModalAnswer::clear : BranchModalAnswer::chosen;
}
