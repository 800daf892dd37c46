// The notifications page of a signed-in owner over the demo notifications, the page signed
// out, and one notification's detail sheet.

#include "galleryScene.h"

#include "core/utils.h"
#include "providers/dataProvider.h"
#include "widgets/notification/notificationModal.h"
#include "widgets/notification/notifications.h"

using namespace Qt::StringLiterals;

namespace {

// Signed in while the page shows; the next entry starts signed out.
Notifications *signedInPage(GalleryScene &scene)
{
    Utils::setToken(u"gallery-token"_s);
    auto *page = new Notifications(*scene.provider());
    QObject::connect(page, &QObject::destroyed, [] { Utils::setToken(QString()); });
    return page;
}

CustomNotification demoNotification()
{
    CustomNotification notification;
    notification.id = u"gallery-notification"_s;
    notification.name = u"Төлбөр орлоо"_s;
    notification.content = u"Борлуулалт #bold_№1024-д #money_45,000₮ төлбөр картаар орлоо."_s;
    notification.date = QDateTime::currentDateTime().addSecs(-3 * 3600);
    notification.isRead = true;
    notification.route = u"sale-1"_s;
    notification.type = NotificationType::payment;
    return notification;
}

}  // namespace

KELM_GALLERY_ENTRY("notifications", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.push(signedInPage(scene)); })
KELM_GALLERY_ENTRY("notifications-signed-out", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.push(new Notifications(*scene.provider())); })
KELM_GALLERY_ENTRY("notification-sheet", {.mode = AppMode::user},
                   [](GalleryScene &scene) { scene.open(notificationModal::notificationModal(demoNotification())); })
