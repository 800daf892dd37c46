#pragma once
// The weekdays a discount applies on: one check row per day, Monday first, over "cancel" and
// "ok". "ok" answers the ticked days' bits (0 when none is ticked); what 0 means is the
// opener's business.

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class Button;
class DialogButton;

class WeekdaysDialog : public QWidget {
    Q_OBJECT
public:
    // A day starts ticked when its bit is set in `mask` (none: no day).
    explicit WeekdaysDialog(std::optional<int> mask, QWidget *parent = nullptr);

    int mask() const { return m_mask; }
    // The day rows in the dialog's order.
    const QList<Button *> &days() const { return m_days; }
    DialogButton *cancelButton() const { return m_cancel; }
    DialogButton *okButton() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle(int index);

    int m_mask = 0;
    QList<Button *> m_days;
    DialogButton *m_cancel = nullptr;
    DialogButton *m_ok = nullptr;
};

// The ticked days' bits, or none when the dialog is cancelled or dismissed.
QCoro::Task<std::optional<int>> showWeekdaysDialog(std::optional<int> mask);
