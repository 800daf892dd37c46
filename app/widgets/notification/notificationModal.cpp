/*
 * Opens one notification as a sheet and reports it as read on the way. The read request is awaited
 * first, then the sheet is filled from top to bottom with the tile, the date and the "more"
 * button, and the coroutine stays suspended until the sheet closes.
 */
#include "widgets/notification/notificationModal.h"

#include "components/buttons/nextButton.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/notification/notificationRoute.h"
#include "widgets/notification/notificationTile.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace notificationModal {

namespace {

constexpr int notificationHeaderHeight = 72;

}  // namespace

QString dateText(const CustomNotification &notification)
{
    if (!notification.date) {
        return QString();
    }
    const QString full = ExtendedDateTime::toyyyyMMddHHmmss(*notification.date);
    const QString ago = notification.myDate();
    // When both texts are equal the date is printed once, not repeated after the bar.
    return ago == full ? full : full + u" | "_s + ago;
}

QCoro::Task<void> notificationModal(CustomNotification notification, std::function<void()> onRead)
{
    // Without an id no read request is sent, and onRead does not run either.
    if (!notification.isRead && !notification.id.isEmpty()) {
        // A failure does not hold the sheet back from opening.
        const MyResult result = co_await CustomNotification::requestRead(notification);
        // An empty onRead is allowed. The local copy keeps isRead false, which does not show
        // because a tile in a sheet is not set heavy.
        if (result.status && onRead) {
            onRead();
        }
    }
    auto *sheet = new ListSheet(new ModalAppBar(notification.name), notificationHeaderHeight);
    sheet->setObjectName(u"notificationModal"_s);
    QVBoxLayout *rows = sheet->rows();
    rows->addWidget(notificationTile(notification, {.inSheet = true}));
    auto *date = new MyText(dateText(notification), {.fontWeight = QFont::Light, .fontSize = 12});
    date->setObjectName(u"notificationDate"_s);
    rows->addWidget(date);
    rows->addSpacing(16);
    // The handler holds its own copy of the notification and does not close the sheet.
    rows->addWidget(new NextButton([notification, sheet] { detached(goRoute(notification), sheet); },
                                   Lang::get(u"more"_s)));
    const std::optional<SheetSize> contentSized;
    co_await ListSheet::open(sheet, contentSized);
}

}  // namespace notificationModal
