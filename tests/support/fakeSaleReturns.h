#pragma once
// Item returns as the back office applies them, for the fake and the sandbox: a return adds a
// line of negative quantity and lowers the returned line's "returnedQty" by as much. A return
// of more than is left, of a line the sale does not hold or of a quantity that is not a whole
// number of at least 1 is refused, and nothing changes.

#include "support/fakeBackOffice.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace kelmtest {

// Takes `qty` of the sale's line `lineId` back, as an accepted return does (no checks).
void applyLineReturn(QJsonObject &sale, const QString &lineId, int qty);

// Answers "member/sale/item/return" (`bulk` false) or ".../bulk" against the sales in `stores`.
FakeResponse answerItemReturn(const QList<QJsonArray *> &stores, const RecordedRequest &request, bool bulk);

// Both return routes on `office`, over `stores` (which must outlive the routes).
void installItemReturnRoutes(FakeBackOffice &office, QList<QJsonArray *> stores);

}  // namespace kelmtest
