/*
 * Lets the user choose a business and a branch through list sheets opened over a filter sheet.
 * reportFilterModal() puts its copy of the filter in a shared pointer that both rows use; a tap on
 * a row runs pickReportMaster() or pickReportBranch(), which shows a list built by pickEntry(),
 * writes the choice into the shared copy and redraws the rows. The copy reaches the caller only
 * through the done button. The grouping sheet is separate and shares none of this.
 */
#include "widgets/report/modals/reportFilterModal.h"

#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/modals/filterModals.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/radioIcon.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "localize/lang.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reportFilter {

// Puts an entry with only a name in front of the real ones; its empty id is how chooseMaster()
// knows it. Three businesses give four entries. A filter that already has a list keeps it, and
// `masters` is then ignored.
void seed(ReportFilter &filter, const QList<std::shared_ptr<Master>> &masters)
{
    if (!filter.masters.isEmpty()) {
        return;
    }
    auto all = std::make_shared<Master>();
    all->name = Lang::get(u"all"_s);
    filter.masters = {all};
    filter.masters.append(masters);
}

// A null master changes nothing. The id is tested before the move, because the pointer is empty
// afterwards.
void chooseMaster(ReportFilter &filter, std::shared_ptr<Master> master)
{
    if (!master) {
        return;
    }
    if (master->id.isEmpty()) {
        filter.branch.reset();
    }
    filter.master = std::move(master);
}

}  // namespace reportFilter

namespace {

// A list sheet of named entries with the marked one's name; the entry tapped, by its index.
template <typename Entry, typename Lead>
QCoro::Task<std::shared_ptr<Entry>> pickEntry(QList<std::shared_ptr<Entry>> entries, QString current,
                                              QString titleKey, Lead lead)
{
    // The list and the strings are taken by value: this coroutine goes on after its caller's
    // temporaries are gone, so references could dangle.
    auto *sheet = new ListSheet(new ModalAppBar(Lang::get(titleKey).toUpper()), reportFilter::listTop);
    for (int index = 0; index < entries.size(); ++index) {
        const Entry &entry = *entries.at(index);
        DefaultTileOptions options = lead(entry);
        // Set after lead() has run, so the title, mark and tap are the same for both lists and
        // lead() decides only how a row begins.
        options.title = entry.name;
        options.trailing = new RadioIcon(entry.name == current);
        options.trailingWidth = RadioIcon::iconSize;
        // Answers with the position rather than the name, so two entries of the same name can
        // still be told apart.
        options.onTap = [sheet, index] { sheet->answer(index); };
        sheet->rows()->addWidget(new DefaultTile(options));
    }
    sheet->rows()->addStretch();
    const SheetSize size = listSheetSize(reportFilter::listRowHeight, int(entries.size()), reportFilter::listTop,
                                         utils::safeAreaHeight(), reportFilter::listCap);
    const QVariant answer = co_await ListSheet::open(sheet, size);
    // Dismissal is an invalid variant, not a zero: answering 0 is valid and means the first entry.
    // The null pointer returned here tells the caller that nothing was chosen.
    if (!answer.isValid()) {
        co_return std::shared_ptr<Entry>();
    }
    co_return entries.value(answer.toInt());
}

// The filter sheet's business or branch row: its name and the choice's name at the end.
struct ChoiceRow {
    DefaultTile *tile = nullptr;
    TileTrailingText *value = nullptr;
};

// The value starts empty and is returned beside its tile, so that redraw can change the text
// without rebuilding the row.
ChoiceRow choiceRow(QChar icon, const QString &titleKey, std::function<void()> onTap)
{
    auto *value = new TileTrailingText(QString());
    auto *tile = new DefaultTile({.leadingType = LeadingType::icon,
                                  .icon = icon,
                                  .title = Lang::get(titleKey),
                                  .trailing = value,
                                  .trailingWidth = 160,
                                  .borderRadius = {8, 8, 8, 8},
                                  .onTap = std::move(onTap),
                                  .margin = QMargins(0, 0, 0, 8)});
    return {tile, value};
}

// The shared pointer keeps the filter alive while the list is open. By the time the list answers
// the filter sheet may be gone, and redraw writes to its labels, so `open` is checked first.
QCoro::Task<void> pickReportMaster(std::shared_ptr<ReportFilter> working, std::function<void()> redraw,
                             QPointer<ListSheet> open)
{
    const QList<std::shared_ptr<Master>> masters = working->masters;
    const QString current = working->masterName();
    std::shared_ptr<Master> master = co_await reportFilterRestaurantsModal(masters, current);
    if (open && master) {
        reportFilter::chooseMaster(*working, std::move(master));
        redraw();
    }
}

// The branches are read from the filter at the tap, after any business chosen before it. The
// choice is stored directly, as no other field depends on it.
QCoro::Task<void> pickReportBranch(std::shared_ptr<ReportFilter> working, std::function<void()> redraw,
                             QPointer<ListSheet> open)
{
    const QList<std::shared_ptr<Branch>> branches = working->branches();
    const QString current = working->branchName();
    std::shared_ptr<Branch> branch = co_await reportFilterBranchesModal(branches, current);
    if (open && branch) {
        working->branch = std::move(branch);
        redraw();
    }
}

}  // namespace

QCoro::Task<std::shared_ptr<Master>> reportFilterRestaurantsModal(QList<std::shared_ptr<Master>> masters,
                                                                   QString current)
{
    return pickEntry(std::move(masters), std::move(current), u"your_restaurants"_s, [](const Master &master) {
        DefaultTileOptions options;
        options.leadingType = master.logoUrl.isEmpty() ? LeadingType::icon : LeadingType::networkImage;
        options.icon = Icons::store;
        options.image = master.logoUrl;
        options.leadingSize = 40;
        return options;
    });
}

QCoro::Task<std::shared_ptr<Branch>> reportFilterBranchesModal(QList<std::shared_ptr<Branch>> branches,
                                                                QString current)
{
    return pickEntry(std::move(branches), std::move(current), u"branches"_s,
                     [](const Branch &) { return DefaultTileOptions(); });
}

QCoro::Task<std::optional<ReportFilter>> reportFilterModal(ReportFilter filter,
                                                           QList<std::shared_ptr<Master>> masters)
{
    reportFilter::seed(filter, masters);
    auto working = std::make_shared<ReportFilter>(std::move(filter));
    auto *sheet = new ListSheet(new ModalAppBar(Lang::get(u"filter"_s)), 60);
    const QPointer<ListSheet> open(sheet);
    // redraw must exist before the rows, whose taps hold a copy of it, so the rows sit behind a
    // shared pointer and are filled in later. Calling redraw before both are filled would
    // dereference a null value.
    auto rows = std::make_shared<std::pair<ChoiceRow, ChoiceRow>>();
    const std::function<void()> redraw = [working, rows] {
        rows->first.value->setText(working->masterName());
        rows->second.value->setText(working->branchName());
    };
    rows->first = choiceRow(Icons::store, u"business"_s,
                            [=] { detached(pickReportMaster(working, redraw, open), open.data()); });
    rows->second = choiceRow(Icons::location, u"branch"_s,
                             [=] { detached(pickReportBranch(working, redraw, open), open.data()); });
    sheet->rows()->addWidget(rows->first.tile);
    sheet->rows()->addWidget(rows->second.tile);
    sheet->rows()->addSpacing(16);
    // Only the validity of the answer is read, so true merely tells "done" from a dismissal.
    sheet->rows()->addWidget(new NextButton([sheet] { sheet->answer(true); }, Lang::get(u"done"_s)));
    redraw();
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    // Returns a copy, because the rows' handlers may still share the object.
    co_return *working;
}

// The order of the options is the meaning of the result: by_month stands second and so is 1.
// Moving an entry would change what a stored grouping means.
QCoro::Task<std::optional<int>> reportChooseDateRange(int grouping)
{
    return iconOptionModal({{u"by_day"_s, Icons::calendar}, {u"by_month"_s, Icons::report},
                            {u"by_year"_s, Icons::calendarEdit}},
                           grouping);
}
