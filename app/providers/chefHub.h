#pragma once
// The kitchen's real-time connection: one per window, beside the other holders. It carries no
// state until the kitchen screen subscribes to its orders.

#include "core/currentInstance.h"

#include <QObject>

class ChefHub : public QObject, public CurrentInstance<ChefHub> {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};
