/*
 * Gives Qt's accessibility an interface for the kit's painted widgets, through a factory hooked in
 * at application startup. The factory tests an object against the kit's classes one by one: a
 * widget with a fixed role gets a KitWidgetAccessible, whose functions read name and state and
 * carry out the press, while another widget that implements PaintedTexts gets a
 * PaintedWidgetAccessible, which adds a child part per painted text. Names, states and texts are
 * read from the widget at each query, so widgets only announce that something changed.
 * PaintedTextParts registers the parts with Qt on demand and removes them when the interface
 * holding it goes.
 */
#include "components/accessibility/kitAccessible.h"

#include "components/accessibility/paintedTexts.h"

#include "components/animated/animatedButton.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/widgets/indeterminateProgress.h"
#include "components/widgets/myText.h"
#include "components/widgets/mySwitch.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontInfo>

#include <functional>

namespace {

// A painted widget with a fixed role; its name is the widget's accessible name when one is
// set, else what `name` reads from the widget now.
class KitWidgetAccessible : public QAccessibleWidget {
public:
    using Reader = std::function<QString()>;
    using StateReader = std::function<void(QAccessible::State &)>;

    // An empty function leaves Qt's own answer in place: no name read from the widget, no added
    // state, no press action.
    KitWidgetAccessible(QWidget *widget, QAccessible::Role role, Reader name = {},
                        StateReader state = {}, std::function<void()> press = {})
        : QAccessibleWidget(widget, role),
          m_name(std::move(name)),
          m_state(std::move(state)),
          m_press(std::move(press))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins over the painted text. Other kinds of text,
        // such as the description, go straight to Qt.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && m_name) {
            return m_name();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (m_state) {
            // The reader edits the state Qt has already filled in, so flags it does not touch,
            // such as focusable or invisible, survive.
            m_state(s);
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (m_press) {
            // Offered under the same condition that doAction tests, so a listed press can be
            // carried out. It goes first, ahead of Qt's own actions.
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString &action) override
    {
        if (m_press && action == pressAction()) {
            m_press();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    Reader m_name;
    StateReader m_state;
    std::function<void()> m_press;
};

// One text a widget paints, as a part of that widget. Its user text tells how it is set:
// "<pixel size>;<weight>", ";badge" when it stands on a badge whose fill carries meaning and
// ";label" when it is a control's label or a field's hint.
class PaintedTextAccessible : public QAccessibleInterface {
public:
    // The owner and the text source are borrowed, so both must outlast the part. A
    // PaintedTextParts held as a member of the owner sees to that, as it deletes its parts when
    // the owner is destroyed.
    PaintedTextAccessible(QAccessibleInterface *owner, PaintedTexts *painted, int index)
        : m_owner(owner), m_painted(painted), m_index(index)
    {
    }

    // The list of texts can shrink after the part was made: the part at index 2 turns invalid when
    // only two texts are painted, and valid again once there is a third.
    bool isValid() const override { return m_owner->isValid() && m_index < m_painted->paintedTexts().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_owner->window(); }
    QAccessibleInterface *parent() const override { return m_owner; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !isValid();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        const PaintedText shown = painted();
        if (t == QAccessible::Name) {
            return shown.text;
        }
        if (t == QAccessible::UserText) {
            // QFontInfo gives the pixel size in use even for a font set in points, where
            // QFont::pixelSize() would return -1. A bold 16-pixel label on a badge reads
            // "16;700;badge;label".
            return QString::number(QFontInfo(shown.font).pixelSize()) + u';'
                   + QString::number(shown.font.weight()) + (shown.onBadge ? QStringLiteral(";badge") : QString())
                   + (shown.label ? QStringLiteral(";label") : QString());
        }
        return {};
    }

    QRect rect() const override
    {
        // The cast relies on the owner being a widget's interface. The text's rectangle is in that
        // widget's coordinates, while Qt expects screen coordinates here; only the corner is
        // mapped, the size stays.
        const auto *widget = static_cast<const QWidget *>(m_owner->object());
        const QRect local = painted().rect;
        return QRect(widget->mapToGlobal(local.topLeft()), local.size());
    }

private:
    // Asks the widget anew each time, so a part follows its place in the list rather than a
    // certain text. value() gives an empty PaintedText when the index is past the end, so a stale
    // part reads as empty instead of failing.
    PaintedText painted() const { return m_painted->paintedTexts().value(m_index); }

    QAccessibleInterface *m_owner;
    PaintedTexts *m_painted;
    int m_index;
};

// A widget with painted texts: its child widgets, then a part per text. A button keeps the
// role, name and press action that Qt gives buttons.
class PaintedWidgetAccessible : public QAccessibleWidget {
public:
    // The role is settled here once, by whether the widget is a QAbstractButton. The text and
    // action methods repeat that test to give a button its name and press.
    PaintedWidgetAccessible(QWidget *widget, PaintedTexts *painted)
        : QAccessibleWidget(widget, qobject_cast<QAbstractButton *>(widget) ? QAccessible::Button
                                                                            : QAccessible::Client),
          m_painted(painted)
    {
    }

    int childCount() const override
    {
        return QAccessibleWidget::childCount() + int(m_painted->paintedTexts().size());
    }

    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) {
            return QAccessibleWidget::child(index);
        }
        // Widgets come first, then texts. With 2 child widgets and 3 texts, indexes 0 and 1 are
        // widgets, 2 to 4 are texts 0 to 2, and 5 gives null. indexOfChild must keep the same
        // order.
        const int part = index - widgets;
        if (part >= m_painted->paintedTexts().size()) {
            return nullptr;
        }
        // child() is const, but a part hands its owner out as a non-const parent, hence the cast.
        return m_parts.part(const_cast<PaintedWidgetAccessible *>(this), m_painted, part);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Finds only parts already handed out by child(). Anything else gives -1 here and is
        // looked up among the child widgets.
        const int part = m_parts.indexOf(child);
        return part >= 0 ? QAccessibleWidget::childCount() + part : QAccessibleWidget::indexOfChild(child);
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        auto *button = qobject_cast<QAbstractButton *>(widget());
        // The button's text is only a fallback: a name that Qt already finds, such as the
        // accessible name, is kept.
        return t == QAccessible::Name && own.isEmpty() && button ? button->text() : own;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (qobject_cast<QAbstractButton *>(widget())) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString &action) override
    {
        auto *button = qobject_cast<QAbstractButton *>(widget());
        if (button && action == pressAction()) {
            // click() acts like a user's click: it emits the button's signals and does nothing
            // while the button is disabled.
            button->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    PaintedTexts *m_painted;
    mutable kitAccessible::PaintedTextParts m_parts;
};

QAccessibleInterface *forMyText(MyText *text)
{
    return new KitWidgetAccessible(text, QAccessible::StaticText, [text] { return text->text(); });
}

QAccessibleInterface *forBarItem(VeltraneBottomBarItem *item)
{
    return new KitWidgetAccessible(
        item, QAccessible::PageTab, {},
        [item](QAccessible::State &s) {
            // Set whether or not the item is selected now, so that an unselected tab is still
            // known as one that can be chosen.
            s.selectable = true;
            s.selected = item->isSelected();
        },
        [item] { item->tap(); });
}

QAccessibleInterface *forSwitch(MySwitch *toggle)
{
    return new KitWidgetAccessible(
        toggle, QAccessible::CheckBox, {},
        [toggle](QAccessible::State &s) {
            s.checkable = true;
            s.checked = toggle->value();
        },
        [toggle] { toggle->flip(); });
}

// A kit button that can be inactive: unavailable to a screen reader while a tap does nothing.
template <typename KitButton>
QAccessibleInterface *forActiveButton(KitButton *button)
{
    // Works for any widget class with text(), isActive() and click(). An inactive button is
    // reported as disabled, and one that Qt already holds disabled stays so even when isActive()
    // is true.
    return new KitWidgetAccessible(
        button, QAccessible::Button, [button] { return button->text(); },
        [button](QAccessible::State &s) { s.disabled = s.disabled || !button->isActive(); },
        [button] { button->click(); });
}

// The class name is ignored and the casts decide, so subclasses of the kit's widgets are matched
// too. The first match wins, so a class derived from another one listed here must be tested before
// its base. The new interface passes to Qt, which caches it for the object.
QAccessibleInterface *kitFactory(const QString &, QObject *object)
{
    if (auto *text = qobject_cast<MyText *>(object)) {
        return forMyText(text);
    }
    if (auto *item = qobject_cast<VeltraneBottomBarItem *>(object)) {
        return forBarItem(item);
    }
    if (auto *bar = qobject_cast<VeltraneBottomBar *>(object)) {
        return new KitWidgetAccessible(bar, QAccessible::PageTabList);
    }
    if (auto *dialog = qobject_cast<MyAlertDialog *>(object)) {
        return new KitWidgetAccessible(dialog, QAccessible::Dialog, [dialog] { return dialog->spokenName(); });
    }
    if (auto *overlay = qobject_cast<LoadingDialog *>(object)) {
        return new KitWidgetAccessible(overlay, QAccessible::Dialog, [overlay] { return overlay->text(); });
    }
    if (auto *progress = qobject_cast<IndeterminateProgress *>(object)) {
        return new KitWidgetAccessible(progress, QAccessible::ProgressBar);
    }
    if (auto *button = qobject_cast<AnimatedButton *>(object)) {
        return new KitWidgetAccessible(button, QAccessible::Button, {}, {}, [button] { button->tap(); });
    }
    if (auto *toggle = qobject_cast<MySwitch *>(object)) {
        return forSwitch(toggle);
    }
    if (auto *next = qobject_cast<NextButton *>(object)) {
        return forActiveButton(next);
    }
    if (auto *icon = qobject_cast<MyIconButton *>(object)) {
        return forActiveButton(icon);
    }
    if (auto *dialog = qobject_cast<DialogButton *>(object)) {
        return forActiveButton(dialog);
    }
    auto *widget = qobject_cast<QWidget *>(object);
    // PaintedTexts is not a QObject, so it takes a dynamic_cast across to the widget's other base.
    // This general test comes last so that the classes above keep their own roles even if they
    // also implement PaintedTexts.
    if (auto *painted = dynamic_cast<PaintedTexts *>(object); widget && painted) {
        return new PaintedWidgetAccessible(widget, painted);
    }
    // Null tells Qt that the kit has no interface for this object, and it goes on looking
    // elsewhere.
    return nullptr;
}

void installKitFactory()
{
    QAccessible::installFactory(kitFactory);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installKitFactory)

namespace kitAccessible {

void nameChanged(QWidget *widget)
{
    // With an accessible name set, the spoken name does not come from the painted text, so
    // replacing that text changes nothing to announce. The isActive() test saves building events
    // while no one listens.
    if (QAccessible::isActive() && widget->accessibleName().isEmpty()) {
        QAccessibleEvent event(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void stateChanged(QWidget *widget, QAccessible::State changed)
{
    if (QAccessible::isActive()) {
        // `changed` marks which flags differ, not their new values. Those are read back through
        // state(), so call this after the widget has taken its new value.
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

QAccessibleInterface *paintedTextPart(QAccessibleInterface *owner, PaintedTexts *painted, int index)
{
    return new PaintedTextAccessible(owner, painted, index);
}

PaintedTextParts::~PaintedTextParts()
{
    // Takes each part out of Qt's registry and deletes it. Parts left behind would keep pointing
    // at an owner that is gone.
    for (const QAccessible::Id id : std::as_const(m_ids)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface *PaintedTextParts::part(QAccessibleInterface *owner, PaintedTexts *painted, int index)
{
    // Registers the parts up to `index` in order, so that a place in m_ids equals a text's index:
    // asking first for index 2 makes parts 0, 1 and 2. The owner and source are used only when a
    // part is made, so pass the same ones on each call. `index` must not be negative.
    while (m_ids.size() <= index) {
        m_ids.append(QAccessible::registerAccessibleInterface(paintedTextPart(owner, painted, int(m_ids.size()))));
    }
    return QAccessible::accessibleInterface(m_ids.at(index));
}

int PaintedTextParts::indexOf(const QAccessibleInterface *part) const
{
    for (int i = 0; i < m_ids.size(); ++i) {
        // Compares interface pointers, so it works only because part() returns the same registered
        // interface each time.
        if (QAccessible::accessibleInterface(m_ids.at(i)) == part) {
            return i;
        }
    }
    return -1;
}

}  // namespace kitAccessible
