#pragma once
// The time logs a registration screen lists, keyed by the log's id, in the order they show:
// grouped by employee (employees as first met, each one's logs in answer order). A reload
// redraws only the logs whose figures moved.

#include "components/lists/keyedListModel.h"
#include "models/employee.h"

class AttendanceRowsModel : public KeyedListModel<AttendanceItem> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the employee's full name.
    enum Role { LogRole = Qt::UserRole + 1 };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

    // The logs of `grouped` one employee after another.
    static QList<AttendanceItem> inOrder(const EmployeeAttendanceItems &grouped);

protected:
    QString idOf(const AttendanceItem &log) const override { return log.Oid; }
    QVariant value(const AttendanceItem &log, int role) const override;
};
