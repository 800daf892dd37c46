// The manager's staff screens on the demo branch: the employees, the positions, the required
// hours of a date and of a weekday, and their sheets.

#include "galleryScene.h"

#include "business.h"
#include "demoId.h"
#include "widgets/manager/staff/addOrUpdateEmployeesModal.h"
#include "widgets/manager/staff/manageBalanceModal.h"
#include "widgets/manager/staff/manageEmployeeBranchesModal.h"
#include "widgets/manager/staff/managePositionModal.h"
#include "widgets/manager/staff/managerBalanceV2.h"
#include "widgets/manager/staff/managerEmployeesV2.h"
#include "widgets/manager/staff/managerPostion.h"

using namespace Qt::StringLiterals;

namespace {

// Four positions that start alike with rate 1.2; the last is then turned into the intern one. The
// scenes rely on this order: first() is a staff position, last() the intern.
QList<Position> galleryPositions()
{
    QList<Position> positions;
    for (const QString &name : {u"Тогооч"_s, u"Менежер"_s, u"Зөөгч"_s, u"Дадлагажигч тогооч"_s}) {
        Position position;
        // The id comes from the name alone. Each call builds a new list, so an id taken from one
        // call finds its position in another only while demoId gives the same id for the same
        // name.
        position.id = sandbox::demoId(u"position"_s, name);
        position.name = name;
        position.rate = 1.2;
        positions.append(position);
    }
    // The intern keeps the rate of 1.2 set in the loop; only the mark and the salary are added.
    positions.last().isIntern = true;
    positions.last().internSalary = 6000;
    return positions;
}

// The demo chef, as the employees list reads her.
Employee galleryEmployee()
{
    Employee employee;
    employee.id = sandbox::demoId(u"employee"_s, u"88000002"_s);
    employee.masterId = sandbox::Business::demo().id;
    // Must be the id of a position in the list handed to the form, which comes from a separate
    // galleryPositions() call.
    employee.positionId = galleryPositions().first().id;
    employee.firstName = u"Сараа"_s;
    employee.lastName = u"Должин"_s;
    employee.phone = u"88000002"_s;
    employee.regNo = u"УБ90010002"_s;
    return employee;
}

// Shared by every scene below, so they all run in manager mode under the manager's demo role.
constexpr GallerySetup staffSetup{.mode = AppMode::manager, .role = sandbox::DemoRole::manager};

}  // namespace

KELM_GALLERY_ENTRY("staff-employees", staffSetup,
                   [](GalleryScene &scene) { scene.push(new ManagerEmployeesV2(scene.branchId())); })

KELM_GALLERY_ENTRY("staff-employee-form", staffSetup, [](GalleryScene &scene) {
    scene.open(StaffSheet::open(new AddOrUpdateEmployeesModal(galleryEmployee(), galleryPositions(), scene.branchId(), nullptr)));
})

KELM_GALLERY_ENTRY("staff-employee-branches", staffSetup, [](GalleryScene &scene) {
    const Employee employee = galleryEmployee();
    scene.open(manageEmployeeBranchesModal(employee, employee.masterId));
})

KELM_GALLERY_ENTRY("staff-positions", staffSetup,
                   [](GalleryScene &scene) { scene.push(new ManagerPostion(scene.branchId())); })

KELM_GALLERY_ENTRY("staff-position-form", staffSetup, [](GalleryScene &scene) {
    // last() is the intern, so this scene shows the form for an hourly salary; first() would give
    // the staff case.
    scene.open(StaffSheet::open(new ManagePositionModal(galleryPositions().last(), scene.branchId(), nullptr)));
})

KELM_GALLERY_ENTRY("staff-hours-date", staffSetup,
                   [](GalleryScene &scene) { scene.push(new ManagerBalanceV2(scene.branchId())); })

KELM_GALLERY_ENTRY("staff-hours-weekdays", staffSetup, [](GalleryScene &scene) {
    // The first load reads the weekdays too.
    auto *screen = new ManagerBalanceV2(scene.branchId());
    // Switched before the push, so the screen is already on the weekdays when the scene receives
    // it.
    screen->showDefaultPage();
    scene.push(screen);
})

KELM_GALLERY_ENTRY("staff-hours-form", staffSetup, [](GalleryScene &scene) {
    HoursEdit edit;
    edit.balanceId = QString();
    // The position's id and name must come from the same record; 8 is the value the form opens
    // with.
    edit.item = {QString(), galleryPositions().first().id, galleryPositions().first().name, 8};
    scene.open(StaffSheet::open(new ManageBalanceModal(edit, galleryPositions(), nullptr)));
})
