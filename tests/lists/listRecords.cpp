/*
 * Parses short text specs into records and presents them through the keyed list's roles. The shown
 * rows are read back through the model's own indexes, so a comparison covers the role lookup too.
 */
#include "listRecords.h"

using namespace Qt::StringLiterals;

namespace listTest {

Item item(const QString &spec)
{
    // Splitting yields at least one part, so at(0) holds even for an empty spec, while value()
    // fills in what is missing: "a" gives {a, 0, ""}.
    const QStringList parts = spec.split(u':');
    return {parts.at(0), parts.value(1).toInt(), parts.value(2)};
}

QList<Item> items(const QStringList &specs)
{
    QList<Item> made;
    for (const QString &spec : specs) {
        made.append(item(spec));
    }
    return made;
}

QHash<int, QByteArray> ItemsModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {Qt::AccessibleTextRole, "spoken"}, {QtyRole, "qty"}};
}

QStringList ItemsModel::shown() const
{
    QStringList rows;
    for (int row = 0; row < rowCount(); ++row) {
        rows.append(index(row).data().toString() + u' ' + index(row).data(QtyRole).toString());
    }
    return rows;
}

QVariant ItemsModel::value(const Item &record, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return record.id.toUpper();
    // An invalid value lets a screen reader fall back to the display name.
    case Qt::AccessibleTextRole: return record.spoken.isEmpty() ? QVariant() : record.spoken;
    case QtyRole: return record.qty;
    default: return {};
    }
}

}  // namespace listTest
