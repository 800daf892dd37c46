#pragma once
// The actions on a stored product: its active switch (sent at once, back as it was when the
// server refuses), the branches that sell it, and deleting it.

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

struct Product;

// Completes with "pop" when the product was deleted, else with nothing.
QCoro::Task<std::optional<QString>> productDetailMoreModal(std::shared_ptr<Product> product, QString masterId);
