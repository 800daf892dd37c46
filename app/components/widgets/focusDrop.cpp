#include "components/widgets/focusDrop.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

constexpr char formProperty[] = "kelmDropsFocusOnTap";

// One filter on the application sees the presses of every widget of every marked form (a
// filter on the form itself never sees presses on its children).
class FocusDropFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            dropFocusFor(static_cast<QWidget *>(watched));
        }
        return false;
    }

private:
    static void dropFocusFor(QWidget *pressed)
    {
        QWidget *focused = QApplication::focusWidget();
        if (!focused || (pressed->focusPolicy() & Qt::ClickFocus) || focused == pressed
            || focused->isAncestorOf(pressed) || !focused->testAttribute(Qt::WA_InputMethodEnabled)) {
            return;
        }
        for (QWidget *w = pressed; w; w = w->parentWidget()) {
            if (w->property(formProperty).toBool()) {
                if (w->isAncestorOf(focused)) {
                    focused->clearFocus();
                }
                return;
            }
        }
    }
};

}  // namespace

void dropFocusOnTapOutside(QWidget *form)
{
    static QPointer<FocusDropFilter> filter;
    if (!filter) {
        filter = new FocusDropFilter(qApp);
        qApp->installEventFilter(filter);
    }
    form->setProperty(formProperty, true);
}
