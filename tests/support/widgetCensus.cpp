/*
 * Filters the events of the whole application and notes each widget that a ChildAdded event
 * announces, wherever it is. Which of them count is decided in made(), by where they are then.
 */
#include "support/widgetCensus.h"

#include <QCoreApplication>
#include <QChildEvent>
#include <QEvent>
#include <QWidget>

namespace kelmtest {

WidgetCensus::WidgetCensus(QWidget *window) : m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

WidgetCensus::~WidgetCensus()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

QStringList WidgetCensus::made() const
{
    QStringList classes;
    for (const QPointer<QWidget> &widget : m_made) {
        // Skips widgets destroyed since, and those in another window, such as a dialog.
        if (widget && m_window && m_window->isAncestorOf(widget)) {
            classes.append(QString::fromLatin1(widget->metaObject()->className()));
        }
    }
    classes.sort();
    return classes;
}

bool WidgetCensus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        auto *widget = qobject_cast<QWidget *>(child);
        // A widget given a new parent is announced again but keeps its single entry.
        if (child->isWidgetType() && !m_made.contains(widget)) {
            m_made.append(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelmtest
