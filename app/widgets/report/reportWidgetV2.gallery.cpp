// The owner's report page on the demo sales: the dashboard as it opens, with its pie, on the
// revenue tab with its grouping chip, and its sheets (filter, business list, grouping).

#include "galleryScene.h"

#include "components/buttons/myIconButton.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "widgets/report/modals/reportFilterModal.h"
#include "widgets/report/reportDashboard.h"
#include "widgets/report/reportWidgetV2.h"

using namespace Qt::StringLiterals;

namespace {

ReportWidgetV2 *pushReports(GalleryScene &scene)
{
    auto *page = new ReportWidgetV2(*scene.provider());
    scene.push(page);
    return page;
}

}  // namespace

KELM_GALLERY_ENTRY("report-dashboard", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { pushReports(scene); })
KELM_GALLERY_ENTRY("report-dashboard-chart", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ReportWidgetV2 *page = pushReports(scene);
                       scene.whenOpen([page](QWidget *) { page->dashboard()->setShowChart(true); });
                   })
KELM_GALLERY_ENTRY("report-revenue-tab", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ReportWidgetV2 *page = pushReports(scene);
                       scene.whenOpen([page](QWidget *) { page->changeTab(ReportWidgetV2::revenueTab, true); });
                   })
KELM_GALLERY_ENTRY("report-filter-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       scene.open(reportFilterModal(ReportFilter(), scene.provider()->masters()));
                   })
KELM_GALLERY_ENTRY("report-business-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       ReportFilter filter;
                       reportFilter::seed(filter, scene.provider()->masters());
                       scene.open(reportFilterRestaurantsModal(filter.masters, filter.masterName()));
                   })
KELM_GALLERY_ENTRY("report-grouping-sheet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(reportChooseDateRange(1)); })
