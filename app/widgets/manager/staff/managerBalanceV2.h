#pragma once
// The hours each position of a branch must work: on the date page those of the date chosen in
// the date strip, on the default page those of each weekday. A row opens the hours' sheet on a
// copy, the add row a sheet for a new position's hours. Shown the first time, a date without
// hours is created on the back office (once per date for as long as the screen is open), and
// the weekdays without a schedule are created (each once, in the back office's numbering).

#include "models/defaultTime.h"
#include "models/employee.h"
#include "models/timebalance.h"
#include "widgets/common/staff/staffList.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class Button;
class DatePicker;
class DefaultTile;
class MyIconButton;
class MyText;

class ManagerBalanceV2 : public StaffList {
    Q_OBJECT
public:
    // `branchId` empty: the caller's own branch.
    explicit ManagerBalanceV2(QString branchId, QWidget *parent = nullptr);

    bool isDatePage() const { return m_datePage; }
    QDate date() const { return m_date; }
    int weekday() const { return m_weekday; }
    const std::optional<Timebalance> &balance() const { return m_balance; }
    const QList<DefaultTime> &defaultTimes() const { return m_defaultTimes; }
    const QList<Position> &positions() const { return m_positions; }
    // The stored schedule of the selected weekday, or a blank one.
    DefaultTime currentDefTime() const;
    DatePicker *dateStrip() const { return m_strip; }
    MyIconButton *switchAction() const { return m_switch; }
    QList<Button *> weekdayButtons() const { return m_weekdays; }
    DefaultTile *addRow() const { return m_addRow; }
    MyText *totalText() const { return m_total; }
    MyText *dayHeader() const { return m_dayHeader; }

    // The date page's header: "3-р сар 5 лхагва".
    static QString getCustomDayString(QDate date);

    // Shows the date's hours (reloading the page shown).
    void setDate(QDate date);
    void showDefaultPage();
    void selectWeekday(int weekday);

protected:
    QCoro::Task<void> refresh() override;
    void openRow(const QString &id) override;

private:
    QCoro::Task<bool> loadBalance(QDate date);
    QCoro::Task<bool> loadDefaults(bool firstLoad);
    // Whether a weekday was created; none when the screen stopped meanwhile.
    QCoro::Task<std::optional<bool>> createMissingWeekdays(QList<DefaultTime> stored);
    void goBack();
    void showPage();
    void openSheet(const QString &itemId);

    QString m_branchId;
    bool m_firstLoad = true;
    bool m_datePage = true;
    int m_weekday = 1;
    QDate m_date;
    QSet<QDate> m_created;  // dates whose hours this screen created
    std::optional<Timebalance> m_balance;
    QList<DefaultTime> m_defaultTimes;
    QList<Position> m_positions;

    DatePicker *m_strip = nullptr;
    MyIconButton *m_switch = nullptr;
    QWidget *m_datePart = nullptr;
    QWidget *m_defaultPart = nullptr;
    MyText *m_dayHeader = nullptr;
    QList<Button *> m_weekdays;
    DefaultTile *m_addRow = nullptr;
    MyText *m_total = nullptr;
};
