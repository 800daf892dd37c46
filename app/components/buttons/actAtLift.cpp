/*
 * Handles a qualifying release itself; in other cases it leaves button and event untouched for the
 * caller.
 */
#include "components/buttons/actAtLift.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPointer>

bool actAtLift(QAbstractButton &button, QMouseEvent *event, bool onButton)
{
    if (!onButton || event->button() != Qt::LeftButton || !button.isDown() || button.isCheckable()
        || button.group()) {
        return false;
    }
    button.setDown(false);
    event->accept();
    // A handler of released may delete the button, so clicked is sent only if it still exists.
    const QPointer<QAbstractButton> alive(&button);
    emit button.released();
    if (alive) {
        emit button.clicked(false);
    }
    return true;
}
