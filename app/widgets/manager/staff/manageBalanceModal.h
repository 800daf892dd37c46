#pragma once
// The sheet of one position's hours on the date or the weekday shown: the position (chosen
// from the branch's positions for new hours, fixed for stored ones) and the hours, with a
// decimal point or comma. It edits a copy; saving adds the hours to the date's or the weekday's
// record or updates them. A date without hours on the back office takes none: the sheet says
// so and stays open, sending nothing.

#include "models/employee.h"
#include "widgets/manager/staff/staffSheet.h"

#include <QList>
#include <QString>

#include <optional>

class MyText;

// What the sheet edits: one item of hours and the record it belongs to.
struct HoursEdit {
    struct Item {
        QString id;  // empty: new hours
        QString positionId;
        QString positionName;
        double time = 0;
    };
    bool datePage = true;
    // The date's hours' id (none when the date has none) or the weekday schedule's id ("" when
    // the weekday has none stored).
    std::optional<QString> balanceId;
    Item item;
};

class ManageBalanceModal : public StaffSheet {
    Q_OBJECT
public:
    ManageBalanceModal(HoursEdit edit, QList<Position> positions, QPointer<StaffList> list,
                       QWidget *parent = nullptr);

    const HoursEdit &edit() const { return m_edit; }
    QWidget *workplaceRow() const { return m_workplace; }

protected:
    Request saveRequest() override;

private:
    QCoro::Task<void> choosePosition();

    HoursEdit m_edit;
    QList<Position> m_positions;
    QWidget *m_workplace = nullptr;
    MyText *m_positionName = nullptr;
};
