#pragma once
// The actions on one stored option link: its "default" and "locked" flags, each sent at once
// with the whole link (what the page holds unsaved goes along), and deleting the link.

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

struct SubProduct;

// Completes with "pop" when the link was deleted, else with nothing.
QCoro::Task<std::optional<QString>> subProductDetailMoreModal(std::shared_ptr<SubProduct> link);
