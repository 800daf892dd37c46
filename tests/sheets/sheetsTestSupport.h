#pragma once
// What the sheet tests share: the kit's test window, which is the root window the sheets
// measure, and finding and tapping the rows of the sheet on top.

#include "components/tiles/defaultTile.h"
#include "kit/kitTestSupport.h"
#include "support/tap.h"

#include <QTest>
#include <QWindow>

#include <memory>

namespace sheetstest {

inline std::unique_ptr<kittest::Window> rootWindow(QSize size)
{
    return std::make_unique<kittest::Window>(size);
}

// The rows under `root` in their order, by title.
inline QList<DefaultTile *> tilesOf(QWidget *root)
{
    return root ? root->findChildren<DefaultTile *>() : QList<DefaultTile *>();
}

inline DefaultTile *tileTitled(QWidget *root, const QString &title)
{
    for (DefaultTile *tile : tilesOf(root)) {
        if (tile->text() == title) {
            return tile;
        }
    }
    return nullptr;
}

// A tap in the middle of the row, as a user makes it.
inline void tap(DefaultTile *tile)
{
    QVERIFY(kelmtest::tapTile(tile));
}

// A mouse drag across the top-level `window`, from `from` to `to` in its coordinates, through
// its native window so the held button goes with every move.
inline void drag(QWidget *window, QPoint from, QPoint to)
{
    QWindow *handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QTest::mouseMove(handle, from + (to - from) / 2);
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

}  // namespace sheetstest
