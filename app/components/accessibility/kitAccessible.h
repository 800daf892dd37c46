#pragma once
// Roles and names of the kit's painted widgets for Qt's accessibility, so a screen reader can
// read a kiosk and a test can find a widget by what it says. The factory is installed when the
// application object is created, before any widget can be asked about; Qt caches each
// widget's interface from its first query on.
//
// Qt's own interfaces already serve the kit's buttons (QAbstractButton: Button, named by its
// title, or by its accessible name when it shows only an icon).

#include <QAccessible>
#include <QList>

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

// The parts an interface holds for the texts its widget paints: registered as a screen reader
// asks for them, dropped with the interface.
class PaintedTextParts {
public:
    PaintedTextParts() = default;
    PaintedTextParts(const PaintedTextParts &) = delete;
    PaintedTextParts &operator=(const PaintedTextParts &) = delete;
    ~PaintedTextParts();

    // The part for the `index`th text of `painted`; `owner` is its widget's interface.
    QAccessibleInterface *part(QAccessibleInterface *owner, PaintedTexts *painted, int index);
    // The index of `part` among these, or -1.
    int indexOf(const QAccessibleInterface *part) const;

private:
    QList<QAccessible::Id> m_ids;
};

}  // namespace kitAccessible
