#pragma once
// One time log in a registration list: the employee's name, arrival and departure, the worked
// time, and at the right the position (with its rate) and the log's salary; expanded, a salary
// row stands under it. A tap opens the log; a swipe reveals its delete, which asks first.

#include "models/attendance.h"

#include <QWidget>

#include <functional>

class DefaultTile;
class MyText;
class SlidableDeleteTile;

class AttendanceRow : public QWidget {
    Q_OBJECT
public:
    // `showRate`: the rate follows the position's name.
    AttendanceRow(const AttendanceItem &log, bool showRate, bool expanded, std::function<void()> onOpen,
                  std::function<void()> onDelete, qreal actionShare, QWidget *parent = nullptr);

    const AttendanceItem &log() const { return m_log; }
    SlidableDeleteTile *swipe() const { return m_swipe; }
    DefaultTile *tile() const { return m_tile; }
    MyText *collapsedSalary() const { return m_collapsedSalary; }
    DefaultTile *salaryTile() const { return m_salaryTile; }
    void setExpanded(bool expanded);

    // "08:00 → 17:30", "Хоосон" for a departure not yet made; nothing for a missing arrival.
    static QString timesText(const AttendanceItem &log);
    // The position and, with `showRate`, the rate with at least one decimal: "Тогооч (1.2)".
    static QString positionText(const AttendanceItem &log, bool showRate);

private:
    void retranslate();

    AttendanceItem m_log;
    bool m_expanded;
    SlidableDeleteTile *m_swipe = nullptr;
    DefaultTile *m_tile = nullptr;
    MyText *m_collapsedSalary = nullptr;
    DefaultTile *m_salaryTile = nullptr;
    MyText *m_salaryValue = nullptr;
};
