// The day picker the sales period sheet opens, and the range dialog.

#include "galleryScene.h"

#include "components/dialogs/dateDialog.h"

#include <QDate>

KELM_GALLERY_ENTRY("day-dialog", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    scene.open(showDateDialog([](const QDateTime &) {}, QDate::currentDate()));
})

// The range dialog the report screen opens, with a range of this month marked.
KELM_GALLERY_ENTRY("range-dialog", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    scene.open(node::monthDialogBetween(QDateTime(first.addDays(4), QTime(0, 0)),
                                        QDateTime(first.addDays(9), QTime(23, 59, 59))));
})
