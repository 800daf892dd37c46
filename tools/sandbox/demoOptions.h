#pragma once
// Demo products whose options cover every rule of the option selector: defaults, group and
// item limits, a locked option, an item minimum, an option with options of its own, a
// two-option group of a fixed size, priced and free options.

#include <QHash>
#include <QJsonArray>
#include <QString>

namespace sandbox {

class DemoCatalogue;

// Gives a few of the catalogue's products these options, in place of the ones they had.
void addDemoOptions(DemoCatalogue &catalogue);

// Every option link of the catalogue, the parents in the catalogue's order: what the owner's
// links page lists and edits.
QJsonArray allDemoLinks(const DemoCatalogue &catalogue);
// Products with a choice range of their own, by adding type id: one sauce required with the
// double burger, one extra at most with the kids' burger.
QHash<QString, QJsonArray> demoTypeLimits(const DemoCatalogue &catalogue);

}  // namespace sandbox
