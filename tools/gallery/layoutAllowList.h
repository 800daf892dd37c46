#pragma once
// The findings of the layout check that a screen keeps on purpose, because its look is fixed
// that way. Each line names the rule, the widget (its class and object name) and, for a contrast, the least it
// must still reach (so a worse fault of the same widget is still found), with its reason. An
// overlap line names both widgets: it allows that pair, in either order, and no other.

#include "check/layoutCheck.h"

#include <QList>
#include <QString>

struct AllowLine {
    layout::Rule rule;
    QString widget;       // how the finding names the widget, from its start: "MyText#clock"
    QString entry;        // an entry's name, or empty for every entry
    double minimum = 0;   // contrast rules: below this it is still a finding
    QString reason;
    QString partner{};    // overlap: how the finding names the other widget; a line without one allows nothing
};

const QList<AllowLine> &layoutAllowList();
// The line that allows `finding` on `entry`; null when none does.
const AllowLine *allowedBy(const layout::Finding &finding, const QString &entry);
