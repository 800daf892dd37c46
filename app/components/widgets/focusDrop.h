#pragma once
// On a touch form a tap anywhere outside the text field being typed in ends the typing: the
// field loses the focus (so it commits what it holds, and the on-screen keyboard goes away).
// Taps on a widget that takes the focus itself, and taps inside the field, are left to Qt.
//
//     dropFocusOnTapOutside(this);  // in the form page's constructor

class QWidget;

void dropFocusOnTapOutside(QWidget *form);
