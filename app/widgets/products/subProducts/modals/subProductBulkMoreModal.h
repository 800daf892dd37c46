#pragma once
// Changes several option links at once (all of one parent, or all of one option): three flags,
// the max quantity, the price override and the rank set to one value, or every link deleted.
// The sheet edits the links themselves (shared with the list) and sends one request per link,
// counting what the server refused.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct SubProduct;

// Completes with "pop" after the links were deleted, else with nothing.
QCoro::Task<std::optional<QString>> subProductBulkMoreModal(QList<std::shared_ptr<SubProduct>> links);
