#include "check/layoutCheck.h"

#include "check/contrast.h"

#include "components/appBars/appBarFrame.h"
#include "components/buttons/button.h"
#include "components/destructiveText.h"
#include "components/screenState.h"
#include "components/wholeText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScroller>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace layout {

namespace {

constexpr int kioskTargetSide = 44;
constexpr int targetSide = 24;
constexpr double textMinimum = 4.5;
constexpr double largeTextMinimum = 3.0;
constexpr double edgeMinimum = 3.0;
constexpr int edgeBand = 3;  // pixels each side of an edge that are compared
constexpr int kitMargin = 8;  // the kit's smallest margin from the window's edge
constexpr double fullInk = 0.85;  // a pixel this far from the surface to the ink is the ink itself

// One shown widget, or one painted part of it: an item view's cell, a painted text.
struct Node {
    QWidget *widget = nullptr;  // the widget, or the widget that paints the part
    bool cell = false;
    bool paintedText = false;
    QString setting;  // a painted text's "<pixel size>;<weight>[;badge]"
    QString name;       // accessible name
    QRect rect;         // window coordinates
    QRect visible;      // what its ancestors leave of it
    QRect allowed;      // where its parent lets it lie
    bool inScroll = false;
    bool target = false;
    bool inactive = false;  // unavailable now (and its parts): contrast asks nothing of it
    int parent = -1;
};

// A tap target that shows but has no size in the window, and the widget that has none.
struct EmptyTarget {
    QWidget *widget = nullptr;
    QWidget *holder = nullptr;  // the widget itself, or the one around it laid out empty
};

struct Tree {
    QWidget *window = nullptr;
    QList<Node> nodes;
    QList<EmptyTarget> empty;

    bool isAncestor(int ancestor, int node) const
    {
        for (int at = nodes.at(node).parent; at >= 0; at = nodes.at(at).parent) {
            if (at == ancestor) {
                return true;
            }
        }
        return false;
    }
};

QRect windowRect(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(object);
    return access ? access->text(QAccessible::Name) : QString();
}

bool pressable(QAccessibleInterface *access)
{
    QAccessibleActionInterface *actions = access ? access->actionInterface() : nullptr;
    if (!actions) {
        return false;
    }
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::pressAction())
           || names.contains(QAccessibleActionInterface::toggleAction());
}

// Scroll bars are left out: the content they move also moves by dragging and by the wheel.
bool isScrollBar(const QWidget *widget)
{
    return qobject_cast<const QScrollBar *>(widget)
           || widget->inherits("QAbstractScrollAreaScrollBarContainer");
}

// A field that takes typing: a line, or an editable text of several lines.
bool isTextField(const QWidget *widget)
{
    if (qobject_cast<const QLineEdit *>(widget)) {
        return true;
    }
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget)) {
        return !plain->isReadOnly();
    }
    const auto *rich = qobject_cast<const QTextEdit *>(widget);
    return rich && !rich->isReadOnly();
}

bool isTapTarget(QWidget *widget)
{
    if (!widget->isEnabled() || widget->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        return false;
    }
    if (isTextField(widget)) {
        return true;
    }
    if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
        || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSlider *>(widget)
        || qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QTabBar *>(widget)) {
        return true;
    }
    if (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor) {
        return true;
    }
    return pressable(QAccessible::queryAccessibleInterface(widget));
}

// The axes along which a user can move `area`'s content: where it has more than it shows and
// a scroll bar shows (or a finger drags it, with a scroller). Content beyond a hidden bar
// only code can reach.
Qt::Orientations scrollAxes(const QAbstractScrollArea *area)
{
    const bool dragged = QScroller::hasScroller(area->viewport());
    const auto moves = [area, dragged](const QScrollBar *bar) {
        return bar && bar->maximum() > bar->minimum() && (dragged || bar->isVisibleTo(area));
    };
    Qt::Orientations axes;
    if (moves(area->horizontalScrollBar())) {
        axes |= Qt::Horizontal;
    }
    if (moves(area->verticalScrollBar())) {
        axes |= Qt::Vertical;
    }
    return axes;
}

// Where a child of `parent` may lie: the parent's rectangle, open along the axes its scroll
// area moves when the parent is a viewport.
QRect allowedArea(const QWidget *parent, const QRect &parentRect, bool *inScroll)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    if (!area || area->viewport() != parent) {
        return parentRect;
    }
    *inScroll = true;
    const Qt::Orientations axes = scrollAxes(area);
    constexpr int far = 1 << 20;
    QRect allowed = parentRect;
    if (axes & Qt::Horizontal) {
        allowed.setLeft(-far);
        allowed.setRight(far);
    }
    if (axes & Qt::Vertical) {
        allowed.setTop(-far);
        allowed.setBottom(far);
    }
    return allowed;
}

// The cells of an item view, and the texts a widget paints itself: its accessible children
// that are no widgets.
void collectParts(Tree &tree, QWidget *widget, int ownerIndex)
{
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(widget);
    if (!access) {
        return;
    }
    const Node &owner = tree.nodes.at(ownerIndex);
    auto *view = qobject_cast<QAbstractItemView *>(widget);
    // A scroll area that paints its content itself (a grid of tiles) scrolls it like a view.
    auto *scroll = qobject_cast<QAbstractScrollArea *>(widget);
    const QRect area = scroll ? windowRect(scroll->viewport(), tree.window) : owner.rect;
    bool inScroll = owner.inScroll;
    const QRect allowed = scroll ? allowedArea(scroll->viewport(), area, &inScroll) : area;
    const bool clickable = view && view->isEnabled()
                           && (view->selectionMode() != QAbstractItemView::NoSelection
                               || view->viewport()->cursor().shape() == Qt::PointingHandCursor);
    for (int i = 0; i < access->childCount(); ++i) {
        QAccessibleInterface *child = access->child(i);
        if (!child || child->object() || child->state().invisible || child->role() == QAccessible::ColumnHeader
            || child->role() == QAccessible::RowHeader) {
            continue;
        }
        const QRect global = child->rect();
        const QRect rect(tree.window->mapFromGlobal(global.topLeft()), global.size());
        const QRect visible = rect.intersected(area).intersected(owner.visible);
        if (visible.isEmpty()) {
            continue;  // scrolled away
        }
        Node part;
        part.widget = widget;
        part.cell = view != nullptr;
        part.paintedText = !view && child->role() == QAccessible::StaticText;
        part.setting = child->text(QAccessible::UserText);
        part.name = child->text(QAccessible::Name);
        part.rect = rect;
        part.visible = visible;
        part.allowed = allowed;
        part.inScroll = inScroll;
        part.target = clickable;
        part.inactive = owner.inactive || child->state().disabled;
        part.parent = ownerIndex;
        tree.nodes.append(part);
    }
}

// The tap targets in a widget laid out with no size: none of them shows.
void collectEmpty(Tree &tree, QWidget *widget, QWidget *holder)
{
    if (isScrollBar(widget)) {
        return;
    }
    if (isTapTarget(widget)) {
        tree.empty.append(EmptyTarget{widget, holder});
    }
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisible()) {
            collectEmpty(tree, child, holder);
        }
    }
}

void collect(Tree &tree, QWidget *widget, int parent)
{
    const QRect rect = windowRect(widget, tree.window);
    Node node;
    node.widget = widget;
    node.name = accessibleName(widget);
    node.rect = rect;
    node.parent = parent;
    if (parent < 0) {
        node.allowed = tree.window->rect();
        node.visible = rect.intersected(tree.window->rect());
    } else {
        const Node &up = tree.nodes.at(parent);
        bool inScroll = up.inScroll;
        node.allowed = allowedArea(widget->parentWidget(), up.rect, &inScroll);
        node.inScroll = inScroll;
        node.visible = rect.intersected(up.visible);
    }
    node.target = isTapTarget(widget);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(widget);
    node.inactive = (parent >= 0 && tree.nodes.at(parent).inactive) || (access && access->state().disabled);
    const int index = int(tree.nodes.size());
    tree.nodes.append(node);
    collectParts(tree, widget, index);
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !child->isVisible() || isScrollBar(child)) {
            continue;
        }
        if (child->size().isEmpty()) {
            collectEmpty(tree, child, child);
        } else {
            collect(tree, child, index);
        }
    }
}

QString className(const Node &node)
{
    return QString::fromLatin1(node.widget->metaObject()->className());
}

QString describeNode(const Node &node)
{
    const bool part = node.cell || node.paintedText;
    QString text = className(node) + (node.cell ? u" cell"_s : node.paintedText ? u" text"_s : QString());
    if (!node.widget->objectName().isEmpty() && !part) {
        text += u'#' + node.widget->objectName();
    }
    QString said = node.name.simplified();
    if (said.size() > 40) {
        said = said.left(39) + u'…';
    }
    if (!said.isEmpty()) {
        text += u" \""_s + said + u'"';
    }
    return text;
}

// The Latin words of three letters or more in a text.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression word(u"[A-Za-z]{3,}"_s);
    QStringList words;
    // A mnemonic's "&" is no letter of the word it marks.
    const QString plain = QString(text).remove(u'&');
    for (auto it = word.globalMatch(plain); it.hasNext();) {
        words << it.next().captured();
    }
    return words;
}

QString rectText(const QRect &r)
{
    return u"%1x%2 at (%3,%4)"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

struct Checker {
    const Tree &tree;
    const QImage &shot;
    const CheckOptions &options;
    QList<Finding> findings;

    void add(Rule rule, const Node &node, const QString &detail, double measured = 0)
    {
        findings.append({.rule = rule,
                         .widget = describeNode(node),
                         .detail = detail,
                         .rect = node.rect,
                         .measured = measured});
    }

    void addOverlap(const Node &node, const Node &partner, const QString &detail)
    {
        add(Rule::overlap, node, detail + describeNode(partner));
        findings.last().partner = describeNode(partner);
    }

    // A screen still at its spinner shows none of what the check is for.
    void checkLoading()
    {
        for (const Node &node : tree.nodes) {
            const auto *state = qobject_cast<const ScreenState *>(node.widget);
            if (state && !node.cell && !node.paintedText && state->phase() == ScreenState::Phase::loading) {
                add(Rule::stillLoading, node, u"shows its spinner: its content was never checked"_s);
            }
        }
    }

    // A widget that lies wrong is told once: its children move with it.
    void checkPlaces()
    {
        QList<bool> told(tree.nodes.size(), false);
        for (int i = 0; i < tree.nodes.size(); ++i) {
            const Node &node = tree.nodes.at(i);
            if (node.parent >= 0 && told.at(node.parent)) {
                told[i] = true;
                continue;
            }
            if (!node.inScroll && !tree.window->rect().contains(node.rect)) {
                add(Rule::outsideWindow, node,
                    rectText(node.rect) + u" in a window of "_s + QString::number(tree.window->width())
                        + u'x' + QString::number(tree.window->height()));
                told[i] = true;
            } else if (node.parent >= 0 && !node.allowed.contains(node.rect)) {
                add(Rule::outsideParent, node,
                    rectText(node.rect) + u" outside "_s + rectText(node.allowed.intersected(tree.window->rect())));
                told[i] = true;
            }
        }
    }

    // The part of a field that places the cursor: inside its text margins.
    QRect fieldTextArea(const Node &node) const
    {
        const auto *field = qobject_cast<const QLineEdit *>(node.widget);
        const QMargins margins = field->textMargins();
        return field->contentsRect().marginsRemoved(margins).translated(node.rect.topLeft());
    }

    // A text widget: what runs into another text or a tap target is as good as cut.
    static bool isTextWidget(const Node &node)
    {
        if (node.cell || node.paintedText) {
            return false;
        }
        if (auto *text = qobject_cast<const MyText *>(node.widget)) {
            return !text->text().trimmed().isEmpty();
        }
        auto *label = qobject_cast<const QLabel *>(node.widget);
        return label && !label->text().trimmed().isEmpty();
    }

    void checkOverlaps()
    {
        QList<int> shown;
        for (int i = 0; i < tree.nodes.size(); ++i) {
            const Node &node = tree.nodes.at(i);
            if ((node.target || isTextWidget(node) || node.paintedText) && !node.visible.isEmpty()) {
                shown.append(i);
            }
        }
        for (int a = 0; a < shown.size(); ++a) {
            for (int b = a + 1; b < shown.size(); ++b) {
                checkPair(shown.at(a), shown.at(b));
            }
        }
    }

    // A text a widget paints wholly inside a tap target is that target's label (a card whose
    // face takes the tap); one the target covers only in part is hidden under it.
    static bool isLabelOf(const Node &text, const Node &target)
    {
        return text.paintedText && target.target && target.visible.contains(text.visible);
    }

    void checkPair(int a, int b)
    {
        const Node &first = tree.nodes.at(a);
        const Node &second = tree.nodes.at(b);
        if (tree.isAncestor(a, b) || tree.isAncestor(b, a)) {
            // A button inside a tile is the tile's own business; inside a field it must not
            // cover the text, or a tap meant for the text hits the button.
            if (!first.target || !second.target) {
                return;
            }
            const bool firstOuter = tree.isAncestor(a, b);
            const Node &outer = firstOuter ? first : second;
            const Node &inner = firstOuter ? second : first;
            if (!outer.cell && qobject_cast<const QLineEdit *>(outer.widget)) {
                const QRect covered = fieldTextArea(outer).intersected(inner.visible);
                if (!covered.isEmpty()) {
                    addOverlap(inner, outer,
                               u"covers "_s + QString::number(covered.width()) + u" px of the text of "_s);
                }
            }
            return;
        }
        // Content that scrolls passes under what floats above it.
        if (first.inScroll != second.inScroll) {
            return;
        }
        if (isLabelOf(first, second) || isLabelOf(second, first)) {
            return;
        }
        const QRect common = first.visible.intersected(second.visible);
        if (!common.isEmpty()) {
            const bool texts = !first.target || !second.target;
            addOverlap(second, first, rectText(common) + (texts ? u" runs into "_s : u" shared with "_s));
        }
    }

    void checkTargets()
    {
        const int side = options.kiosk ? kioskTargetSide : targetSide;
        for (const Node &node : tree.nodes) {
            if (!node.target || node.visible.isEmpty()) {
                continue;
            }
            if (node.rect.width() < side || node.rect.height() < side) {
                add(Rule::smallTarget, node,
                    rectText(node.rect) + u", needs "_s + QString::number(side) + u'x' + QString::number(side));
            }
            if (node.name.trimmed().isEmpty()) {
                add(Rule::unnamedTarget, node, rectText(node.rect));
            }
        }
    }

    // What a text widget shows and in which font; none for a widget that shows no text.
    struct Text {
        QString text;
        QFont font;
        QRect box;  // where it is drawn, window coordinates
        std::optional<QColor> ink{};  // the colour the widget draws it in, when it tells
    };

    std::optional<Text> textOf(const Node &node) const
    {
        QWidget *widget = node.widget;
        if (node.paintedText) {
            const QStringList setting = node.setting.split(u';');
            QFont font = widget->font();
            font.setPixelSize(qMax(1, setting.value(0).toInt()));
            font.setWeight(QFont::Weight(setting.value(1).toInt()));
            return Text{node.name, font, node.visible};
        }
        if (node.cell) {
            return node.name.isEmpty() ? std::nullopt
                                       : std::optional<Text>({node.name, widget->font(), node.visible});
        }
        if (auto *text = qobject_cast<MyText *>(widget)) {
            return text->text().trimmed().isEmpty()
                       ? std::nullopt
                       : std::optional<Text>({text->text(), text->textFont(), node.visible, text->textColor()});
        }
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            return label->text().trimmed().isEmpty()
                       ? std::nullopt
                       : std::optional<Text>({label->text(), label->font(),
                                              label->contentsRect().translated(node.rect.topLeft()).intersected(node.visible),
                                              label->palette().color(QPalette::WindowText)});
        }
        if (auto *field = qobject_cast<QLineEdit *>(widget)) {
            const bool hint = field->text().isEmpty();
            const QString shown = hint ? field->placeholderText() : field->text();
            return shown.trimmed().isEmpty()
                       ? std::nullopt
                       : std::optional<Text>({shown, field->font(), fieldTextArea(node).intersected(node.visible),
                                              field->palette().color(hint ? QPalette::PlaceholderText : QPalette::Text)});
        }
        if (auto *button = standardButton(widget); button && !button->text().trimmed().isEmpty()) {
            return Text{button->text(), button->font(), node.visible, button->palette().color(QPalette::ButtonText)};
        }
        return std::nullopt;
    }

    // Qt's own buttons draw their text on one line in their font; the kit's buttons show it
    // through a MyText, and painted ones in their own way.
    static QAbstractButton *standardButton(QWidget *widget)
    {
        if (qobject_cast<QPushButton *>(widget) || qobject_cast<QToolButton *>(widget)) {
            return static_cast<QAbstractButton *>(widget);
        }
        return nullptr;
    }

    static bool isLarge(const QFont &font)
    {
        const int pixels = QFontInfo(font).pixelSize();
        return pixels >= 24 || (pixels * 3 >= 56 && font.weight() >= QFont::DemiBold);
    }

    // Content that scrolls under a control floating above it (a speed dial over the kitchen's
    // grid) is read once scrolled out from under it.
    bool underFloatingTarget(const Node &node) const
    {
        if (!node.inScroll) {
            return false;
        }
        return std::any_of(tree.nodes.cbegin(), tree.nodes.cend(), [&node](const Node &other) {
            return other.target && !other.inScroll && other.visible.intersects(node.visible);
        });
    }

    // As WCAG reads it: the colour the text is set in against what is painted behind it. Thin
    // anti-aliased strokes never reach their colour in a pixel, so the pixels give the surface,
    // and the widget the ink; a text that leaves no mark at all is measured as it shows.
    double textContrast(const Text &text) const
    {
        const double shown = inkContrast(shot, text.box);
        const QColor surface = surfaceColor(shot, {text.box});
        if (!text.ink || !surface.isValid() || shown < 1.1) {
            return shown;
        }
        const qreal alpha = text.ink->alphaF();
        const QColor ink = QColor::fromRgbF(text.ink->redF() * alpha + surface.redF() * (1 - alpha),
                                            text.ink->greenF() * alpha + surface.greenF() * (1 - alpha),
                                            text.ink->blueF() * alpha + surface.blueF() * (1 - alpha));
        return contrastRatio(ink, surface);
    }

    void checkTexts()
    {
        for (const Node &node : tree.nodes) {
            const std::optional<Text> text = textOf(node);
            // A text partly scrolled away is read once the user scrolls to it.
            if (!text || text->box.isEmpty() || node.visible != node.rect) {
                continue;
            }
            checkFit(node);
            if (node.inactive || underFloatingTarget(node)) {
                continue;  // WCAG asks no contrast of what is unavailable, or scrolled away
            }
            const double minimum = isLarge(text->font) ? largeTextMinimum : textMinimum;
            const double contrast = textContrast(*text);
            if (contrast < minimum) {
                add(Rule::textContrast, node,
                    u"contrast %1:1, needs %2:1"_s.arg(contrast, 0, 'f', 2).arg(minimum, 0, 'f', 1), contrast);
            }
        }
    }

    void checkFit(const Node &node)
    {
        if (node.paintedText && node.setting.split(u';').contains(u"label"_s)) {
            // A control's label or a field's hint says all it should, or it is cut.
            const std::optional<Text> text = textOf(node);
            const int needed = text ? QFontMetrics(text->font).horizontalAdvance(node.name) : 0;
            if (node.name.endsWith(u'…')) {
                add(Rule::textCut, node, u"a control's label is cut: \""_s + node.name + u'"');
            } else if (needed > node.rect.width() + 1) {
                add(Rule::textCut, node, u"needs %1 px, has %2"_s.arg(needed).arg(node.rect.width()));
            }
            return;
        }
        if (node.cell || node.paintedText) {
            return;  // their owners elide content on purpose and name the whole text
        }
        if (auto *text = qobject_cast<MyText *>(node.widget)) {
            const int needed = text->heightForWidth(text->width());
            const bool elided = text->shownText().endsWith(u'…') && !text->text().endsWith(u'…');
            if (needed > text->height() + 1) {
                add(Rule::textCut, node,
                    u"needs %1 px of height, has %2"_s.arg(needed).arg(text->height()));
            } else if (elided && text->property(wholeTextProperty).toBool()) {
                add(Rule::textCut, node, u"a text that must show whole is cut: \""_s + text->shownText() + u'"');
            } else if (elided && titleOfButton(text)) {
                add(Rule::textCut, node, u"a button's title is cut: \""_s + text->shownText() + u'"');
            } else if (elided && text->maxLines() >= 100) {
                add(Rule::textCut, node, u"elided without a line cap: \""_s + text->shownText() + u'"');
            } else if (elided && accessibleName(text) != text->text()) {
                add(Rule::textCut, node, u"elided, and its accessible name lacks the whole text"_s);
            }
            return;
        }
        if (auto *label = qobject_cast<QLabel *>(node.widget)) {
            const QRect room = label->contentsRect();
            const QSize needed = label->wordWrap()
                                     ? QSize(room.width(), label->heightForWidth(room.width()))
                                     : label->sizeHint().shrunkBy(label->contentsMargins());
            if (needed.width() > room.width() + 1 || needed.height() > room.height() + 1) {
                add(Rule::textCut, node,
                    u"needs %1x%2, has %3x%4"_s.arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height()));
            }
            return;
        }
        if (auto *field = qobject_cast<QLineEdit *>(node.widget)) {
            // Typed text scrolls; the hint has to fit.
            if (field->text().isEmpty() && !field->placeholderText().isEmpty()) {
                const int needed = field->fontMetrics().horizontalAdvance(field->placeholderText());
                const int room = fieldTextArea(node).width();
                if (needed > room + 1) {
                    add(Rule::textCut, node, u"hint needs %1 px, has %2"_s.arg(needed).arg(room));
                }
            }
            return;
        }
        if (auto *button = standardButton(node.widget); button && !button->text().isEmpty()) {
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            if (needed > button->width()) {
                add(Rule::textCut, node, u"needs %1 px, has %2"_s.arg(needed).arg(button->width()));
            }
        }
    }

    // A button says what it does in its title: a title cut short says something else.
    static bool titleOfButton(const MyText *text)
    {
        for (const QWidget *up = text->parentWidget(); up; up = up->parentWidget()) {
            if (const auto *button = qobject_cast<const QAbstractButton *>(up)) {
                const auto *kit = qobject_cast<const Button *>(button);
                return kit && kit->titleText() == text;
            }
        }
        return false;
    }

    // The surface just outside `r`, against the colours just inside its top and bottom edges
    // (a field's text and a button's icon keep off those), along the middle half of each side
    // so that round corners stay out.
    double edgeContrast(const QRect &r) const
    {
        const int w4 = r.width() / 4, h4 = r.height() / 4;
        const auto across = [&r, w4](int y) { return QRect(r.left() + w4, y, r.width() - 2 * w4, 1); };
        const auto down = [&r, h4](int x) { return QRect(x, r.top() + h4, 1, r.height() - 2 * h4); };
        QList<QRect> outside;
        QList<QRect> inside;
        for (int d = 1; d <= edgeBand; ++d) {
            outside << across(r.top() - d) << across(r.bottom() + d) << down(r.left() - d) << down(r.right() + d);
            inside << across(r.top() + d - 1) << across(r.bottom() - d + 1);
        }
        const QColor surface = surfaceColor(shot, outside);
        if (!surface.isValid()) {
            return 21;  // nothing around it to compare with: the window's own edge
        }
        double best = 1;
        for (const QRect &strip : inside) {
            const QRect s = strip.intersected(shot.rect());
            for (int y = s.top(); y <= s.bottom(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
                for (int x = s.left(); x <= s.right(); ++x) {
                    best = std::max(best, contrastRatio(QColor::fromRgb(line[x]), surface));
                }
            }
        }
        return best;
    }

    void checkEdges()
    {
        for (const Node &node : tree.nodes) {
            if (node.paintedText && node.setting.split(u';').contains(u"badge"_s) && node.visible == node.rect) {
                // A badge whose fill tells something must show as a badge.
                const double badge = edgeContrast(node.rect);
                if (badge < edgeMinimum) {
                    add(Rule::edgeContrast, node,
                        u"badge %1:1 against its surroundings, needs 3:1"_s.arg(badge, 0, 'f', 2), badge);
                }
                continue;
            }
            if (!node.target || node.inactive || node.cell || node.visible.isEmpty() || node.visible != node.rect) {
                continue;
            }
            const double edge = edgeContrast(node.rect);
            if (isTextField(node.widget)) {
                if (edge < edgeMinimum) {
                    add(Rule::edgeContrast, node, u"edge %1:1 against its surface, needs 3:1"_s.arg(edge, 0, 'f', 2),
                        edge);
                }
                continue;
            }
            if (edge >= edgeMinimum) {
                continue;
            }
            const double content = inkContrast(shot, node.rect);
            if (content < edgeMinimum) {
                add(Rule::edgeContrast, node,
                    u"edge %1:1 and content %2:1, one needs 3:1"_s.arg(edge, 0, 'f', 2).arg(content, 0, 'f', 2),
                    std::max(edge, content));
            }
        }
    }

    // What the text widget paints itself, on nothing (no background, no children). A label
    // that fills its own box (a message strip) paints that fill too: it is no ink.
    static QImage ownPaint(QWidget *widget)
    {
        QImage own(widget->size(), QImage::Format_ARGB32);
        own.fill(Qt::transparent);
        widget->render(&own, QPoint(), QRegion(), QWidget::RenderFlags());
        const int middle = own.height() / 2;
        const QRgb fill = own.pixel(0, middle);
        if (own.width() < 2 || qAlpha(fill) == 0 || own.pixel(own.width() - 1, middle) != fill) {
            return own;
        }
        for (int y = 0; y < own.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(own.scanLine(y));
            for (int x = 0; x < own.width(); ++x) {
                // The fill, also where its rounded corners fade it out.
                const int distance = qAbs(qRed(line[x]) - qRed(fill)) + qAbs(qGreen(line[x]) - qGreen(fill))
                                     + qAbs(qBlue(line[x]) - qBlue(fill));
                if (distance < 24 && qAlpha(line[x]) <= qAlpha(fill) + 8) {
                    line[x] = qRgba(0, 0, 0, 0);
                }
            }
        }
        return own;
    }

    // Rows of column `x` that the text paints at least `strength` (0 to 1) strong.
    static QList<int> inkedRows(const QImage &own, int x, double strength)
    {
        QList<int> rows;
        for (int y = 0; y < own.height(); ++y) {
            if (qAlpha(own.pixel(x, y)) >= strength * 255) {
                rows.append(y);
            }
        }
        return rows;
    }

    // Rows where the text's ink at its box's side meets another widget painted right beside
    // the box, in another colour than the text's surface.
    int rowsAgainstNeighbour(const Node &node, const QList<int> &rows, int outsideX, const QColor &surface) const
    {
        int count = 0;
        for (const int y : rows) {
            const QPoint beside(outsideX, node.rect.top() + y);
            if (shot.rect().contains(beside) && coverAt(node, beside)
                && QColor::fromRgb(shot.pixel(beside)) != surface) {
                ++count;
            }
        }
        return count;
    }

    // The widget, other than the text's own and its ancestors, that shows at `point` instead.
    QWidget *coverAt(const Node &node, const QPoint &point) const
    {
        QWidget *shown = tree.window->childAt(point);
        if (!shown || shown == node.widget || shown->isAncestorOf(node.widget)) {
            return nullptr;
        }
        return shown;
    }

    // A glyph that merely starts or ends at its box's side leaves that column partly covered
    // (its side bearing); one that runs past the box is cut there at full strength. And where
    // the text paints its ink, the window must show that ink, not a widget laid over it.
    // Whether the window shows anything but the surface in the box's side columns.
    bool sidesShowInk(const QRect &box, const QColor &surface) const
    {
        for (const int x : {box.left(), box.right()}) {
            for (int y = box.top(); y <= box.bottom(); ++y) {
                if ((shot.pixel(x, y) | 0xFF000000u) != surface.rgb()) {
                    return true;
                }
            }
        }
        return false;
    }

    // Whether a widget other than the text's ancestors lies over its box.
    bool anythingOver(int index) const
    {
        const Node &node = tree.nodes.at(index);
        for (int other = 0; other < tree.nodes.size(); ++other) {
            if (other != index && !tree.isAncestor(other, index) && tree.nodes.at(other).widget != node.widget
                && tree.nodes.at(other).visible.intersects(node.rect)) {
                return true;
            }
        }
        return false;
    }

    void checkGlyphs()
    {
        for (int i = 0; i < tree.nodes.size(); ++i) {
            const Node &node = tree.nodes.at(i);
            const bool textWidget = qobject_cast<const MyText *>(node.widget) || qobject_cast<const QLabel *>(node.widget);
            if (!textWidget || node.cell || node.paintedText || node.visible != node.rect || !textOf(node)
                || node.rect.width() < 4) {
                continue;
            }
            const QColor surface = surfaceColor(shot, {node.rect});
            const bool covered = anythingOver(i);
            if (!covered && !sidesShowInk(node.rect, surface)) {
                continue;  // nothing at its sides, nothing over it
            }
            const QImage own = ownPaint(node.widget);
            for (const bool right : {false, true}) {
                const int x = right ? own.width() - 1 : 0;
                const int cut = int(inkedRows(own, x, fullInk).size());
                const int against = rowsAgainstNeighbour(node, inkedRows(own, x, 0.5),
                                                         right ? node.rect.right() + 1 : node.rect.left() - 1, surface);
                const QString side = right ? u"right"_s : u"left"_s;
                if (cut >= 2) {
                    add(Rule::glyphCut, node,
                        u"its ink fills %1 px of its box's %2 side: a glyph runs past the box"_s.arg(cut).arg(side));
                } else if (against > 0) {
                    add(Rule::glyphCut, node,
                        u"its ink reaches its box's %1 side, where a widget is painted right beside it"_s.arg(side));
                }
            }
            if (covered) {
                checkCoveredInk(node, own);
            }
        }
    }

    void checkCoveredInk(const Node &node, const QImage &own)
    {
        int covered = 0;
        QWidget *cover = nullptr;
        for (int y = 0; y < own.height(); ++y) {
            const auto *inks = reinterpret_cast<const QRgb *>(own.constScanLine(y));
            const auto *shown = reinterpret_cast<const QRgb *>(shot.constScanLine(node.rect.top() + y)) + node.rect.left();
            for (int x = 0; x < own.width(); ++x) {
                const QRgb ink = inks[x];
                if (qAlpha(ink) < 255) {
                    continue;
                }
                const int distance = qAbs(qRed(ink) - qRed(shown[x])) + qAbs(qGreen(ink) - qGreen(shown[x]))
                                     + qAbs(qBlue(ink) - qBlue(shown[x]));
                if (distance < 96) {
                    continue;
                }
                if (QWidget *over = coverAt(node, node.rect.topLeft() + QPoint(x, y))) {
                    ++covered;
                    cover = over;
                }
            }
        }
        if (covered < 3 || (node.inScroll && !isInScroll(cover))) {
            return;  // content that scrolls passes under what floats above it
        }
        add(Rule::glyphCut, node,
            u"%1 px of its ink lie under "_s.arg(covered) + QString::fromLatin1(cover->metaObject()->className())
                + (cover->objectName().isEmpty() ? QString() : u'#' + cover->objectName()));
    }

    bool isInScroll(const QWidget *widget) const
    {
        const auto found = std::find_if(tree.nodes.cbegin(), tree.nodes.cend(), [widget](const Node &node) {
            return node.widget == widget && !node.cell && !node.paintedText;
        });
        return found != tree.nodes.cend() && found->inScroll;
    }

    // An icon alone on a shape rounded by half its side is drawn as a circle: stretched, it
    // shows as an oval.
    void checkRounds()
    {
        for (const Node &node : tree.nodes) {
            const auto *button = qobject_cast<const Button *>(node.widget);
            if (!button || node.cell || node.paintedText || node.visible.isEmpty() || button->fillColor().alpha() == 0
                || !button->text().trimmed().isEmpty()) {
                continue;
            }
            const QSize size = node.rect.size();
            const bool round = button->cornerRadius() * 2 >= qMin(size.width(), size.height()) - 1;
            if (round && qAbs(size.width() - size.height()) > 1) {
                add(Rule::oval, node, rectText(node.rect) + u": a circle drawn as an oval"_s);
            }
        }
    }

    // A band across the window (not scrolled content) keeps to a side of the window, or a
    // margin from it: a sliver of what is behind it shows otherwise. A gap another widget
    // fills (a scroll bar, a panel) is that widget's.
    void checkWindowEdges()
    {
        const QRect window = tree.window->rect();
        for (int i = 0; i < tree.nodes.size(); ++i) {
            const Node &node = tree.nodes.at(i);
            if (node.cell || node.paintedText || node.inScroll || node.rect.width() * 2 < window.width()
                || node.rect.height() < kitMargin || !window.contains(node.rect)) {
                continue;
            }
            const int left = node.rect.left() - window.left();
            const int right = window.right() - node.rect.right();
            if (left > 0 && left < kitMargin) {
                checkSliver(i, QRect(window.left(), node.rect.top(), left, node.rect.height()), left, u"left"_s);
            }
            if (right > 0 && right < kitMargin) {
                checkSliver(i, QRect(node.rect.right() + 1, node.rect.top(), right, node.rect.height()), right,
                            u"right"_s);
            }
        }
    }

    void checkSliver(int index, const QRect &gap, int width, const QString &side)
    {
        const Node &node = tree.nodes.at(index);
        const QRect middle(gap.left(), gap.top() + gap.height() / 4, gap.width(), qMax(1, gap.height() / 2));
        QWidget *behind = tree.window->childAt(middle.center());
        if (behind && behind != tree.window && !behind->isAncestorOf(node.widget)) {
            return;  // something else fills the gap
        }
        const int inner = side == u"left"_s ? node.rect.left() : node.rect.right() - width + 1;
        const QColor band = surfaceColor(shot, {QRect(inner, middle.top(), width, middle.height())});
        const QColor sliver = surfaceColor(shot, {middle});
        if (band.isValid() && sliver.isValid() && band != sliver) {
            add(Rule::windowEdge, node,
                u"stops %1 px short of the window's %2 edge: neither at the edge nor %3 px from it"_s.arg(width).arg(side).arg(
                    kitMargin));
        }
    }

    // The scroll area whose viewport holds a list line: what its scroll area's content holds
    // directly, or an item view's cell; null for anything else.
    const QAbstractScrollArea *listOf(const Node &node) const
    {
        if (node.cell) {
            return qobject_cast<const QAbstractScrollArea *>(node.widget);
        }
        if (node.paintedText || !node.inScroll) {
            return nullptr;
        }
        const QWidget *content = node.widget->parentWidget();
        const QWidget *viewport = content ? content->parentWidget() : nullptr;
        const auto *area = viewport ? qobject_cast<const QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
        return area && area->viewport() == viewport ? area : nullptr;
    }

    // A line of a list that shows something on its top edge (its card's fill, a picture, a
    // box): at least half as wide as the list and at most half as high, clear of one of its
    // sides, where the list's own background shows.
    bool showsAtItsTop(const Node &line, const QAbstractScrollArea *list) const
    {
        const QRect viewport = windowRect(list->viewport(), tree.window);
        if (line.rect.width() * 2 < viewport.width() || line.rect.height() * 2 > viewport.height()) {
            return false;
        }
        const int y = line.rect.top();
        QRect beside;
        if (line.rect.left() > viewport.left()) {
            beside = QRect(viewport.left(), y, line.rect.left() - viewport.left(), 1);
        } else if (line.rect.right() < viewport.right()) {
            beside = QRect(line.rect.right() + 1, y, viewport.right() - line.rect.right(), 1);
        } else {
            return false;  // a full-width row, a header or a page
        }
        const QColor background = surfaceColor(shot, {beside});
        if (!background.isValid()) {
            return false;
        }
        int shown = 0;
        const QRect top = QRect(line.rect.left(), y, line.rect.width(), 1).intersected(shot.rect());
        for (int x = top.left(); x <= top.right(); ++x) {
            shown += QColor::fromRgb(shot.pixel(x, y)) != background ? 1 : 0;
        }
        return shown >= 3;
    }

    // English left on a Mongolian screen, in what a widget shows.
    void checkWords()
    {
        if (options.foreignWords.isEmpty()) {
            return;
        }
        for (const Node &node : tree.nodes) {
            QString shown;
            if (const std::optional<Text> text = textOf(node)) {
                shown = text->text;
            } else if (const auto *button = qobject_cast<const QAbstractButton *>(node.widget);
                       button && !node.cell && !node.paintedText
                       && button->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty()) {
                shown = button->text();  // a button that paints its text itself (a calendar's cell)
            }
            QStringList foreign;
            for (const QString &word : wordsOf(shown)) {
                if (options.foreignWords.contains(word.toLower()) && !foreign.contains(word)) {
                    foreign << word;
                }
            }
            if (!foreign.isEmpty()) {
                add(Rule::foreignWord, node, u"shows "_s + foreign.join(u", "_s));
            }
        }
    }

    // The first line of a list under an app bar keeps a gap from the bar.
    void checkAppBarGaps()
    {
        for (const Node &bar : tree.nodes) {
            if (!qobject_cast<const AppBarFrame *>(bar.widget) || bar.cell || bar.paintedText) {
                continue;
            }
            const int below = bar.rect.bottom() + 1;
            for (const Node &line : tree.nodes) {
                const QAbstractScrollArea *list = listOf(line);
                if (!list || line.visible != line.rect || line.rect.top() != below || line.rect.left() > bar.rect.right()
                    || line.rect.right() < bar.rect.left() || !showsAtItsTop(line, list)) {
                    continue;
                }
                add(Rule::appBarGap, line, rectText(line.rect) + u" starts right under the app bar, with no gap"_s);
            }
        }
    }

    // A control that shows has room to show in: laid out 0 pixels wide, it is there for code
    // (and a test's click) only.
    void checkEmptyTargets()
    {
        for (const EmptyTarget &empty : tree.empty) {
            Node node;
            node.widget = empty.widget;
            node.name = accessibleName(empty.widget);
            node.rect = windowRect(empty.widget, tree.window);
            const QRect holder = windowRect(empty.holder, tree.window);
            add(Rule::emptyTarget, node,
                empty.holder == empty.widget
                    ? rectText(node.rect) + u": laid out with no size"_s
                    : u"inside "_s + QString::fromLatin1(empty.holder->metaObject()->className()) + u' '
                          + rectText(holder) + u", laid out with no size"_s);
        }
    }

    // The colours inside `inside` against the surface around `shape`: the strongest.
    double shapeContrast(const QRect &shape, const QList<QRect> &inside) const
    {
        QList<QRect> outside;
        const int w4 = shape.width() / 4, h4 = shape.height() / 4;
        for (int d = 1; d <= edgeBand; ++d) {
            outside << QRect(shape.left() + w4, shape.top() - d, shape.width() - 2 * w4, 1)
                    << QRect(shape.left() + w4, shape.bottom() + d, shape.width() - 2 * w4, 1)
                    << QRect(shape.left() - d, shape.top() + h4, 1, shape.height() - 2 * h4)
                    << QRect(shape.right() + d, shape.top() + h4, 1, shape.height() - 2 * h4);
        }
        const QColor surface = surfaceColor(shot, outside);
        if (!surface.isValid()) {
            return 21;
        }
        double best = 1;
        for (const QRect &strip : inside) {
            const QRect r = strip.intersected(shot.rect());
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
                for (int x = r.left(); x <= r.right(); ++x) {
                    best = std::max(best, contrastRatio(QColor::fromRgb(line[x]), surface));
                }
            }
        }
        return best;
    }

    // A switch's track at the end the thumb leaves free: its outermost columns there, across
    // the middle half of its height.
    double trackContrast(const MySwitch *toggle, const QRect &widgetRect) const
    {
        const QRect track = toggle->trackRect().translated(widgetRect.topLeft());
        const int h4 = track.height() / 4;
        QList<QRect> inside;
        for (int d = 0; d < edgeBand; ++d) {
            const int x = toggle->value() ? track.left() + d : track.right() - d;
            inside << QRect(x, track.top() + h4, 1, track.height() - 2 * h4);
        }
        return shapeContrast(track, inside);
    }

    // What marks a control as one (a button's fill or outline, a switch's track) shows
    // against the surface it stands on by 3:1, as WCAG 1.4.11 asks.
    void checkFills()
    {
        for (const Node &node : tree.nodes) {
            if (node.cell || node.paintedText || node.inactive || node.visible != node.rect || !node.target) {
                continue;
            }
            if (const auto *toggle = qobject_cast<const MySwitch *>(node.widget)) {
                const double track = trackContrast(toggle, node.rect);
                if (track < edgeMinimum) {
                    add(Rule::fillContrast, node,
                        u"track %1:1 against the surface it stands on, needs 3:1"_s.arg(track, 0, 'f', 2), track);
                }
                continue;
            }
            const auto *button = qobject_cast<const Button *>(node.widget);
            if (!button || (!button->hasOwnFill() && !button->showsOutline())) {
                continue;  // a flat or quiet button is its title, or its icon
            }
            const QRect r = node.rect;
            const int w4 = r.width() / 4, h4 = r.height() / 4;
            QList<QRect> inside;
            for (int d = 0; d < edgeBand; ++d) {
                inside << QRect(r.left() + w4, r.top() + d, r.width() - 2 * w4, 1)
                       << QRect(r.left() + w4, r.bottom() - d, r.width() - 2 * w4, 1)
                       << QRect(r.left() + d, r.top() + h4, 1, r.height() - 2 * h4)
                       << QRect(r.right() - d, r.top() + h4, 1, r.height() - 2 * h4);
            }
            const double fill = shapeContrast(r, inside);
            if (fill < edgeMinimum) {
                add(Rule::fillContrast, node,
                    u"fill and outline %1:1 against the surface it stands on, needs 3:1"_s.arg(fill, 0, 'f', 2), fill);
            }
        }
    }

    // A control that warns keeps its red: a theme that cannot show the caller's red shows a
    // lighter one, not a plain ink that reads as any other answer.
    void checkWarnings()
    {
        for (const Node &node : tree.nodes) {
            const auto *button = qobject_cast<const Button *>(node.widget);
            if (!button || node.cell || node.paintedText || node.visible.isEmpty()
                || !button->property(warnsProperty).toBool() || !button->titleText()) {
                continue;
            }
            const QColor ink = button->titleText()->textColor();
            if (!isWarningRed(ink)) {
                add(Rule::warningInk, node, u"its title warns but is drawn in "_s + ink.name(QColor::HexArgb));
            }
        }
    }

    // Where the scrolled content that holds `index` ends up with the nearest scroll area that
    // moves it up and down scrolled to its end: how far it moves up, and the viewport that
    // shows it (the nearest scroll area's, when none moves it).
    struct AtEnd {
        int area = -1;  // that scroll area, as a node; -1 for none
        int up = 0;
        QRect viewport;
    };
    AtEnd atEndOf(int index) const
    {
        AtEnd end;
        for (int at = tree.nodes.at(index).parent; at >= 0; at = tree.nodes.at(at).parent) {
            const Node &up = tree.nodes.at(at);
            const auto *area = qobject_cast<const QAbstractScrollArea *>(up.widget);
            if (!area || up.cell || up.paintedText) {
                continue;
            }
            if (end.area < 0) {
                end.area = at;
                end.viewport = windowRect(area->viewport(), tree.window);
            }
            const QScrollBar *bar = area->verticalScrollBar();
            if (bar && (scrollAxes(area) & Qt::Vertical)) {
                end.area = at;
                end.up = bar->maximum() - bar->value();
                end.viewport = windowRect(area->viewport(), tree.window);
                break;
            }
        }
        return end;
    }

    // Content scrolled to its end shows its last lines; a control laid over the scroll area
    // (the shell's bottom bar) must leave them free there, or they are never seen whole.
    void checkCovered()
    {
        QList<int> floating;
        for (int i = 0; i < tree.nodes.size(); ++i) {
            const Node &node = tree.nodes.at(i);
            if (node.target && !node.inScroll && !node.visible.isEmpty()) {
                floating.append(i);
            }
        }
        if (floating.isEmpty()) {
            return;
        }
        for (int i = 0; i < tree.nodes.size(); ++i) {
            const Node &node = tree.nodes.at(i);
            if (!node.inScroll || (!node.target && !isTextWidget(node) && !node.paintedText) || node.rect.isEmpty()) {
                continue;
            }
            const AtEnd end = atEndOf(i);
            if (end.area < 0) {
                continue;
            }
            const QRect atEnd = node.rect.translated(0, -end.up).intersected(end.viewport);
            if (atEnd.isEmpty()) {
                continue;
            }
            for (const int f : floating) {
                const Node &over = tree.nodes.at(f);
                if (over.widget == node.widget || tree.isAncestor(f, i) || tree.isAncestor(end.area, f)
                    || tree.isAncestor(f, end.area)) {
                    continue;
                }
                const QRect hidden = atEnd.intersected(over.visible);
                if (!hidden.isEmpty()) {
                    add(Rule::covered, node,
                        rectText(hidden) + u" of it stays under "_s + describeNode(over)
                            + u" with the content scrolled to its end"_s);
                    break;
                }
            }
        }
    }
};

}  // namespace

QSet<QString> englishOnlyWords(const TranslationTable &english, const TranslationTable &local)
{
    // Markup, value marks and a quoted command are no words the language uses: "<b>", "#key_1"
    // and "Kelm --return-code-hash" would let "bold", "key" and "return" pass everywhere.
    static const QRegularExpression notProse(u"<[^>]*>|#key_[0-9]|\"[^\"]*\""_s);
    QSet<QString> shared;
    for (const QString &text : local) {
        for (const QString &word : wordsOf(QString(text).remove(notProse))) {
            shared.insert(word.toLower());
        }
    }
    for (const Language &language : languagesa) {
        for (const QString &word : wordsOf(language.displayName)) {
            shared.insert(word.toLower());
        }
    }
    QSet<QString> words;
    for (const QString &text : english) {
        for (const QString &word : wordsOf(text)) {
            if (!shared.contains(word.toLower())) {
                words.insert(word.toLower());
            }
        }
    }
    return words;
}

QString ruleName(Rule rule)
{
    switch (rule) {
    case Rule::outsideWindow:
        return u"outside-window"_s;
    case Rule::outsideParent:
        return u"outside-parent"_s;
    case Rule::overlap:
        return u"overlap"_s;
    case Rule::textCut:
        return u"text-cut"_s;
    case Rule::textContrast:
        return u"text-contrast"_s;
    case Rule::edgeContrast:
        return u"edge-contrast"_s;
    case Rule::smallTarget:
        return u"small-target"_s;
    case Rule::unnamedTarget:
        return u"unnamed-target"_s;
    case Rule::stillLoading:
        return u"still-loading"_s;
    case Rule::glyphCut:
        return u"glyph-cut"_s;
    case Rule::oval:
        return u"oval"_s;
    case Rule::windowEdge:
        return u"window-edge"_s;
    case Rule::appBarGap:
        return u"app-bar-gap"_s;
    case Rule::foreignWord:
        return u"foreign-word"_s;
    case Rule::emptyTarget:
        return u"empty-target"_s;
    case Rule::fillContrast:
        return u"fill-contrast"_s;
    case Rule::covered:
        return u"covered"_s;
    case Rule::warningInk:
        return u"warning-ink"_s;
    }
    return {};
}

QList<Rule> allRules()
{
    return {Rule::outsideWindow, Rule::outsideParent, Rule::overlap,     Rule::textCut,
            Rule::textContrast,  Rule::edgeContrast,  Rule::smallTarget, Rule::unnamedTarget,
            Rule::stillLoading,  Rule::glyphCut,      Rule::oval,        Rule::windowEdge,
            Rule::appBarGap,     Rule::foreignWord,   Rule::emptyTarget, Rule::fillContrast,
            Rule::covered,       Rule::warningInk};
}

QList<Finding> checkLayout(QWidget *root, const QImage &shot, const CheckOptions &options)
{
    Tree tree;
    tree.window = root->window();
    if (!root->isVisible()) {
        return {};
    }
    collect(tree, root, -1);
    // What the window lays over the screen (a message along the page's foot) shows with it.
    QWidget *holder = root;
    while (holder->parentWidget() && holder->parentWidget() != tree.window) {
        holder = holder->parentWidget();
    }
    bool above = false;
    for (QWidget *child : tree.window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child == holder) {
            above = true;
        } else if (above && !child->isWindow() && child->isVisible() && !child->size().isEmpty()
                   && !child->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            collect(tree, child, -1);
        }
    }
    const QImage pixels = shot.format() == QImage::Format_RGB32 ? shot : shot.convertToFormat(QImage::Format_RGB32);
    Checker checker{tree, pixels, options, {}};
    checker.checkLoading();
    checker.checkPlaces();
    checker.checkOverlaps();
    checker.checkTargets();
    checker.checkTexts();
    checker.checkEdges();
    checker.checkGlyphs();
    checker.checkRounds();
    checker.checkWindowEdges();
    checker.checkAppBarGaps();
    checker.checkWords();
    checker.checkEmptyTargets();
    checker.checkFills();
    checker.checkCovered();
    checker.checkWarnings();
    return checker.findings;
}

QString describe(const QList<Finding> &findings)
{
    QStringList lines;
    for (const Finding &finding : findings) {
        lines.append(ruleName(finding.rule) + u": "_s + finding.widget + u": "_s + finding.detail);
    }
    return lines.join(u'\n');
}

}  // namespace layout
