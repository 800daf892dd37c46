/*
 * Searches a widget's accessible tree and presses what it finds. Both lookups share one
 * depth-first walk and differ in their visitor: one stops at the first match, the other goes
 * through the whole tree to collect names.
 */
#include "support/accessibleLookup.h"

#include <QAccessibleActionInterface>
#include <QWidget>

#include <functional>

namespace kelmtest {

namespace {

// Visits every shown interface under `node` until `visit` says stop (returns true).
bool walkShownAccessibles(QAccessibleInterface *node,
                          const std::function<bool(QAccessibleInterface *)> &visit)
{
    // An invisible node ends its whole branch, so shown children below it are not found either.
    if (!node || node->state().invisible) {
        return false;
    }
    if (visit(node)) {
        return true;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (walkShownAccessibles(node->child(i), visit)) {
            return true;
        }
    }
    return false;
}

}  // namespace

QAccessibleInterface *findAccessible(QWidget *root, QAccessible::Role role, const QString &name)
{
    QAccessibleInterface *found = nullptr;
    walkShownAccessibles(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface *node) {
        if (node->role() == role && node->text(QAccessible::Name) == name) {
            found = node;
        }
        // True ends the walk, so of several equal matches the first is kept.
        return found != nullptr;
    });
    return found;
}

QStringList accessibleNames(QWidget *root, QAccessible::Role role)
{
    QStringList names;
    walkShownAccessibles(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface *node) {
        if (node->role() == role) {
            names.append(node->text(QAccessible::Name));
        }
        return false;
    });
    return names;
}

void pressAccessible(QAccessibleInterface *interface)
{
    QAccessibleActionInterface *actions = interface ? interface->actionInterface() : nullptr;
    // Null is accepted, so a failed lookup can be passed straight in; it leaves a warning and no
    // press.
    if (!actions) {
        qWarning("pressAccessible: no interface or no actions");
        return;
    }
    actions->doAction(QAccessibleActionInterface::pressAction());
}

}  // namespace kelmtest
