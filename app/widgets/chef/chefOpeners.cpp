/*
 * Returns a new AllChefOrders as a plain QWidget, hiding the class.
 */
#include "widgets/chef/chefOpeners.h"

#include "widgets/chef/allChefOrders.h"

QWidget *makeChefOrders(OrderStatus status, QString branchId, DeviceHub &deviceHub)
{
    return new AllChefOrders(status, std::move(branchId), deviceHub);
}
