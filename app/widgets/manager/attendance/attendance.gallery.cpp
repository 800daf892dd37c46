// The time registration on the demo business: the dine-in branch's day, the pickup branch's
// periods and one of them in detail, and the new-period sheet.

#include "galleryScene.h"

#include "demoWorld.h"
#include "sandbox.h"
#include "widgets/manager/attendance/managerAttendanceV1.h"
#include "widgets/manager/attendance/managerAttendence.h"
#include "widgets/manager/attendance/managerAttendenceV2.h"
#include "widgets/manager/attendance/periodSheet.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

constexpr GallerySetup attendanceSetup{.mode = AppMode::manager, .role = sandbox::DemoRole::manager};

// The pickup branch's first period as the periods screen reads it.
Attendance galleryPeriod(GalleryScene &scene)
{
    sandbox::DemoWorld &world = scene.sandbox().world();
    const QJsonArray periods = world.staffStore.attendances(world.business.pickup.value(u"id"_s).toString());
    Parsed<Attendance> period = periods.isEmpty() ? Parsed<Attendance>(Attendance()) : Attendance::fromJson(periods.first().toObject());
    return period ? std::move(period).value() : Attendance();
}

}  // namespace

KELM_GALLERY_ENTRY("attendance-by-day", attendanceSetup,
                   [](GalleryScene &scene) { scene.push(new ManagerAttendence(scene.branchId())); })

KELM_GALLERY_ENTRY("attendance-periods", attendanceSetup, [](GalleryScene &scene) {
    scene.push(new ManagerAttendenceV2(scene.sandbox().world().business.pickup.value(u"id"_s).toString()));
})

KELM_GALLERY_ENTRY("attendance-period-detail", attendanceSetup,
                   [](GalleryScene &scene) { scene.push(new ManagerAttendanceV1(galleryPeriod(scene))); })

KELM_GALLERY_ENTRY("attendance-new-period", attendanceSetup,
                   [](GalleryScene &scene) { scene.open(startAndEndDatePickerModal()); })
