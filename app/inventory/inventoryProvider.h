#pragma once
// The inventory module's app-wide state: one per window, beside the other holders. It carries
// no state until the inventory screens use it.

#include "core/currentInstance.h"

#include <QObject>

class InventoryProvider : public QObject, public CurrentInstance<InventoryProvider> {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};
