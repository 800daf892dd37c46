#pragma once
// The calendar control: a header of arrows and the month's name over a month grid or a one-row
// strip of the month's days. In single mode a tap on a day reports it (at local midnight) and the
// host decides what is marked: the control marks the day it is given, compared by date. In range
// mode the control keeps its own start and end and reports every change as (day, 1) for a new
// start or (day, 2) for a new end; a third tap starts a new range and reports (day, 1) and then
// (none, 2), the second only after the host has finished with the first.

#include <QAbstractButton>
#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class MyText;
class QScrollArea;

// What a day cell is filled with.
enum class MyCustomDateMark { none, end, inside };

// One cell of the grid: a weekday label (no date) or a day.
class MyCustomDateCell : public QAbstractButton {
    Q_OBJECT
public:
    explicit MyCustomDateCell(QWidget *parent = nullptr);

    std::optional<QDate> date() const { return m_date; }
    bool inShownMonth() const { return m_inShownMonth; }
    MyCustomDateMark mark() const { return m_mark; }
    bool isMarked() const { return m_mark == MyCustomDateMark::end; }
    QColor textColor() const { return m_textColor; }

    void showLabel(const QString &label, QColor color);
    void showDay(QDate date, bool inShownMonth, MyCustomDateMark mark);
    void setTextSize(qreal size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QDate> m_date;
    bool m_inShownMonth = false;
    MyCustomDateMark m_mark = MyCustomDateMark::none;
    QColor m_textColor;
    qreal m_textSize = 16;
};

struct MyCustomDateOptions {
    qreal scale = 1.0;  // the control's width as a share of the safe width
    std::optional<QDate> selectedDay{};  // single mode
    qreal topRadius = 0;  // of the header's top corners
    std::optional<QDateTime> start{};  // range mode: the range the control starts with
    std::optional<QDateTime> end{};
    bool isMonth = true;  // false: the one-row strip
    bool scrollToToday = false;  // strip: centre today once it is first shown
};

// The range report: (day, 1) for a new start, (day, 2) for a new end, (none, 2) for a cleared end.
using MyCustomDateReport = std::function<QCoro::Task<void>(std::optional<QDateTime> day, int index)>;

class MyCustomDate : public QWidget {
    Q_OBJECT
public:
    static constexpr int dayCellCount = 42;  // six weeks: every day of any month has a cell

    // Single-day mode.
    explicit MyCustomDate(std::function<void(const QDateTime &)> onSelect,
                          const MyCustomDateOptions &options = {}, QWidget *parent = nullptr);
    // Range mode (`between`), starting from the options' start and end.
    MyCustomDate(MyCustomDateReport onReport, const MyCustomDateOptions &options, QWidget *parent = nullptr);

    bool between() const { return bool(m_onReport); }
    std::optional<QDateTime> start() const { return m_start; }
    std::optional<QDateTime> end() const { return m_end; }

    // The 1st of the month shown.
    QDate shownMonth() const { return m_shown; }
    void showPreviousMonth();
    void showNextMonth();
    void showCurrentMonth();  // also a double tap on the title
    void showMonth(QDate day);  // the month that holds `day`
    void setSelectedDay(std::optional<QDate> day);

    // Reports (day, index) to the host, (day) in single mode, and completes when the host has.
    QCoro::Task<void> onTap(std::optional<QDateTime> day, int index = 0);
    // The fill of a day in range mode.
    QColor betweenItemColor(QDate day) const;

    // Month grid: the weekday labels, then the day cells, in grid order. Strip: the day cells of
    // the shown month's strip items (each item's label sits above its day).
    QList<MyCustomDateCell *> cells() const;
    MyCustomDateCell *cellOf(QDate date) const;
    MyText *title() const { return m_title; }
    QScrollArea *strip() const { return m_strip; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QWidget *buildGrid();
    QWidget *buildStrip();
    MyCustomDateCell *newCell();
    QCoro::Task<void> select(QDateTime day);
    void refresh();
    void refreshGrid();
    void refreshStrip();
    void scrollStripToToday();
    MyCustomDateMark markOf(QDate day) const;
    qreal maxWidth() const;
    qreal itemSize() const;
    int rows() const;
    qreal wantedHeight() const;
    qreal maxHeight() const;
    int cellSide() const;

    std::function<void(const QDateTime &)> m_onSelect;
    MyCustomDateReport m_onReport;
    MyCustomDateOptions m_options;
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    QDate m_shown;
    QList<MyCustomDateCell *> m_cells;  // grid: labels then days; strip: days
    QList<MyCustomDateCell *> m_stripLabels;
    QWidget *m_stripItems = nullptr;
    QScrollArea *m_strip = nullptr;
    bool m_scrollAsked = false;
    MyText *m_title = nullptr;
};
