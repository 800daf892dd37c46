#pragma once
// The drive gallery's grid: the rows of a DriveFilesModel as tiles in a 4-column masonry, in
// the model's order. Folders and pictures get a tile; any other file gets none and takes no
// room. A tile follows its row: made when the row comes, made again when it changes, dropped
// when it goes.

#include "models/driveFile.h"

#include <QList>
#include <QWidget>

class DriveFilesModel;
class DriveTile;
class MasonryLayout;

class DriveGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int columns = 4;

    explicit DriveGrid(DriveFilesModel *model, QWidget *parent = nullptr);

    // The tiles shown, in order.
    QList<DriveTile *> tiles() const;

Q_SIGNALS:
    void tapped(const DriveFile &file);

private:
    void insertTiles(int first, int last);
    void removeTiles(int first, int last);
    void place();

    DriveFilesModel *m_model;
    MasonryLayout *m_layout;
    // One entry per row: its tile, or null for a file without one.
    QList<DriveTile *> m_rows;
};
