#pragma once
// The slider of one menu look number (a gap or a corner radius): a badge that draws the value
// and shows it as text, and a slider of whole steps of 2 from its minimum. Every step writes
// the value and redraws the screen; the release sends the record once, with the field's key.

#include "models/master.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class QSlider;

namespace lookSlider {

// The slider's tick for a stored value: below the minimum it sits at the minimum, above the
// maximum at the maximum; the stored value is not changed by showing it.
int position(double value, double minimum, double maximum);
double valueAt(int position, double minimum);
int ticks(double minimum, double maximum);

}  // namespace lookSlider

// Saves the business record's look from a copy (the record never holds the owner's password).
QCoro::Task<MyResult> saveLook(Master record, QString field);

// The badge: the value's picture (two bars as far apart as a gap, or a square rounded by a
// radius) and its text in a box.
class LookBadge : public QWidget {
    Q_OBJECT
public:
    enum class Kind { padding, radius };
    LookBadge(Kind kind, double value, QWidget *parent = nullptr);
    void setValue(double value);
    double value() const { return m_value; }
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    double m_value;
};

class LookSliderRow : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::shared_ptr<Master> master;
        double Master::*field = nullptr;
        QString fieldKey;
        double minimum = 2;
        double maximum = 16;
        LookBadge::Kind badge = LookBadge::Kind::padding;
        std::function<void()> changed;  // after each step: the screen redraws its drawings
    };
    explicit LookSliderRow(Options options, QWidget *parent = nullptr);

    QSlider *slider() const { return m_slider; }
    LookBadge *badge() const { return m_badge; }
    // The stored value changed elsewhere (an opening clamp): the row follows it.
    void sync();

private:
    QCoro::Task<void> release();

    Options m_options;
    LookBadge *m_badge = nullptr;
    QSlider *m_slider = nullptr;
};
