#pragma once
// The calendar control: a month grid with a header of arrows and the month's name. In single
// mode a tap on a day reports it (at local midnight) and the host decides what is marked: the
// control marks the day it is given, compared by date.

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class MyText;

// One cell of the grid: a weekday label (no date) or a day.
class MyCustomDateCell : public QAbstractButton {
    Q_OBJECT
public:
    explicit MyCustomDateCell(QWidget *parent = nullptr);

    std::optional<QDate> date() const { return m_date; }
    bool inShownMonth() const { return m_inShownMonth; }
    bool isMarked() const { return m_marked; }
    QColor textColor() const { return m_textColor; }

    void showLabel(const QString &label, QColor color);
    void showDay(QDate date, bool inShownMonth, bool marked);
    void setTextSize(qreal size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QDate> m_date;
    bool m_inShownMonth = false;
    bool m_marked = false;
    QColor m_textColor;
    qreal m_textSize = 16;
};

struct MyCustomDateOptions {
    qreal scale = 1.0;  // the control's width as a share of the safe width
    std::optional<QDate> selectedDay{};
    qreal topRadius = 0;  // of the header's top corners
};

class MyCustomDate : public QWidget {
    Q_OBJECT
public:
    static constexpr int dayCellCount = 42;  // six weeks: every day of any month has a cell

    explicit MyCustomDate(std::function<void(const QDateTime &)> onSelect,
                          const MyCustomDateOptions &options = {}, QWidget *parent = nullptr);

    // The 1st of the month shown.
    QDate shownMonth() const { return m_shown; }
    void showPreviousMonth();
    void showNextMonth();
    void showCurrentMonth();  // also a double tap on the title
    void setSelectedDay(std::optional<QDate> day);

    // The weekday labels, then the day cells, in grid order.
    const QList<MyCustomDateCell *> &cells() const { return m_cells; }
    MyCustomDateCell *cellOf(QDate date) const;
    MyText *title() const { return m_title; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showMonth(QDate firstDay);
    void refresh();
    qreal maxWidth() const;
    qreal itemSize() const;

    std::function<void(const QDateTime &)> m_onSelect;
    MyCustomDateOptions m_options;
    QDate m_shown;
    QList<MyCustomDateCell *> m_cells;
    MyText *m_title = nullptr;
};
