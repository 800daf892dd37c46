// The group icon picker with the sandbox's icons.

#include "galleryScene.h"

#include "components/widgets/svgIcons.h"

KELM_GALLERY_ENTRY("svg-icons", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    scene.push(new SvgIcons);
})
