#pragma once
// Roles and names of the kit's painted widgets for Qt's accessibility, so a screen reader can
// read a kiosk and a test can find a widget by what it says. The factory is installed when the
// application object is created, before any widget can be asked about; Qt caches each
// widget's interface from its first query on.
//
// Qt's own interfaces already serve the kit's buttons (QAbstractButton: Button, named by its
// title, or by its accessible name when it shows only an icon).

#include <QAccessible>

class PaintedTexts;
class QWidget;

namespace kitAccessible {

// Tells a screen reader that the name of `widget` changed (a painted text was replaced).
void nameChanged(QWidget *widget);
// Tells it that the states marked in `changed` (selected, checked...) changed on `widget`.
void stateChanged(QWidget *widget, QAccessible::State changed);

// The part for the `index`th text that `painted` tells of; `owner` is its widget's interface
// (a widget that paints texts besides parts of its own). The caller registers it.
QAccessibleInterface *paintedTextPart(QAccessibleInterface *owner, PaintedTexts *painted, int index);

}  // namespace kitAccessible
