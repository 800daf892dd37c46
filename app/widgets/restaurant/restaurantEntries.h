#pragma once
// What the restaurant page offers for a business, by translation key, top to bottom: the
// branch entries and those that need a branch only when it has one, the rest always. Also
// whether its review state can be sent or withdrawn.

#include "core/enums.h"

#include <QStringList>

struct Master;

QStringList restaurantEntries(const Master &master);
// The chip sends the business for review only while it waits to be sent.
bool canSendForReview(MasterStatus status);
// A request the back office has (pending, in review or refused) can be withdrawn.
bool canCancelReview(MasterStatus status);
