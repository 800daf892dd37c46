#pragma once
// Finding widgets the way a screen reader sees them: by accessible role and name, through
// QAccessible, among what is shown under a root widget.
//
//     QAccessibleInterface *retry = findAccessible(window, QAccessible::Button, "Retry");
//     QVERIFY2(retry, qPrintable(accessibleNames(window, QAccessible::Button).join(", ")));
//     pressAccessible(retry);

#include <QAccessible>
#include <QString>
#include <QStringList>

class QWidget;

namespace kelmtest {

// The first shown interface under `root` (itself included, depth first) with this role and
// name; null when there is none.
QAccessibleInterface *findAccessible(QWidget *root, QAccessible::Role role, const QString &name);
// The names of every shown interface of this role under `root`: what a failing test prints.
QStringList accessibleNames(QWidget *root, QAccessible::Role role);
// Runs the interface's press action, as a screen reader's "activate" does.
void pressAccessible(QAccessibleInterface *interface);

}  // namespace kelmtest
