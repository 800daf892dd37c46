#pragma once
// The layout check: what a user would find wrong on a rendered screen, found mechanically.
// Given the shown widgets under a root (a screen, dialog or sheet) and the window's picture,
// it reports, for every visible widget and every painted child that Qt's accessibility
// exposes (item view cells):
//   - outside-window: it does not lie inside the window;
//   - outside-parent: it does not lie inside its parent's visible area (inside a scroll area
//     only along an axis that cannot scroll);
//   - overlap: two visible tap targets overlap, a text (also one a widget paints itself) runs
//     into another text or a target, or a field's child button covers its text;
//   - text-cut: its text does not fit (cut, or elided without a line cap set on purpose and
//     the whole text in its accessible name; a button's title or a text marked whole
//     (`markWhole`) elided at all);
//   - text-contrast: its text stands out from what is painted behind it by less than 4.5:1
//     (3:1 for large text: 24 px, or 18.67 px bold), as WCAG 2.2 measures it;
//   - edge-contrast: a field's edge stands out from the surface around it by less than 3:1,
//     or a tap target shows neither an edge nor a content of 3:1 (a labelled button needs no
//     boundary: its label identifies it);
//   - small-target: a tap target is smaller than 44 x 44 px on kiosk screens, 24 x 24 elsewhere;
//   - unnamed-target: a tap target has no accessible name;
//   - still-loading: a data screen still shows its spinner, so none of its content was checked;
//   - glyph-cut: a text's ink reaches the side of its box at full strength: a glyph runs past
//     the box it was measured for and is cut there (or lands on the widget beside it);
//   - oval: a button the kit draws as a circle (an icon alone on a shape rounded at least half
//     its side) is not square, so the circle shows as an oval;
//   - window-edge: a band across the window (a bar, card or list at least half as wide as the
//     window, not scrolled content) stops a sliver short of a side of the window: it neither
//     reaches the edge nor keeps a margin of the kit's smallest (8 px);
//   - app-bar-gap: the first line of a list under an app bar shows its card, picture or box
//     right at the bar's bottom, with no gap between them;
//   - foreign-word: a text it shows holds a word of another language (English left on a
//     Mongolian screen), from the words the check is given.
//   - empty-target: a tap target that shows has no size in its window (it, or a widget that
//     holds it, was laid out 0 pixels wide or high): nobody can see or touch it;
//   - fill-contrast: a kit button's own fill (one it was given to stand out, not the theme's
//     background a quiet button takes) or its outline, or a switch's track, stands out from the
//     surface it stands on by less than 3:1 (WCAG 1.4.11): the control's shape does not show;
//   - covered: a text or tap target in scrolled content stays under a control laid over the
//     scroll area (the bottom bar) even with the content scrolled to its end;
//   - warning-ink: a control marked as one that warns (`markWarning`: a "yes" that deletes or
//     signs out) shows its title in something other than a red.
// A tap target is a button, field, combo box, slider, tab or item, anything whose accessible
// interface can be pressed, and any widget that shows the pointing hand.

#include "localize/lang.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>

class QWidget;

namespace layout {

enum class Rule {
    outsideWindow,
    outsideParent,
    overlap,
    textCut,
    textContrast,
    edgeContrast,
    smallTarget,
    unnamedTarget,
    stillLoading,
    glyphCut,
    oval,
    windowEdge,
    appBarGap,
    foreignWord,
    emptyTarget,
    fillContrast,
    covered,
    warningInk,
};

// "outside-window", "outside-parent", ... as findings and allow-list lines write them.
QString ruleName(Rule rule);
QList<Rule> allRules();

struct Finding {
    Rule rule;
    QString widget;     // class, object name and what it says: MyIconButton#clear "clear"
    QString partner;    // overlap: the other widget, named the same way
    QString detail;     // what was measured
    QRect rect;         // in window coordinates
    double measured = 0;  // the contrast found (contrast rules)
};

struct CheckOptions {
    bool kiosk = false;  // 44 px tap targets instead of 24
    QSet<QString> foreignWords{};  // words (lower case) that must not show on this screen
};

// The words (three letters or more, lower case) of the English texts that no text of `local`
// uses, nor a language's name for itself: what shows as English left on that language's screens.
QSet<QString> englishOnlyWords(const TranslationTable &english, const TranslationTable &local);

// `shot` is `root->window()` rendered at its own size (QWidget::grab).
QList<Finding> checkLayout(QWidget *root, const QImage &shot, const CheckOptions &options = {});

// One line per finding, for a test's failure message.
QString describe(const QList<Finding> &findings);

}  // namespace layout
