#pragma once
// The staff screens' world: the manager's world with the staff store of branch "b-1" on the
// fake back office, the business "ms-1" in the owner store with the branches "b-1" and "b-2",
// and helpers that open a staff list once it has loaded and fill its sheet's tiles.
//
//     StaffWorld world;
//     world.staff.addEmployee(staffTest::employeeJson(u"e-1"_s, u"Болд"_s), {u"b-1"_s});
//     auto *screen = world.open(new ManagerEmployeesV2(u"b-1"_s));

#include "managerWorld.h"

#include "support/fakeStaffOffice.h"
#include "support/shownNumbers.h"

#include <QJsonObject>
#include <QPointer>

#include <functional>

class StaffList;
class StaffSheet;
class TextTile;

namespace staffTest {

QJsonObject positionJson(const QString &id, const QString &name, bool isIntern = false);
QJsonObject employeeJson(const QString &id, const QString &firstName, const QString &positionId = QString(),
                         bool hasCustomer = false);

class StaffWorld : public managerTest::ManagerWorld {
public:
    StaffWorld();

    // Shows `screen` as the only page and waits for its first load; null when it did not end.
    template <typename Screen>
    Screen *open(Screen *screen)
    {
        const QPointer<Screen> shown = screen;
        return waitForLoad(screen) ? shown.data() : nullptr;
    }
    // The top route as a staff sheet, else null.
    StaffSheet *sheet() const;
    // The sheet's tile titled by the translation of `key`.
    TextTile *tile(const QString &key) const;
    // Taps the tile and types `text` over what it held.
    void type(const QString &key, const QString &text) const;
    // Taps the sheet's save button.
    void save() const;
    // A save whose answer never comes: once nothing else is on its way, `save` taps it while
    // the office holds the POST of `createPath` past the time-out (made short only once the
    // read of `readsFirst` arrived, for a save that reads it just before it goes). True once the
    // POST has arrived, the overlay says it may have been saved and `listPath` was read (GET)
    // again after the create; the office then applies the create late, when nobody waits for
    // it, and the overlay is closed.
    [[nodiscard]] bool saveUnanswered(const QString &createPath, const QString &listPath,
                                      const std::function<void()> &save, const QString &readsFirst = {});
    // Taps the tile and puts the row's text into its field its way (checking what the field then
    // shows, which it answers); a message it brought along the bottom of the sheet has been read.
    kelmtest::ShownNumber enter(const QString &key, const kelmtest::NumberRow &row) const;
    // What the sheet says along its bottom; empty when it says nothing.
    QString snack() const;

    kelmtest::FakeStaffOffice staff;
    QJsonObject secondBranch;

private:
    bool waitForLoad(StaffList *screen);
};

}  // namespace staffTest
