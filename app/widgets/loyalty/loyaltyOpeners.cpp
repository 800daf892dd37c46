/*
 * Builds the loyalty menu without a parent, for its caller to place.
 */
#include "widgets/loyalty/loyaltyOpeners.h"

#include "widgets/loyalty/loyaltyWidget.h"

QWidget *makeLoyaltyPage(QString masterId, DataProvider &provider)
{
    return new LoyaltyWidget(std::move(masterId), provider);
}
