#include "support/widgetsBuilt.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QWidget>

namespace kelmtest {

WidgetsBuilt::WidgetsBuilt()
{
    QCoreApplication::instance()->installEventFilter(this);
}

WidgetsBuilt::~WidgetsBuilt()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WidgetsBuilt::eventFilter(QObject *watched, QEvent *event)
{
    // A widget made with a parent tells it from its constructor, one made bare when it is placed.
    if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child()->isWidgetType()) {
        ++m_count;
    }
    return QObject::eventFilter(watched, event);
}

int widgetsIn(const QObject *widget)
{
    return 1 + static_cast<int>(widget->findChildren<QWidget *>().size());
}

}  // namespace kelmtest
