#pragma once
// A screen that shows records a create may have made reads them again as soon as the answer of
// such a create was lost (core/creatingRoutes.h), not at its next save: the back office may
// hold the record already, and a second save will find it there.
//
//     unsureCreates::reloadOn(this, {u"branch/floor"_s}, branchId, [this] { m_pull->refresh(); });

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace unsureCreates {

// While `screen` lives, calls `reload` each time a create of one of `routes` may have landed in
// `scope` or in a scope under it ("<scope>/..."); an empty `scope` takes every scope.
void reloadOn(QObject *screen, const QStringList &routes, const QString &scope, std::function<void()> reload);

}  // namespace unsureCreates
