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
    co_await QCoro::sleepFor(loadingCloseDelay);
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
