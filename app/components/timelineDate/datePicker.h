#pragma once
// A horizontal strip of day cells ending at a start date: the newest day stands at the right
// end, the strip opens scrolled there and scrolls left into the past. A tap reports the day and
// moves the mark to it; a new selection from the owner after creation does not.

#include <QAbstractButton>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QScrollArea>

#include <functional>

class MyText;

// One day: month "MMM" and weekday "E" of the current language in capitals, around the day's
// number; white on the selection colour when selected.
class DateWidget : public QAbstractButton {
    Q_OBJECT
public:
    DateWidget(qreal width, QDate date, QColor background, bool isSelected, QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    bool isSelected() const { return m_selected; }
    QString monthText() const;
    QString weekdayText() const;
    void setSelected(bool selected, QColor background);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_width;
    QDate m_date;
    QColor m_background;
    bool m_selected;
};

struct DatePickerOptions {
    QDateTime startDate{};  // the newest day
    qreal width = 70;       // of one cell
    qreal height = 82;
    QColor selectionColor = QColor(0xF4, 0x84, 0x1A);
    QDateTime initialSelectedDate{};
    int daysCount = 0;
    std::function<void(const QDateTime &)> onDateChange{};  // the tapped day at midnight
};

class DatePicker : public QScrollArea {
    Q_OBJECT
public:
    explicit DatePicker(const DatePickerOptions &options, QWidget *parent = nullptr);

    // Cell i shows start − i days: cell 0 stands at the right end.
    const QList<DateWidget *> &cells() const { return m_cells; }
    QDate currentDate() const { return m_current; }

    // Year, month and day equal; the time of day is ignored.
    static bool compareDate(const QDateTime &a, const QDateTime &b);

private:
    void select(QDate day);

    DatePickerOptions m_options;
    QDate m_current;
    QList<DateWidget *> m_cells;
    bool m_keepAtEnd = true;  // until the user scrolls, the strip shows its newest day
};
