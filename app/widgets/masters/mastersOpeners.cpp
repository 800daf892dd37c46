/*
 * Builds the business list without a parent; the provider must outlive it.
 */
#include "widgets/masters/mastersOpeners.h"

#include "widgets/masters/masters.h"

QWidget *makeMasterList(DataProvider &provider)
{
    return new Masters(provider);
}
