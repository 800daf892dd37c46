/*
 * Builds the home screen behind a plain QWidget pointer, hiding its class.
 */
#include "widgets/simpleInventory/simpleInventoryOpeners.h"

#include "widgets/simpleInventory/simpleInventoryHome.h"

QWidget *makeSimpleInventoryHome(std::shared_ptr<Master> master)
{
    return new SimpleInventoryHome(std::move(master));
}
