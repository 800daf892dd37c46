#pragma once
// The time registration of a branch that keeps no balances: the attendance periods of a range
// of days (today to tomorrow at first), each with its branch, start and end, length and the sum
// of its salaries. A period is created in the new-period sheet, deleted by a swipe, and opened
// to record its logs (ManagerAttendanceV1); the list loads again when the detail answers
// "refresh".

#include "components/lists/keyedListModel.h"
#include "components/screen.h"
#include "models/attendance.h"
#include "widgets/manager/attendance/attendanceTimes.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class DefaultTile;
class NextButton;
class PageAppBar;
class PullToRefresh;
class ScreenState;
class SlidableDeleteTile;

// The periods, keyed by id, in the order the back office gives them.
class AttendancePeriodsModel : public KeyedListModel<Attendance> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the branch's name; any change of the period redraws its row.
    enum Role { PeriodRole = Qt::UserRole + 1 };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const Attendance &period) const override { return period.Oid; }
    QVariant value(const Attendance &period, int role) const override;
};

class ManagerAttendenceV2 : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal actionShare = 0.3;

    // `branchId` empty: every branch of the business.
    explicit ManagerAttendenceV2(QString branchId, QWidget *parent = nullptr);

    PageAppBar *appBar() const { return m_appBar; }
    PullToRefresh *pull() const { return m_pull; }
    AttendancePeriodsModel *periods() const { return m_periods; }
    DefaultTile *rangeCard() const { return m_rangeCard; }
    NextButton *footer() const { return m_footer; }
    const attendanceTimes::PeriodRange &range() const { return m_range; }
    // The row of the period with that id; null when it is not shown.
    SlidableDeleteTile *rowWidget(const QString &periodId) const;

    // The period's length from its dates; empty without both.
    static QString lengthOf(const Attendance &period);
    // The sum of its logs' salaries, or the note that none is computed.
    static QString salaryOf(const Attendance &period);

    // Shows the periods of the days from `first` to `last`.
    void setRange(QDate first, QDate last);
    QCoro::Task<void> chooseRange();
    QCoro::Task<void> newPeriod();
    QCoro::Task<void> openPeriod(QString periodId);
    QCoro::Task<void> deletePeriod(QString periodId);

private:
    QCoro::Task<void> refresh();
    SlidableDeleteTile *makeRow(int row);
    void showRange();

    QString m_branchId;
    attendanceTimes::PeriodRange m_range;
    screen::RequestSlot m_requests{this};
    PageAppBar *m_appBar = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    DefaultTile *m_rangeCard = nullptr;
    NextButton *m_footer = nullptr;
    AttendancePeriodsModel *m_periods = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rowWidgets;
};
