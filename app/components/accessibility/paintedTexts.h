#pragma once
// A widget that paints its texts itself (a tile's caption, a badge's number) tells what it
// paints and where: a screen reader reads each as a part of the widget, and the layout check
// measures each where it is drawn. The kit's accessibility (kitAccessible) finds the widget
// through this interface; the widget's class needs Q_OBJECT, as Qt answers for a class it
// names itself (a plain QWidget) before the kit is asked.

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

struct PaintedText {
    QString text;
    QRect rect;  // in the widget
    QFont font;
    // Drawn on a badge whose fill carries meaning (take-away, delivery): the badge is `rect`.
    bool onBadge = false;
    // A control's label or a field's hint drawn in its box: it shows whole or says less than
    // it should (a content text may be shortened on purpose, a label may not).
    bool label = false;
};

class PaintedTexts {
public:
    virtual ~PaintedTexts() = default;
    // What shows now, in paint order.
    virtual QList<PaintedText> paintedTexts() const = 0;
};
