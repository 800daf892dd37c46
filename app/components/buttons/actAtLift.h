#pragma once
// Qt repaints a released button at once, before its click acts: a tap that opens or closes a page
// or sheet pays for a frame of a look nobody sees. This acts on a tap that lands as Qt would, but
// sets the button up with an ordinary update, so its raised look comes with the click's own frame.

class QAbstractButton;
class QMouseEvent;

// For a release `onButton` (the button's hitButton at the release) of the left button while down,
// on a button neither checkable nor in a group: sets it up, emits released and then clicked, and
// returns true. False for every other release, which the caller hands to QAbstractButton.
bool actAtLift(QAbstractButton &button, QMouseEvent *event, bool onButton);
