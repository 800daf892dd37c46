/*
 * Mirrors a file model as tiles in a masonry layout. Model changes arrive through followRows(),
 * which inserts, removes or rebuilds the affected rows, and each change ends in place(), which
 * lays out the tiles again. m_rows keeps one entry per model row, null where a file has no tile,
 * so model row numbers can index it directly.
 */
#include "widgets/products/driveGrid.h"

#include "components/layouts/masonryLayout.h"
#include "components/lists/driveFilesModel.h"
#include "components/lists/followRows.h"
#include "widgets/products/driveTile.h"

DriveGrid::DriveGrid(DriveFilesModel *model, QWidget *parent)
    : QWidget(parent), m_model(model),
      m_layout(new MasonryLayout(this, [](int width) { return MasonryLayout::evenColumns(columns, width); }))
{
    setObjectName(QStringLiteral("driveGrid"));
    lists::followRows(
        model, this, [this](int first, int last) { insertTiles(first, last); },
        [this](int first, int last) { removeTiles(first, last); },
        [this](int first, int last) {
            removeTiles(first, last);
            insertTiles(first, last);
        });
}

QList<DriveTile *> DriveGrid::tiles() const
{
    QList<DriveTile *> shown;
    for (DriveTile *tile : m_rows) {
        if (tile) {
            shown.append(tile);
        }
    }
    return shown;
}

void DriveGrid::insertTiles(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const DriveFile &file = m_model->record(row);
        DriveTile *tile = nullptr;
        if (file.isFolder() || file.isImage()) {
            tile = new DriveTile(file, this);
            connect(tile, &DriveTile::clicked, this, [this, tile] { Q_EMIT tapped(tile->file()); });
            tile->show();
        }
        // Null is inserted too: a folder, a text file and an image give tile, null, tile, and the
        // image stays at row 2.
        m_rows.insert(row, tile);
    }
    place();
}

void DriveGrid::removeTiles(int first, int last)
{
    // Goes backwards, so taking one entry does not shift those still to be removed.
    for (int row = last; row >= first && row < m_rows.size(); --row) {
        if (DriveTile *tile = m_rows.takeAt(row)) {
            // Hidden at once, since deleteLater() leaves the tile alive until control returns to
            // the event loop.
            tile->hide();
            tile->deleteLater();
        }
    }
    place();
}

void DriveGrid::place()
{
    const QList<DriveTile *> shown = tiles();
    m_layout->setWidgets({shown.cbegin(), shown.cend()});
    updateGeometry();
}
