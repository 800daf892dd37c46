#pragma once
// A screen that lists what its forms create reads its list again at once when one of those
// creates may have landed (its answer never came): the list then shows the record if it was
// made, while the form stays as it was, and the next save finds it instead of making it twice.

#include <QObject>
#include <QStringList>

#include <functional>

namespace inventoryLists {

// For as long as `screen` lives, a create of one of `routes` whose answer was lost runs
// `reload`.
void reloadWhenUncertain(QObject *screen, const QStringList &routes, std::function<void()> reload);

}  // namespace inventoryLists
