/*
 * Wraps one EbarimtContent widget in a coroutine that suspends until the navigator hands back an
 * answer, then turns that answer into a bool. Both functions finish at once with false when there
 * is no root navigator, and an answer that holds no value becomes false too.
 */
#include "components/ebarimt/ebarimtDialog.h"

#include "components/ebarimt/ebarimtContent.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/utils.h"

QCoro::Task<bool> showEbarimtDialog(bool hideForeign)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return false;
    }
    auto *content = new EbarimtContent({.hideForeign = hideForeign});
    const double safe = utils::getSafeWidth(nullptr);
    // User mode takes most of the safe width, portrait all of it and landscape half: 1200 gives
    // 1000, 1200 or 600. The side margins come off below because the dialog receives them
    // separately through its options.
    const double width = Utils::appMode() == AppMode::user ? safe / 1.2
                         : utils::isPortrait(nullptr)      ? safe
                                                           : safe / 2;
    content->setFixedWidth(qRound(width) - ebarimtDialogMargins.left() - ebarimtDialogMargins.right());
    DialogOptions options;
    options.margins = ebarimtDialogMargins;
    const QVariant answer = co_await navigator->pushDialog(content, options);
    co_return answer.toBool();
}

QCoro::Task<bool> ebarimtModal(EbarimtType type, QString customerNo, bool hasInvoice,
                               bool hideForeign)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return false;
    }
    auto *content = new EbarimtContent({.initialCustomerNo = customerNo,
                                        .initialType = type,
                                        .hasInvoice = hasInvoice,
                                        .isDialog = false,
                                        .hideForeign = hideForeign});
    const QVariant answer = co_await navigator->pushSheet(content);
    co_return answer.toBool();
}
