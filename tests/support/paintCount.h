#pragma once
// Counts the paint events a widget gets, from now on; owned by the widget.
//
//     auto *paints = new kelmtest::PaintCount(card);
//     QTRY_VERIFY_WITH_TIMEOUT(paints->count > 0, kelmtest::peerTimeout);

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace kelmtest {

class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

}  // namespace kelmtest
