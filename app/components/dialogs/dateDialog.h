#pragma once
// The day-picker dialog: a month grid with "no" and "yes" under it. Every tapped day goes to
// the opener's callback at once and becomes the marked day; what "no" and "yes" mean for it is
// the opener's business.

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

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

// Shows the dialog on the root navigator; completes with "no", "yes", or "" when it is
// dismissed by a tap outside or cannot be shown.
QCoro::Task<QString> showDateDialog(std::function<void(const QDateTime &)> onSelect,
                                    std::optional<QDate> selectedDay);
