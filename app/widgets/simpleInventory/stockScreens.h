#pragma once
// The few texts every stock screen writes the same way, and the page they all share.

#include <QString>

class QWidget;

namespace stockScreens {

// The translation of `key` in capitals (titles and buttons).
QString upper(const QString &key);
// "Үлдэгдэл: 1,234.5" under a product's name.
QString balanceLine(double balance);

// `rows` in a vertical scroll area without frame or fill.
QWidget *scrolling(QWidget *rows);
// Lays `screen` out as its page bar over its body, edge to edge.
void barOverBody(QWidget *screen, QWidget *bar, QWidget *body);

}  // namespace stockScreens
