#pragma once
// The time-of-day dialog: the hour and the minute, each between a step up and a step down that
// wrap around (23 → 0, 59 → 0) and repeat while held, over "cancel" and "save". What the picked
// time means is the opener's business.

#include "models/timeOfDay.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class DialogButton;
class MyIconButton;
class MyText;

class TimeOfDayPicker : public QWidget {
    Q_OBJECT
public:
    explicit TimeOfDayPicker(TimeOfDay initial, QWidget *parent = nullptr);

    TimeOfDay time() const { return m_time; }
    // The steps, named "hourUp", "hourDown", "minuteUp", "minuteDown", and the two answers.
    MyIconButton *step(const QString &name) const;
    DialogButton *cancelButton() const { return m_cancel; }
    DialogButton *saveButton() const { return m_save; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *column(bool hour);
    void stepBy(bool hour, int by);
    void showTime();

    TimeOfDay m_time;
    MyText *m_hour = nullptr;
    MyText *m_minute = nullptr;
    DialogButton *m_cancel = nullptr;
    DialogButton *m_save = nullptr;
};

// Shows the dialog on the root navigator starting at `initial`; the time saved, or nothing
// when it is cancelled, dismissed or cannot be shown.
QCoro::Task<std::optional<TimeOfDay>> showTimeOfDayPicker(TimeOfDay initial);
