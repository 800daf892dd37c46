#pragma once
// Whether a tap at the centre of `widget` would reach it: a test taps only what a finger would
// touch. QTest delivers a click to whatever lies on top at that point of the window, so a page
// still covered (a route not yet raised, a loading layer) would swallow the tap without a word.
//
//     QTRY_VERIFY_WITH_TIMEOUT(kelmtest::underFinger(tile), kelmtest::peerTimeout);
//     QTest::mouseClick(tile, Qt::LeftButton);

#include <QWidget>

namespace kelmtest {

inline bool underFinger(const QWidget *widget)
{
    QWidget *window = widget->window();
    QWidget *top = window->childAt(widget->mapTo(window, widget->rect().center()));
    return top == widget || widget->isAncestorOf(top);
}

}  // namespace kelmtest
