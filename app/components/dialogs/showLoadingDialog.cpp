#include "components/dialogs/showLoadingDialog.h"

#include "components/dialogs/loadingDialog.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "providers/loading.h"

#include <QDebug>

LoadingDialog *showLoadingDialog(const QString &text, const LoadingDialogOptions &options)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        qWarning().noquote() << "showLoadingDialog: no navigator for" << text;
        return nullptr;
    }
    Loading &loading = LoadingDialog::holder();
    // Set before the push, so the overlay comes in already showing them.
    loading.setType(options.type);
    loading.setMessage(text);
    auto *overlay = new LoadingDialog(loading);
    DialogOptions route;
    route.dismissible = options.dismissible;
    route.barrierColor = QColor(0, 0, 0, 128);
    route.transition = RouteTransition::FadeScale;
    // Nobody waits for the route: closing it is closeLoadingDialog's business.
    detached(navigator->pushDialog(overlay, route), overlay);
    return overlay;
}
