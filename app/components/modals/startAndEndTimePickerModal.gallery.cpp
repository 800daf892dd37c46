// The opening-hours sheet as the manager's home opens it for the branch's hours.

#include "galleryScene.h"

#include "components/modals/startAndEndTimePickerModal.h"
#include "localize/lang.h"

#include <chrono>

KELM_GALLERY_ENTRY("hours-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    using namespace std::chrono_literals;
    scene.open(startAndEndTimePickerModal(HourPair{9h, 22h + 30min}, Lang::get(QStringLiteral("time_settings"))));
})
