/*
 * Connects a screen's reload to the signal of creates that may have landed, filtered by route and
 * scope.
 */
#include "components/unsureCreates.h"

#include "core/creatingRoutes.h"

namespace unsureCreates {

void reloadOn(QObject *screen, const QStringList &routes, const QString &scope, std::function<void()> reload)
{
    // With the screen as context, the connection ends when it is destroyed.
    QObject::connect(uncertainCreates(), &UncertainCreates::mayHaveLanded, screen,
                     [routes, scope, reload = std::move(reload)](const QString &landed, const QString &where) {
                         // Scope "b1" takes "b1" and "b1/f2"; the slash keeps out "b12".
                         const bool inScope = scope.isEmpty() || where == scope || where.startsWith(scope + u'/');
                         if (routes.contains(landed) && inScope) {
                             reload();
                         }
                     });
}

}  // namespace unsureCreates
