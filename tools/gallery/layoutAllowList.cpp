#include "layoutAllowList.h"

using layout::Rule;
using namespace Qt::StringLiterals;

const QList<AllowLine> &layoutAllowList()
{
    static const QList<AllowLine> lines = {};
    return lines;
}

const AllowLine *allowedBy(const layout::Finding &finding, const QString &entry)
{
    for (const AllowLine &line : layoutAllowList()) {
        if (line.rule == finding.rule && finding.widget.startsWith(line.widget)
            && (line.entry.isEmpty() || line.entry == entry) && finding.measured >= line.minimum) {
            return &line;
        }
    }
    return nullptr;
}
