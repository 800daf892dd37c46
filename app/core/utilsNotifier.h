#pragma once
// Tells the screens that show a process-wide value of Utils when it changes.

#include "core/enums.h"

#include <QObject>

class UtilsNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void appModeChanged(AppMode mode);
};
