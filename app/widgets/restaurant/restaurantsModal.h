#pragma once
// The owner's businesses in a sheet: a tap makes one the default business (on the back office
// first, then in the app state, so every owner screen follows it), a long press duplicates one,
// and the button below starts a new business. The sheet is as high as its rows need.

#include <QCoroTask>
#include <QtGlobal>

#include <optional>

class DataProvider;
class QWidget;

// The sheet's height as a share of the safe height for `count` businesses: (64 × count + 76 +
// 88 + 16) / safe height, at most 0.95.
qreal restaurantsModalSize(int count, qreal safeHeight);

// The sheet with the businesses loaded under the overlay; it closes again when they cannot be
// loaded. Pushed by the root shell as is.
QWidget *restaurantsModal(DataProvider &provider);

// Loads the businesses under the overlay and opens the sheet (not when the load fails);
// completes once the sheet is closed and any chosen default is stored.
QCoro::Task<void> showRestaurantsModel(DataProvider &provider);
