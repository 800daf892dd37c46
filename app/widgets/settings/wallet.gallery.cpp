// The wallet history of a signed-in customer over the demo movements at two businesses.

#include "galleryScene.h"

#include "core/utils.h"
#include "widgets/settings/wallet.h"

using namespace Qt::StringLiterals;

KELM_GALLERY_ENTRY("wallet", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       Utils::setToken(u"gallery-token"_s);
                       auto *page = new Wallet;
                       QObject::connect(page, &QObject::destroyed, [] { Utils::setToken(QString()); });
                       scene.push(page);
                   })
