// The time-of-day dialog a product's sale window opens.

#include "galleryScene.h"

#include "components/dialogs/timeOfDayPicker.h"

KELM_GALLERY_ENTRY("time-of-day-picker", {.mode = AppMode::manager},
                   [](GalleryScene &scene) { scene.open(showTimeOfDayPicker(TimeOfDay{8, 30})); })
