#include "components/accessibility/kitAccessible.h"

#include "components/animated/animatedButton.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBarItem.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/widgets/indeterminateProgress.h"
#include "components/widgets/myText.h"
#include "components/widgets/mySwitch.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include <functional>

namespace {

// A painted widget with a fixed role; its name is the widget's accessible name when one is
// set, else what `name` reads from the widget now.
class KitWidgetAccessible : public QAccessibleWidget {
public:
    using Reader = std::function<QString()>;
    using StateReader = std::function<void(QAccessible::State &)>;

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
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && m_name) {
            return m_name();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (m_state) {
            m_state(s);
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (m_press) {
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

QAccessibleInterface *forMyText(MyText *text)
{
    return new KitWidgetAccessible(text, QAccessible::StaticText, [text] { return text->text(); });
}

QAccessibleInterface *forBarItem(VeltraneBottomBarItem *item)
{
    return new KitWidgetAccessible(
        item, QAccessible::PageTab, {},
        [item](QAccessible::State &s) {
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
    if (QAccessible::isActive() && widget->accessibleName().isEmpty()) {
        QAccessibleEvent event(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void stateChanged(QWidget *widget, QAccessible::State changed)
{
    if (QAccessible::isActive()) {
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace kitAccessible
