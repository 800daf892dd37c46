/*
 * Prepares drive files as rows with unique ids and answers what a tile shows.
 */
#include "components/lists/driveFilesModel.h"

#include <QSet>

QList<DriveFile> DriveFilesModel::keyed(const QList<DriveFile> &files)
{
    QList<DriveFile> rows;
    QSet<QString> seen;
    for (const DriveFile &file : files) {
        // The first file with an id wins and the order is kept: ids a, empty, b, a leave a, b.
        if (!file.id.isEmpty() && !seen.contains(file.id)) {
            seen.insert(file.id);
            rows.append(file);
        }
    }
    return rows;
}

QHash<int, QByteArray> DriveFilesModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {LookRole, "look"}};
}

QVariant DriveFilesModel::value(const DriveFile &file, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return file.name.value_or(QString());
    case LookRole:
        // Bundles the fields into one value, so a change in any of them makes the whole list
        // compare unequal; a rename changes this role and the display role.
        return QStringList{file.mimeType, file.thumbnailLink, file.name.value_or(QString())};
    default:
        return {};
    }
}
