// The icon browser behind the settings footer's long press.

#include "galleryScene.h"

#include "widgets/iconBrowser/iconBrowserWidget.h"

KELM_GALLERY_ENTRY("icon-browser", {}, [](GalleryScene &scene) { scene.push(new IconBrowserWidget); })
