#include "components/dialogs/closeLoadingDialog.h"

#include "components/dialogs/loadingDialog.h"
#include "core/navigator.h"
#include "providers/loading.h"

#include <QCoroTimer>

QCoro::Task<void> closeLoadingDialog()
{
    return closeLoadingDialog(LoadingDialog::current());
}

QCoro::Task<void> closeLoadingDialog(QPointer<LoadingDialog> overlay)
{
    // The overlay's stay is part of its route's timing: it scales with the transitions.
    const Navigator *root = Navigator::root();
    const qreal scale = root ? root->durationScale() : 1.0;
    co_await QCoro::sleepFor(std::chrono::milliseconds(qRound64(loadingCloseDelay.count() * scale)));
    // A newer overlay opened meanwhile keeps its state.
    if (LoadingDialog::current() == overlay.data() || !LoadingDialog::current()) {
        LoadingDialog::holder().clear();
    }
    if (overlay) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(overlay);
        }
    }
}
