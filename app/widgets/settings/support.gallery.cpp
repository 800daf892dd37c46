// The help topics over the demo topics, and a topic's pages with their pictures.

#include "galleryScene.h"

#include "widgets/settings/support.h"
#include "widgets/settings/supportDetail.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("support", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.push(new Support(*scene.provider())); })
KELM_GALLERY_ENTRY("support-detail", {.mode = AppMode::user}, [](GalleryScene &scene) {
    scene.push(new SupportDetail(Help{u"Захиалга авах"_s,
                                      {HelpItem{u"Меню хэсгээс бүтээгдэхүүнээ сонгоод сагсанд нэмнэ."_s, std::nullopt},
                                       HelpItem{u"Сагсаа шалгаад «Төлөх» товчийг дарна."_s, std::nullopt}}}));
})
