#pragma once
// The files of the shown cloud drive folder, keyed by their id.

#include "components/lists/keyedListModel.h"
#include "models/driveFile.h"

class DriveFilesModel : public KeyedListModel<DriveFile> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the name; a change of anything a tile draws changes LookRole.
    enum Role { LookRole = Qt::UserRole + 1 };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

    // `files` without those that have no id or repeat one: a row needs its own id.
    static QList<DriveFile> keyed(const QList<DriveFile> &files);

protected:
    QString idOf(const DriveFile &file) const override { return file.id; }
    QVariant value(const DriveFile &file, int role) const override;
};
