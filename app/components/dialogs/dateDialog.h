#pragma once
// The day dialog and the range dialog. The day dialog is a month grid with "no" and "yes" under
// it: every tapped day goes to the opener's callback at once and becomes the marked day; what
// "no" and "yes" mean for it is the opener's business.

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class MyCustomDate;
class NextButton;

class DateDialog : public QWidget {
    Q_OBJECT
public:
    // `selectedDay`: the day marked at first; none marks nothing.
    DateDialog(std::function<void(const QDateTime &)> onSelect, std::optional<QDate> selectedDay,
               QWidget *parent = nullptr);

    MyCustomDate *calendar() const { return m_calendar; }
    NextButton *noButton() const { return m_no; }
    NextButton *yesButton() const { return m_yes; }
    std::optional<QDate> selectedDay() const { return m_selectedDay; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(const QDateTime &)> m_onSelect;
    std::optional<QDate> m_selectedDay;
    MyCustomDate *m_calendar = nullptr;
    NextButton *m_no = nullptr;
    NextButton *m_yes = nullptr;
};

// The range dialog: a month grid in range mode over a confirming button. Every report of the
// grid goes to `setDates`; the button closes the dialog with the range, or with nothing when no
// start was chosen.
class MonthDialogBetween : public QWidget {
    Q_OBJECT
public:
    MonthDialogBetween(std::optional<QDateTime> start, std::optional<QDateTime> end, const QString &title,
                       QWidget *parent = nullptr);

    MyCustomDate *calendar() const { return m_calendar; }
    NextButton *doneButton() const { return m_done; }
    std::optional<QDateTime> start() const { return m_start; }
    std::optional<QDateTime> end() const { return m_end; }

    // A report of the grid: index 1 a new start, index 2 a new end (none: no end yet).
    void setDates(std::optional<QDateTime> day, int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void switchDates();
    void validateDates();

    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    MyCustomDate *m_calendar = nullptr;
    NextButton *m_done = nullptr;
};

namespace node {

using DateRange = std::pair<QDateTime, QDateTime>;

// Shows the range dialog on the root navigator; completes with [start 00:00, end 23:59:59] in
// order, or with none when it is dismissed or no day was chosen. `title` labels the button
// ("done" by default).
QCoro::Task<std::optional<DateRange>> monthDialogBetween(std::optional<QDateTime> start,
                                                         std::optional<QDateTime> end,
                                                         std::optional<QString> title = std::nullopt);

}  // namespace node

// Shows the day dialog on the root navigator; completes with "no", "yes", or "" when it is
// dismissed by a tap outside or cannot be shown.
QCoro::Task<QString> showDateDialog(std::function<void(const QDateTime &)> onSelect,
                                    std::optional<QDate> selectedDay);
