/*
 * Derives a status's title by translating its enum name, and its icon from a switch whose default
 * covers the statuses not listed.
 */
#include "widgets/chef/chefStatus.h"

#include "components/icons/icons.h"
#include "localize/lang.h"

QString chefStatusName(OrderStatus status)
{
    return Lang::get(enumName(status));
}

QChar chefStatusIcon(OrderStatus status)
{
    switch (status) {
    case OrderStatus::paid:
        return Icons::timer;
    case OrderStatus::ready:
        return Icons::timerStarting;
    case OrderStatus::completed:
        return Icons::taskDone;
    default:
        return Icons::pending;
    }
}
