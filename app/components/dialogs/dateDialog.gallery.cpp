// The day picker the sales period sheet opens.

#include "galleryScene.h"

#include "components/dialogs/dateDialog.h"

#include <QDate>

KELM_GALLERY_ENTRY("day-dialog", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    scene.open(showDateDialog([](const QDateTime &) {}, QDate::currentDate()));
})
