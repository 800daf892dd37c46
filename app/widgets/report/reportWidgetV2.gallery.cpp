// The owner's report page on the demo sales: the dashboard as it opens, with its pie, the
// revenue tab with its grouping chip and chart, the category and product tabs, a period's
// revenue detail, and its sheets (filter, business list, grouping).

#include "galleryScene.h"

#include "components/buttons/myIconButton.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "widgets/report/modals/reportFilterModal.h"
#include "widgets/report/reportCategoryTab.h"
#include "widgets/report/reportDashboard.h"
#include "widgets/report/reportRevenueDetailV2.h"
#include "widgets/report/reportRevenueTab.h"
#include "widgets/report/reportWidgetV2.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the report page on the scene's provider and pushes it. The pointer is returned so that an
// entry can still steer the page once it is open; an entry that wants the opening state ignores
// it.
ReportWidgetV2 *pushReports(GalleryScene &scene)
{
    auto *page = new ReportWidgetV2(*scene.provider());
    scene.push(page);
    return page;
}

}  // namespace

// Mode and role are set per entry, and the entries here use the same pair, user mode as the owner.
// This one adds no step after the push, so it shows the page exactly as it opens.
KELM_GALLERY_ENTRY("report-dashboard", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { pushReports(scene); })
KELM_GALLERY_ENTRY("report-dashboard-chart", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ReportWidgetV2 *page = pushReports(scene);
                       // The switch to the chart is handed to whenOpen instead of being made right
                       // after the push. The callback keeps the bare page pointer, so it relies on
                       // the page still being there when it runs.
                       scene.whenOpen([page](QWidget *) { page->dashboard()->setShowChart(true); });
                   })
KELM_GALLERY_ENTRY("report-revenue-tab", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ReportWidgetV2 *page = pushReports(scene);
                       // The true is changeTab's fromTabBar argument, so the entry arrives as a
                       // tap on the tab bar would.
                       scene.whenOpen([page](QWidget *) { page->changeTab(ReportWidgetV2::revenueTab, true); });
                   })
KELM_GALLERY_ENTRY("report-revenue-chart", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ReportWidgetV2 *page = pushReports(scene);
                       scene.whenOpen([page](QWidget *) {
                           // The chart is chosen before the tab is changed, so the revenue tab is
                           // already set to its chart when it becomes the active one.
                           page->revenue()->setShowChart(true);
                           page->changeTab(ReportWidgetV2::revenueTab, true);
                       });
                   })
KELM_GALLERY_ENTRY("report-category-tab", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ReportWidgetV2 *page = pushReports(scene);
                       scene.whenOpen([page](QWidget *) { page->changeTab(ReportWidgetV2::categoryTab, true); });
                   })
KELM_GALLERY_ENTRY("report-product-tab", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ReportWidgetV2 *page = pushReports(scene);
                       scene.whenOpen([page](QWidget *) { page->changeTab(ReportWidgetV2::productTab, true); });
                   })
KELM_GALLERY_ENTRY("report-revenue-detail", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The date is read once, so title, year, month and both ends agree even
                       // when midnight passes while the entry is built.
                       const QDate today = QDate::currentDate();
                       // The span runs from the start of the day 30 days back to the end of today,
                       // which makes 31 calendar days: on 31 January it begins on 1 January.
                       scene.push(new ReportRevenueDetailV2({.title = today.toString(u"yyyy.MM.dd"_s),
                                                             .subtitle = u"Kelm | Төв"_s,
                                                             .year = today.year(),
                                                             .month = today.month(),
                                                             .startDate = today.addDays(-30).startOfDay(),
                                                             .endDate = today.endOfDay()}));
                   })
KELM_GALLERY_ENTRY("report-filter-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       // The sheet gets a default filter, not one seeded from the businesses as in
                       // the next entry.
                       scene.open(reportFilterModal(ReportFilter(), scene.provider()->masters()));
                   })
KELM_GALLERY_ENTRY("report-business-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ReportFilter filter;
                       // Seeding has to come first, because the sheet is then given the filter's
                       // own list of businesses and its current business name.
                       reportFilter::seed(filter, scene.provider()->masters());
                       scene.open(reportFilterRestaurantsModal(filter.masters, filter.masterName()));
                   })
KELM_GALLERY_ENTRY("report-grouping-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(reportChooseDateRange(1)); })
