#pragma once
// The ingredient icon sheets of the product editor. The first loads the icon catalogue, lists
// its groups with the icons the product has chosen in each, and answers the product's new list
// of chosen icons; a group row opens the second, which shows every icon of the group in its
// three sizes and keeps to the group's limit. Nothing is sent: the product's save sends the
// answer as its "ingred" text.

#include "models/productIngred.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The chosen icons of every group (catalogue order) when confirmed; none when dismissed or when
// the catalogue does not load (the loading overlay says why).
QCoro::Task<std::optional<QList<ProductIngred>>> productIngredsModal(QList<ProductIngred> chosen);

// `files` (the group's icons, changed in place by every tap, also when the sheet is dismissed)
// when confirmed; none when dismissed.
QCoro::Task<std::optional<QList<ProductIngred>>> productIngredsItemModal(QString title,
                                                                         std::shared_ptr<QList<ProductIngred>> files,
                                                                         int selection);
