#pragma once
// The positions (workplaces) of a branch for its manager: one row per position with its pay
// coefficient, or its hourly intern salary and the intern mark, and an add action; a row opens
// the position's sheet on a copy. A failed load shows its message in place of the list.

#include "models/employee.h"
#include "widgets/common/staff/staffList.h"

#include <QList>
#include <QString>

class MyIconButton;

class ManagerPostion : public StaffList {
    Q_OBJECT
public:
    // `branchId` empty: the caller's own branch.
    explicit ManagerPostion(QString branchId, QWidget *parent = nullptr);

    const QList<Position> &positions() const { return m_positions; }
    MyIconButton *addAction() const { return m_add; }

protected:
    QCoro::Task<void> refresh() override;
    void openRow(const QString &id) override;

private:
    void showRows();
    void openSheet(const Position &position);

    QString m_branchId;
    QList<Position> m_positions;
    bool m_loaded = false;
    MyIconButton *m_add = nullptr;
};
