#pragma once
// The staff screens the manager's home opens from its tiles.

#include <QString>

class QWidget;

// The screen of the tile `tileId` for the branch, owned by the caller; null for any other tile.
QWidget *staffPage(const QString &tileId, const QString &branchId);
